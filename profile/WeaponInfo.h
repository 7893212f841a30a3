#pragma once
#include "fighters/WeaponType.h"
#include "profile/EquipableInfo.h"

namespace brawlix {

struct WeaponInfo : EquipableInfo {
  // The template it makes (12 and 13 are the shuriken and nunchaku templates beyond the list).
  WeaponType weaponType = WeaponType::None;
  // 1 = right hand only, 2 = one in each hand.
  int usingNumber = 1;
  // The picture on its shop card.
  float avtOffsetX = 0, avtOffsetY = 0, avtRot = 0, avtScale = 1;
  // The weapon in the showroom preview.
  float showOffsetX = 0, showOffsetY = 0, showRot = 0, showScale = 1;
  // Its shadow picture on the card.
  float shadowRot = 0, shadowScale = 1;
};

}  // namespace brawlix
