/*
 * Raises the player's damage on use and lowers it again when a timed routine ends. isUsing spans
 * that time, so each DamageUp is followed by one timed DamageDown rather than stacking.
 */
#include "match/PowerBuff.h"

#include <exception>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/SkeletonAnimation.h"
#include "fighters/Player.h"

namespace brawlix {

void PowerBuff::OnUse() {
  if (isUsing) return;
  isUsing = true;
  for (auto& e : effects) {
    if (!e) continue;
    e->state().SetAnimation(0, EffectName[static_cast<size_t>(Effect::PowerBuff)], true);
    e->gameObject()->SetActive(true);
  }
  if (Player* p = Owner()) p->DamageUp();
  StartRoutine(Expire());
}

engine::Routine PowerBuff::Expire() {
  co_await engine::Seconds(duration);
  // Cleared before the clean-up, so a failure there cannot block later uses.
  isUsing = false;
  OnExpired();
}

void PowerBuff::OnExpired() {
  try {
    for (auto& e : effects)
      if (e) e->gameObject()->SetActive(false);
    if (Player* p = Owner()) p->DamageDown();
  } catch (const std::exception& e) {
    engine::Log::Info("Power buff end: {}", e.what());
  }
}

}  // namespace brawlix
