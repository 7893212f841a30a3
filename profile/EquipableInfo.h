#pragma once
#include "profile/EquipableGroup.h"
#include "profile/ShopItemInfo.h"

namespace brawlix {

// A weapon or a skin.
struct EquipableInfo : ShopItemInfo {
  EquipableGroup group = EquipableGroup::None;
  // Which preview rig shows the item in the showroom.
  int generation = 0;
  // Bonuses as fractions: 0.1 = +10 %.
  float damageScaleUp = 0;
  // The player's maximum health is (1 + this of the equipped skin) x 1000.
  float healthScaleUp = 0;
};

}  // namespace brawlix
