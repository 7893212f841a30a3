#pragma once
// The shop's catalogue state and lookups, shared by every part of the game that reads item data
// (fighters, power-up bar, wheel, card reward, purchases). The shop screen's weapon and skin grids
// are instances of this class.
//
// LoadJson files the weapons and skins into the rarity groups and lists the switched-off weapon
// types as it loads, so both are ready before any grid is drawn (and for fights started without
// the menu); the grids' later calls of loadGroupFunction do nothing.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/RunEnd.h"
#include "foundation/PowerUp.h"
#include "profile/Group.h"
#include "profile/ShopInfo.h"

namespace brawlix {

class ShopGridItemEvent : public engine::Component {
 public:
  // Store products that do not come from the catalogue (the offers).
  static constexpr const char* STARTER_PACK = "vorelo_brawlix_starterpack_499";
  static constexpr const char* SPECIAL_PACK = "vorelo_brawlix_specialpack_999";

  static inline ShopInfo shopInfo;
  // Entry k holds the active items of EquipableGroup k + 1; built on the first load of the process.
  static inline std::vector<Group> groups;
  // WeaponType values of the inactive weapons, ascending and each once (the random pool removes
  // them by index from the last to the first).
  static inline std::vector<int> deactivatedWeaponTypeIds;
  // Raised by every catalogue load, after deactivatedWeaponTypeIds is set.
  static inline engine::Event<> weaponsSwitchedOff;
  static inline std::function<void(const EquipableInfo&)> loadGroupFunction;
  static inline engine::Ref<ShopGridItemEvent> weaponShop, skinShop;
  // Reads the "Shop Info" file into records; installed by the content layer (it owns the JSON
  // reader). Throws, naming the file and the field, when the file is bad.
  static inline std::function<ShopInfo()> catalogLoader;

  // Loads "Shop Info" into shopInfo. A file that fails to load logs its error (file and field) and
  // keeps the catalogue loaded before: the menu goes on with what it had.
  static void LoadJson();
  // Makes info the loaded catalogue: switched-off types, and the groups on the first load.
  static void SetShopInfo(ShopInfo info);
  static bool IsLoaded() { return loaded_; }

  // Null (with a log line) for an id outside the catalogue.
  static const WeaponInfo* GetWeaponInfo(int shopWeaponId);
  static const SkinInfo* GetSkinInfo(int shopSkinId);
  static const ShopItemInfo* GetItemInfo(PowerUp powerUp);
  static const std::vector<Group>& GetGroupInfo() { return groups; }
  // The items of that rarity (1 Common .. 3 Epic) the player does not own; empty for a rarity
  // with no items.
  static Group GetGroupInfo(int group);
  static const std::vector<int>& GetDeactivatedWeaponTypeIds() { return deactivatedWeaponTypeIds; }
  // Product ids of the currency packs sold for money (Money or StandAlone), in catalogue order.
  static std::vector<std::string> GetIAPKeys();

  // Drops the loaded catalogue, the groups and the loader's first-load state; a run's end does.
  static void Unload();

 private:
  static void FileIntoGroups(const EquipableInfo& item);
  static inline bool loaded_ = false;
  static inline bool groupsBuilt_ = false;
  static inline const engine::ResetAtRunEnd reset_{&Unload};
};

}  // namespace brawlix
