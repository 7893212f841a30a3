/*
 * Computes boosted damage and maximum health from the stored base values on each read, so a boost
 * never alters the bases.
 */
#include "fighters/Unit.h"

#include <cmath>

namespace brawlix {

int32_t Unit::Boosted(int32_t base) const {
  if (booster == 0) return base;
  // Nearest with halves to even: 22.5 gives 22, 23.5 gives 24.
  return base + static_cast<int32_t>(std::nearbyint(static_cast<double>(booster) * base / 100.0));
}

int32_t Unit::Damage() const { return Boosted(damage); }
int32_t Unit::MaxHealth() const { return Boosted(maxHealth); }

void Unit::SetBooster(float v) {
  booster = v;
  // booster is already set, so MaxHealth() is the new maximum: base 1000 with a boost of 20 heals
  // to 1200, and back at 0 health is capped at 1000.
  if (v > 0)
    health = MaxHealth();
  else if (health > MaxHealth())
    health = MaxHealth();
}

}  // namespace brawlix
