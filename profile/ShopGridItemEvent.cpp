/*
 * Keeps the one static catalogue and what is derived from it. LoadJson gets records from
 * catalogLoader and hands them to SetShopInfo, which swaps them in, rebuilds the switched-off
 * weapon list, raises weaponsSwitchedOff and, on a first load, files items into the rarity groups.
 * The lookups read shopInfo by position, while GetGroupInfo reads the groups and asks the profile
 * what is owned. Unload returns the state to before the first load.
 */
#include "profile/ShopGridItemEvent.h"

#include <algorithm>
#include <exception>
#include <memory>

#include "engine/core/Log.h"
#include "profile/PlayerPersistentData.h"

namespace brawlix {

namespace {
// The result points into the catalogue's own vector, so it must not be kept across a SetShopInfo
// or Unload.
template <typename T>
const T* Lookup(const std::vector<T>& list, int i, const char* what) {
  if (i >= 0 && i < static_cast<int>(list.size())) return &list[static_cast<size_t>(i)];
  engine::Log::Warning("Something wrong! No {} {} in the shop catalogue of {}", what, i, list.size());
  return nullptr;
}
}  // namespace

void ShopGridItemEvent::LoadJson() {
  if (!catalogLoader) {
    engine::Log::Warning("Something wrong! No reader for the shop catalogue");
    return;
  }
  // Read first: a bad file throws here and leaves the loaded catalogue as it was.
  ShopInfo info;
  try {
    info = catalogLoader();
  } catch (const std::exception& e) {
    engine::Log::Error("{}", e.what());
    return;
  }
  SetShopInfo(std::move(info));
}

void ShopGridItemEvent::SetShopInfo(ShopInfo info) {
  shopInfo = std::move(info);
  loaded_ = true;

  deactivatedWeaponTypeIds.clear();
  for (const WeaponInfo& w : shopInfo.weapons)
    if (!w.isActive && w.weaponType != WeaponType::None)
      deactivatedWeaponTypeIds.push_back(static_cast<int>(w.weaponType));
  // Two entries of one type must not remove two templates from the pool.
  std::sort(deactivatedWeaponTypeIds.begin(), deactivatedWeaponTypeIds.end());
  // std::unique drops only neighbouring repeats, hence the sort: types 5, 3, 5 become 3, 5, 5 and
  // then 3, 5.
  deactivatedWeaponTypeIds.erase(std::unique(deactivatedWeaponTypeIds.begin(), deactivatedWeaponTypeIds.end()),
                                 deactivatedWeaponTypeIds.end());
  // A weapon pool drawn before this load left out the old list.
  weaponsSwitchedOff.Invoke();

  // Handlers of weaponsSwitchedOff have already run here, so on a first load they find the groups
  // not yet built.
  if (!groupsBuilt_) {
    groups.clear();
    for (const WeaponInfo& w : shopInfo.weapons) FileIntoGroups(w);
    for (const SkinInfo& s : shopInfo.skins) FileIntoGroups(s);
    groupsBuilt_ = true;
  }
  // The groups are complete: the grids' calls must not file their items a second time.
  loadGroupFunction = [](const EquipableInfo&) {};
}

void ShopGridItemEvent::FileIntoGroups(const EquipableInfo& item) {
  if (item.group == EquipableGroup::None || !item.isActive) return;
  // Group value 3 goes to index 2; the loop adds empty groups below it, so positions hold even
  // when a lower rarity has no items.
  auto index = static_cast<size_t>(item.group) - 1;
  while (groups.size() <= index) groups.emplace_back();
  // Copied as its real type, since a plain EquipableInfo copy would lose the weapon or skin
  // fields. Owning copies also keep the groups valid when a later load replaces shopInfo.
  std::shared_ptr<const EquipableInfo> copy;
  if (auto* w = dynamic_cast<const WeaponInfo*>(&item))
    copy = std::make_shared<WeaponInfo>(*w);
  else if (auto* s = dynamic_cast<const SkinInfo*>(&item))
    copy = std::make_shared<SkinInfo>(*s);
  else
    copy = std::make_shared<EquipableInfo>(item);
  groups[index].list.push_back(std::move(copy));
}

const WeaponInfo* ShopGridItemEvent::GetWeaponInfo(int id) { return Lookup(shopInfo.weapons, id, "weapon"); }
const SkinInfo* ShopGridItemEvent::GetSkinInfo(int id) { return Lookup(shopInfo.skins, id, "skin"); }
const ShopItemInfo* ShopGridItemEvent::GetItemInfo(PowerUp powerUp) {
  return Lookup(shopInfo.powerUps, static_cast<int>(powerUp), "power-up");
}

Group ShopGridItemEvent::GetGroupInfo(int group) {
  Group result;
  if (group < 1 || group > static_cast<int>(groups.size())) return result;
  // Ownership is asked on each call, so a bought item drops out of the next result while the
  // stored group stays whole.
  for (const auto& item : groups[static_cast<size_t>(group - 1)].list)
    if (!PlayerPersistentData::HasShopItem(item->type, item->id)) result.list.push_back(item);
  return result;
}

std::vector<std::string> ShopGridItemEvent::GetIAPKeys() {
  std::vector<std::string> keys;
  for (const CurrencyInfo& c : shopInfo.currencies)
    if (c.wayToEarn == WayToEarn::Money || c.wayToEarn == WayToEarn::StandAlone) keys.push_back(c.GetIAPKey());
  return keys;
}

void ShopGridItemEvent::Unload() {
  shopInfo = {};
  groups.clear();
  deactivatedWeaponTypeIds.clear();
  loadGroupFunction = nullptr;
  loaded_ = false;
  // Lets the next SetShopInfo build the groups again; catalogLoader is left installed, so LoadJson
  // can still run after this.
  groupsBuilt_ = false;
}

}  // namespace brawlix
