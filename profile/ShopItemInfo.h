#pragma once
// Base of every shop catalogue item. Catalogue records are plain data, filled by the loader and
// never changed afterwards.
#include <string>

#include "profile/LoadingItem.h"
#include "profile/WayToEarn.h"

namespace brawlix {

struct ShopItemInfo {
  // Equals the item's position in its array; used in the profile keys.
  int id = 0;
  // False hides a weapon from the shop and keeps an item out of the rarity groups.
  bool isActive = true;
  LoadingItem type = LoadingItem::Weapon;
  // Display name; also forms the store product identifier of currency packs.
  std::string name;
  // In the currency wayToEarn names; dollars for Money and StandAlone.
  float price = 0;
  // Rewarded ads that also earn the item; 0 = no ads option.
  int numberOfAds = 0;
  std::string description;
  WayToEarn wayToEarn = WayToEarn::Available;
  // Skeletal animation (or picture resource) that shows the item.
  std::string spineName;

  virtual ~ShopItemInfo() = default;
};

}  // namespace brawlix
