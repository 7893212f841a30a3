#pragma once
// The shop catalogue: everything the shop sells, as read from the "Shop Info" file.
#include <vector>

#include "profile/CurrencyInfo.h"
#include "profile/PowerUpInfo.h"
#include "profile/SkinInfo.h"
#include "profile/WeaponInfo.h"

namespace brawlix {

struct ShopInfo {
  // Position = id in each array; powerUps by PowerUp value.
  std::vector<WeaponInfo> weapons;
  std::vector<SkinInfo> skins;
  std::vector<PowerUpInfo> powerUps;
  std::vector<CurrencyInfo> currencies;

  // The loaded catalogue (ShopGridItemEvent::shopInfo); empty until one is loaded.
  static ShopInfo& Current();
  // Null when out of range.
  const WeaponInfo* GetWeaponInfo(int shopWeaponId) const;
  const SkinInfo* GetSkinInfo(int shopSkinId) const;
};

}  // namespace brawlix
