#pragma once
#include "profile/ShopItemInfo.h"

namespace brawlix {

struct ConsumableInfo : ShopItemInfo {
  // What one purchase gives: power-ups for a pack, diamonds for a money pack, gold for a diamond pack.
  int sellAmount = 0;
};

}  // namespace brawlix
