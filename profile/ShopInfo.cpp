#include "profile/ShopInfo.h"

namespace brawlix {

ShopInfo& ShopInfo::Current() {
  static ShopInfo info;
  return info;
}

const SkinInfo* ShopInfo::GetSkinInfo(int shopSkinId) const {
  if (shopSkinId < 0 || shopSkinId >= static_cast<int>(skins.size())) return nullptr;
  return &skins[static_cast<size_t>(shopSkinId)];
}

}  // namespace brawlix
