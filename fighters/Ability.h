#pragma once
// A weapon's ability: a shared tuning asset asked for when the weapon lands a blow (Offense) or
// when a blow lands on its holder (Defense).
#include "fighters/AbilityType.h"

namespace engine {
struct Collision2D;
}

namespace brawlix {

class DamageTaker;
class Weapon;

class Ability {
 public:
  virtual ~Ability() = default;
  AbilityType type = AbilityType::Offense;
  AbilityType Type() const { return type; }
  virtual AbilityInfo OnTrigger(Weapon* weaponCall, DamageTaker* damaged, const engine::Collision2D* contact,
                                int originalDamage) = 0;
};

}  // namespace brawlix
