#pragma once
// Makes weapons by type, draws random ones, and tracks the player's two weapons.
#include <array>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Template.h"
#include "fighters/BodyPartName.h"
#include "fighters/WeaponType.h"
#include "foundation/Singleton.h"
#include "profile/ShopGridItemEvent.h"

namespace brawlix {

class Weapon;

class WeaponManager : public Singleton<WeaponManager> {
 public:
  // The weapon types the shop catalogue switches off (its list, set while it loads); a manager
  // awake at a later load draws its pool again.
  static inline std::vector<int>& switchedOffTypes = ShopGridItemEvent::deactivatedWeaponTypeIds;

  // One template per weapon type, in type order starting at Knife.
  std::vector<engine::Template> weaponList;
  // weaponList without the switched-off types: the pool of random draws.
  std::vector<engine::Template> activeOnlyWeaponList;
  engine::Rng random;
  // The player's weapons, by Hand.
  std::array<engine::Ref<Weapon>, 2> playerWeapons;

  // A new (hidden) weapon of that type; null with a log line for a type without a template.
  Weapon* GetWeapon(WeaponType weaponType);
  // A new weapon from the pool, or none: with hasNoWeaponChance, 1.5 empty draws for every weapon.
  Weapon* GetRandomWeapon(bool hasNoWeaponChance);
  // True when a fresh draw in 0..99 is at most the chance.
  bool GetAChance(int percentageChance) { return random.Range(0, 100) <= percentageChance; }

  Weapon* GetPlayerWeapon(Hand hand) const { return playerWeapons[static_cast<size_t>(hand)].Get(); }
  void SetPlayerWeapon(Hand hand, Weapon* weapon) { playerWeapons[static_cast<size_t>(hand)] = weapon; }
  // The hand (as an int) whose weapon a new one should replace: an empty slot first, left before
  // right; else the right one unless the left one ranks lower.
  int PlayerWeaponCompare() const;
  // Empties the player's slot: the bare hand deals blows again; destroys the weapon when asked.
  void WeaponRemove(Hand hand, bool isAlsoDestroy);

  // Copies weaponList into the pool and drops the switched-off types (from the last listed to the
  // first, so an ascending list keeps its indexes valid).
  void BuildRandomPool();

  // The manager's generator, or a shared one while no manager is loaded.
  static engine::Rng& Random();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Event<>::Handler catalogueLoaded_;
};

}  // namespace brawlix
