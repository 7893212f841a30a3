/*
 * Range-checked lookups that give null without the log line ShopGridItemEvent writes; Current
 * returns the shared static catalogue by reference, so later loads show through it.
 */
#include "profile/ShopInfo.h"

#include "profile/ShopGridItemEvent.h"

namespace brawlix {

namespace {
template <typename T>
const T* At(const std::vector<T>& list, int i) {
  return i >= 0 && i < static_cast<int>(list.size()) ? &list[static_cast<size_t>(i)] : nullptr;
}
}  // namespace

ShopInfo& ShopInfo::Current() { return ShopGridItemEvent::shopInfo; }

const WeaponInfo* ShopInfo::GetWeaponInfo(int shopWeaponId) const { return At(weapons, shopWeaponId); }
const SkinInfo* ShopInfo::GetSkinInfo(int shopSkinId) const { return At(skins, shopSkinId); }

}  // namespace brawlix
