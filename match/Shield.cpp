/*
 * Makes the player immune for as long as the shield animation runs. OnUse queues an empty
 * animation behind it, and the track's End event leads through OnEntryEnd to OnExpired, so the
 * animation's length sets the duration.
 */
#include "match/Shield.h"

#include "engine/core/GameObject.h"
#include "engine/render/SkeletonAnimation.h"
#include "fighters/Player.h"

namespace brawlix {

void Shield::Awake() {
  if (!effect) return;
  effect->state().End += engine::Delegate<void(engine::TrackEntry*)>(this, &Shield::OnEntryEnd);
  watching_ = true;
}

void Shield::OnDestroy() {
  if (watching_ && effect)
    effect->state().End -= engine::Delegate<void(engine::TrackEntry*)>(this, &Shield::OnEntryEnd);
}

void Shield::OnUse() {
  Player* p = Owner();
  if (effect) {
    effect->gameObject()->SetActive(true);
    effect->state().SetAnimation(0, EffectName[static_cast<size_t>(Effect::Shield)], false);
    effect->state().AddEmptyAnimation(0);
  }
  if (p) p->isImmune = true;
}

// Using the shield again while it plays ends the old entry too; the name check keeps the immunity
// on then.
void Shield::OnEntryEnd(engine::TrackEntry*) {
  if (effect && effect->state().CurrentAnimationName(0) == "<empty>") OnExpired();
}

void Shield::OnExpired() {
  if (Player* p = Owner()) p->isImmune = false;
  if (effect) effect->gameObject()->SetActive(false);
}

}  // namespace brawlix
