#pragma once
// Offensive: the blow heals its dealer by a share of the dealer's maximum health.
#include "fighters/Ability.h"

namespace brawlix {

class Lifesteal : public Ability {
 public:
  // Share of the holder's maximum health healed.
  float scale = 0.05f;

  Lifesteal() { type = AbilityType::Offense; }
  explicit Lifesteal(float s) : Lifesteal() { scale = s; }
  AbilityInfo OnTrigger(Weapon* weaponCall, DamageTaker* damaged, const engine::Collision2D* contact,
                        int originalDamage) override;
};

}  // namespace brawlix
