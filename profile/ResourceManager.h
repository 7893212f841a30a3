#pragma once
// The shop's pictures, authored with the scene: item avatars by kind and id, weapon card
// shadows, currency icons. A picture is a vector icon drawer.
#include <vector>

#include "engine/ui/Image.h"
#include "foundation/Singleton.h"
#include "profile/Currency.h"
#include "profile/LoadingItem.h"

namespace brawlix {

struct AvatarList {
  std::vector<engine::Image::IconDrawer> sprites;
};

class ResourceManager : public Singleton<ResourceManager> {
 public:
  std::vector<AvatarList> shopAvatarList;  // indexed by LoadingItem
  std::vector<engine::Image::IconDrawer> shopShadowList;
  std::vector<engine::Image::IconDrawer> currencyIcons;  // indexed by Currency

  // An empty drawer (with a log line) when the list is shorter than the catalogue.
  engine::Image::IconDrawer GetShopAvatar(LoadingItem itemType, int itemId) const;
  engine::Image::IconDrawer GetShopAvatarShadow(int itemId) const;
  engine::Image::IconDrawer GetCurrencyIcon(Currency currency) const;
};

}  // namespace brawlix
