#pragma once
// Makes weapons by type, draws random ones, and tracks the player's two weapons.
#include "engine/core/Random.h"
#include "foundation/Singleton.h"

namespace brawlix {

class WeaponManager : public Singleton<WeaponManager> {
 public:
  engine::Rng random;

  // The manager's generator, or a shared one while no manager is loaded.
  static engine::Rng& Random();
  // True when a fresh draw in 0..99 is at most the chance.
  bool GetAChance(int percentageChance) { return random.Range(0, 100) <= percentageChance; }
};

}  // namespace brawlix
