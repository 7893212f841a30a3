/*
 * Numbers the kinds of weapon template and gives each its name as text. None is 0 and the real
 * types run from 1 to 11 without a gap, so type - 1 yields list indexes 0 (Knife) to 10 (Scepter).
 */
#pragma once
#include <cstdint>

namespace brawlix {

// The kind of a weapon template; WeaponManager::weaponList is indexed by type - 1.
enum class WeaponType : int32_t {
  None = 0,
  Knife = 1,
  Glove = 2,
  BaseballBat = 3,
  Sword = 4,
  Gauntlet = 5,
  Hammer = 6,
  Shield = 7,
  Stick = 8,
  Spear = 9,
  Katana = 10,
  Scepter = 11,
};
// Leaves None out, so it equals the highest value, Scepter's 11, and must grow with the enum.
inline constexpr int kWeaponTypeCount = 11;

inline const char* WeaponTypeName(WeaponType t) {
  switch (t) {
    case WeaponType::None:
      return "None";
    case WeaponType::Knife:
      return "Knife";
    case WeaponType::Glove:
      return "Glove";
    case WeaponType::BaseballBat:
      return "BaseballBat";
    case WeaponType::Sword:
      return "Sword";
    case WeaponType::Gauntlet:
      return "Gauntlet";
    case WeaponType::Hammer:
      return "Hammer";
    case WeaponType::Shield:
      return "Shield";
    case WeaponType::Stick:
      return "Stick";
    case WeaponType::Spear:
      return "Spear";
    case WeaponType::Katana:
      return "Katana";
    case WeaponType::Scepter:
      return "Scepter";
  }
  // Reached only by a number cast to the enum that matches no enumerator.
  return "";
}

}  // namespace brawlix
