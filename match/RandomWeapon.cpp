/*
 * Gives the player a timed weapon in the hand that WeaponManager picks. OnUse puts the weapon in
 * place and plays the appear animation, whose end activates the weapon object through OnEntryEnd;
 * Expire later takes it away and plays the disappear one. The arrays are indexed by hand, so the
 * two hands run independently.
 */
#include "match/RandomWeapon.h"

#include <exception>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/Layers.h"
#include "engine/render/SkeletonAnimation.h"
#include "fighters/BodyPart.h"
#include "fighters/Player.h"
#include "fighters/Weapon.h"
#include "fighters/WeaponManager.h"

namespace brawlix {

void RandomWeapon::Awake() {
  handlers_.clear();
  // A handler is stored even for an empty slot, so handlers_ and effects keep the same indexes and
  // OnDestroy removes the right one.
  for (size_t i = 0; i < effects.size(); ++i) {
    handlers_.emplace_back([this, i](engine::TrackEntry*) { OnEntryEnd(i); });
    if (!effects[i]) continue;
    effects[i]->gameObject()->SetActive(false);
    effects[i]->state().End += handlers_.back();
  }
}

void RandomWeapon::OnDestroy() {
  for (size_t i = 0; i < effects.size() && i < handlers_.size(); ++i)
    if (effects[i]) effects[i]->state().End -= handlers_[i];
}

void RandomWeapon::Play(size_t hand, Effect which) {
  if (hand >= effects.size() || !effects[hand]) return;
  engine::SkeletonAnimation* anim = effects[hand].Get();
  effect = anim;
  engine::Vec2 at = EffectPosition[static_cast<size_t>(which)];
  anim->transform()->SetLocalPosition({at.x, at.y, 0});
  anim->state().SetAnimation(0, EffectName[static_cast<size_t>(which)], false);
  // The queued empty animation is what OnEntryEnd looks for to tell that the effect has finished.
  anim->state().AddEmptyAnimation(0);
  anim->gameObject()->SetActive(true);
}

void RandomWeapon::OnUse() {
  auto* weapons = WeaponManager::Instance();
  Player* p = Owner();
  if (!weapons || !p) {
    engine::Log::Warning("Something wrong! No weapon manager or player for the random weapon");
    return;
  }
  const Hand hand = static_cast<Hand>(weapons->PlayerWeaponCompare());
  const auto h = static_cast<size_t>(hand);
  // A hand still under a running effect is refused; otherwise the earlier Expire would end the
  // newer weapon too soon.
  if (isUsing[h]) return;
  Weapon* w = weapons->GetRandomWeapon(false);
  BodyPart* handPart = p->GetHand(hand);
  if (!w || !handPart) {
    engine::Log::Warning("Something wrong! No random weapon to give");
    // The weapon already exists at this point, so it is destroyed rather than left in the scene
    // without an owner.
    if (w) engine::Destroy(w->gameObject());
    return;
  }
  // Set only after the checks, since only Expire clears it; an early return after this would block
  // the hand.
  isUsing[h] = true;
  // Both hands full: the picked hand's weapon makes way rather than staying stuck in the hand.
  if (weapons->GetPlayerWeapon(hand)) weapons->WeaponRemove(hand, true);
  randomWeapon[h] = w;
  weapons->SetPlayerWeapon(hand, w);
  w->SetToHand(handPart, hand);
  int layer = engine::Layers::NameToLayer(std::string("Weapon ") + HandName(hand));
  if (layer >= 0) w->gameObject()->SetLayer(layer);
  Play(h, Effect::WeaponAppear);
  StartRoutine(Expire(hand));
}

engine::Routine RandomWeapon::Expire(Hand hand) {
  co_await engine::Seconds(duration);
  const auto h = static_cast<size_t>(hand);
  try {
    auto* weapons = WeaponManager::Instance();
    // Only the weapon this effect gave: one knocked out meanwhile is no longer the player's.
    if (weapons && randomWeapon[h] && weapons->GetPlayerWeapon(hand) == randomWeapon[h].Get())
      weapons->WeaponRemove(hand, true);
    else if (randomWeapon[h])
      engine::Destroy(randomWeapon[h]->gameObject());
    // Cleared before the disappear animation plays, so OnEntryEnd finds no weapon to activate when
    // it ends.
    randomWeapon[h] = nullptr;
    Play(h, Effect::WeaponDisappear);
  } catch (const std::exception& e) {
    engine::Log::Info("Random weapon end: {}", e.what());
  }
  // Outside the try, so the hand is freed even when the removal threw a standard exception.
  isUsing[h] = false;
}

void RandomWeapon::OnEntryEnd(size_t hand) {
  if (hand >= effects.size() || !effects[hand]) return;
  // Replacing a running animation also ends an entry, but then the current one is not the empty
  // one and nothing is hidden yet.
  if (effects[hand]->state().CurrentAnimationName(0) != "<empty>") return;
  effects[hand]->gameObject()->SetActive(false);
  if (hand < randomWeapon.size() && randomWeapon[hand]) randomWeapon[hand]->gameObject()->SetActive(true);
}

}  // namespace brawlix
