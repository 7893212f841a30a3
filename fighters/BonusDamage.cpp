#include "fighters/BonusDamage.h"

#include "engine/core/Math.h"

namespace brawlix {

AbilityInfo BonusDamage::OnTrigger(Weapon*, DamageTaker*, const engine::Collision2D*, int originalDamage) {
  // Halves go to the even neighbour: 151.5 -> 152, 148.5 -> 148.
  return {engine::math::RoundToInt(scale * static_cast<float>(originalDamage)), TextType::Large};
}

}  // namespace brawlix
