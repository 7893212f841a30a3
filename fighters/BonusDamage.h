#pragma once
// Offensive: the blow deals a multiple of its damage, shown in the large style.
#include "fighters/Ability.h"

namespace brawlix {

class BonusDamage : public Ability {
 public:
  float scale = 1.5f;

  BonusDamage() { type = AbilityType::Offense; }
  explicit BonusDamage(float s) : BonusDamage() { scale = s; }
  AbilityInfo OnTrigger(Weapon* weaponCall, DamageTaker* damaged, const engine::Collision2D* contact,
                        int originalDamage) override;
};

}  // namespace brawlix
