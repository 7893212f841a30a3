#pragma once
#include <memory>
#include <vector>

#include "profile/EquipableInfo.h"

namespace brawlix {

// The items of one rarity, weapons and skins together, in catalogue order. Items are shared
// copies, so a group outlives the catalogue it was filed from.
struct Group {
  std::vector<std::shared_ptr<const EquipableInfo>> list;
};

}  // namespace brawlix
