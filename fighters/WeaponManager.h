#pragma once
// Makes weapons by type, draws random ones, and tracks the player's two weapons.
#include <array>

#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "fighters/BodyPartName.h"
#include "foundation/Singleton.h"

namespace brawlix {

class Weapon;

class WeaponManager : public Singleton<WeaponManager> {
 public:
  engine::Rng random;
  // The player's weapons, by Hand.
  std::array<engine::Ref<Weapon>, 2> playerWeapons;

  Weapon* GetPlayerWeapon(Hand hand) const { return playerWeapons[static_cast<size_t>(hand)].Get(); }
  void SetPlayerWeapon(Hand hand, Weapon* weapon) { playerWeapons[static_cast<size_t>(hand)] = weapon; }
  // Empties the player's slot: the bare hand deals blows again; destroys the weapon when asked.
  void WeaponRemove(Hand hand, bool isAlsoDestroy);

  // The manager's generator, or a shared one while no manager is loaded.
  static engine::Rng& Random();
  // True when a fresh draw in 0..99 is at most the chance.
  bool GetAChance(int percentageChance) { return random.Range(0, 100) <= percentageChance; }
};

}  // namespace brawlix
