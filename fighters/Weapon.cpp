#include "fighters/Weapon.h"

#include "fighters/Ability.h"
#include "fighters/StickmanControl.h"
#include "fighters/WeaponManager.h"

namespace brawlix {

bool Weapon::SpecialAbility(AbilityType type, AbilityInfo& info, DamageTaker* damaged,
                            const engine::Collision2D* contact, int originalDamage) {
  info = AbilityInfo{};
  if (!ability || ability->Type() != type) return false;
  // r <= chance, so a chance of 0 still fires one time in a hundred.
  int r = WeaponManager::Random().Range(0, 100);
  if (r > abilityChance) return false;
  auto* holder = dynamic_cast<StickmanControl*>(bodyControl.Get());
  if (holder && holder->isDead) return false;
  info = ability->OnTrigger(this, damaged, contact, originalDamage);
  return true;
}

}  // namespace brawlix
