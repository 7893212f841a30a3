#pragma once
// The shop's catalogue state and lookups, shared by every part of the game that reads item data
// (fighters, power-up bar, wheel, card reward, purchases). An instance is one tab of the shop
// screen: a paged grid of the cards of one kind, in catalogue order, that swipes page by page.
// A tap on a card chooses it (the showroom shows it), its buy button buys or equips it after the
// balance check, its ads button earns it by rewarded ads.
//
// LoadJson files the weapons and skins into the rarity groups and lists the switched-off weapon
// types as it loads, so both are ready before any grid is drawn (and for fights started without
// the menu); the grids' later calls of loadGroupFunction do nothing.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "match/PowerUp.h"
#include "menus/WipeListGridItemEvent.h"
#include "profile/Group.h"
#include "profile/LoadingItem.h"
#include "profile/ShopInfo.h"

namespace engine {
class Transform;
}

namespace brawlix {

class ShopItem;
class EquipableItem;

class ShopGridItemEvent : public WipeListGridItemEvent {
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

  // Drops the loaded catalogue, the groups and the loader's first-load state (tests).
  static void ResetForTests();

  // --- one tab of the shop screen ---
  // Which catalogue array this grid shows.
  LoadingItem loadingItem = LoadingItem::Weapon;
  // The card the grid makes for each entry (subGridTemplate is the page the cards go on).
  const engine::Template* cardTemplate = nullptr;
  // Cards on one page; a currency page also ends where the way to earn changes.
  int cardsPerPage = 4;
  // The arrows beside the pages: shown only when there is more than one page.
  std::vector<engine::Ref<engine::GameObject>> pageArrows;
  // Cards hidden because their weapon is switched off.
  int numberOfDeactive = 0;
  // The card shown in the showroom, and the equipped one (weapons and skins).
  engine::Ref<ShopItem> currentChosen;
  engine::Ref<ShopItem> currentUsed;
  // The page the scroll shows, whole and fractional.
  int page = 0;
  float scrollPage = 0;

  void LoadItems() override;
  int GetPageNumber() override;
  // The card of catalogue entry `id`.
  engine::GameObject* GetItemObjectById(int id) override;
  ShopItem* GetCard(int id) const;
  int CardCount() const { return static_cast<int>(cards_.size()); }
  // The page that holds the card of entry `id` (-1 when there is none).
  int PageOf(int id) const;
  void ShowPage(int pageIndex);
  bool ClickAction(engine::PointerEventData* e, engine::GameObject* clicked) override;
  bool VisualLoadObject(engine::GameObject* item) override;
  void VisualLoad(ShopItem* item);
  void DownAction(engine::GameObject* holder) override;
  void UpAction(engine::GameObject* holder) override;
  void OnScroll();
  // Shows an item won outside the shop (daily reward, wheel, card, offer) as owned.
  static void OnEquipableRewarded(LoadingItem type, int itemId);
  // Equips an owned card: stored as used, marked, the old one unmarked.
  void Equip(ShopItem* card);
  // Asks for a rewarded ad towards the card's item; granted at the last one.
  void WatchAds(ShopItem* card);
  // Every card shows what the profile holds now.
  void RefreshAll();

 protected:
  void OnEnable() override;

 private:
  static void FileIntoGroups(const EquipableInfo& item);
  engine::Transform* NewPage();
  void Purchase(ShopItem* card);
  void Choose(ShopItem* card);
  std::vector<engine::Ref<ShopItem>> cards_;
  std::vector<int> pageOfCard_;
  int pages_ = 0;
  static inline bool loaded_ = false;
  static inline bool groupsBuilt_ = false;
};

}  // namespace brawlix
