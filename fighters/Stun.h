#pragma once
// Offensive: a blow on the head freezes the victim's steering for a while.
#include "fighters/Ability.h"

namespace brawlix {

class StickmanControl;

class Stun : public Ability {
 public:
  // Seconds of stun.
  float duration = 1.5f;

  Stun() { type = AbilityType::Offense; }
  explicit Stun(float seconds) : Stun() { duration = seconds; }
  AbilityInfo OnTrigger(Weapon* weaponCall, DamageTaker* damaged, const engine::Collision2D* contact,
                        int originalDamage) override;
  // Stars over the head, control off for duration seconds of game time, then on again if still alive.
  void StunFighter(StickmanControl* fighter) const;
};

}  // namespace brawlix
