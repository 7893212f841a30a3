#pragma once
// The weapon templates (one per WeaponType, plus a shuriken and a nunchaku), the manager that
// makes them, arming helpers for fighters, the fighters' "shield" / "HP recover" effects and the
// "weapons-demo" scene.
#include <string>
#include <vector>

namespace engine {
class Transform;
}  // namespace engine

namespace brawlix {
class StickmanControl;
class WeaponManager;
}  // namespace brawlix

namespace content {

// Template names: "Weapon Knife" .. "Weapon Scepter", "Weapon Shuriken", "Weapon Nunchaku".
std::string WeaponTemplateName(int weaponType);
inline constexpr const char* kShurikenTemplate = "Weapon Shuriken";
inline constexpr const char* kNunchakuTemplate = "Weapon Nunchaku";

// Registers every weapon template (once).
void RegisterWeaponTemplates();

// A WeaponManager on a new object under parent, its weaponList filled in type order (Knife..Scepter).
brawlix::WeaponManager* BuildWeaponManager(engine::Transform* parent);

// The highest type number ArmFighter knows (the nunchaku).
inline constexpr int kLastWeaponNumber = 13;

// Puts weapons in the fighter's hands: types[0] left, types[1] right (0 = none). Type numbers
// are WeaponType values; 12 is the shuriken and 13 the nunchaku. With no types, a player gets a
// sword (4) in the right hand and an enemy nothing. Weapons of the player become its playerWeapons.
void ArmFighter(brawlix::StickmanControl* f, const std::vector<int>& types);

// Each hand draws WeaponManager::GetRandomWeapon(true) (often nothing).
void ArmEnemyRandomly(brawlix::StickmanControl* enemy);

// The fighter's "shield" and "HP recover" effects (shieldFX / healFX), hidden until an ability plays them.
void AddFighterEffects(brawlix::StickmanControl* f);

// "weapons-demo": hanging fighters holding every weapon.
void RegisterWeaponsDemo();

}  // namespace content
