/*
 * Hands out shop pictures from the lists filled with the scene. Every getter goes through At,
 * which checks the index and answers a bad one with a warning and an empty drawer.
 */
#include "profile/ResourceManager.h"

#include "engine/core/Log.h"

namespace brawlix {

namespace {
engine::Image::IconDrawer At(const std::vector<engine::Image::IconDrawer>& list, int i, const char* what) {
  if (i >= 0 && i < static_cast<int>(list.size())) return list[static_cast<size_t>(i)];
  engine::Log::Warning("Something wrong! No {} picture {}", what, i);
  return {};
}
}  // namespace

engine::Image::IconDrawer ResourceManager::GetShopAvatar(LoadingItem itemType, int itemId) const {
  auto kind = static_cast<size_t>(itemType);
  // A negative kind becomes a huge size_t and fails this test too; the empty list makes At log it.
  if (kind >= shopAvatarList.size()) return At({}, itemId, LoadingItemName(itemType));
  return At(shopAvatarList[kind].sprites, itemId, LoadingItemName(itemType));
}

engine::Image::IconDrawer ResourceManager::GetShopAvatarShadow(int itemId) const {
  return At(shopShadowList, itemId, "shadow");
}

engine::Image::IconDrawer ResourceManager::GetCurrencyIcon(Currency currency) const {
  return At(currencyIcons, static_cast<int>(currency), "currency");
}

}  // namespace brawlix
