#pragma once
// One tab of the shop screen: a paged grid of the cards of one kind (weapons, skins, power-up
// packs or currency packs), in catalogue order, that swipes page by page. A tap on a card
// chooses it (the showroom shows it), its buy button buys or equips it after the balance check,
// its ads button earns it by rewarded ads.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "menus/WipeListGridItemEvent.h"
#include "profile/LoadingItem.h"

namespace engine {
class Transform;
struct Template;
}  // namespace engine

namespace brawlix {

class ShopItem;

class ShopGrid : public WipeListGridItemEvent {
 public:
  // The weapon and skin grids of the loaded menu.
  static inline engine::Ref<ShopGrid> weaponShop, skinShop;

  // Which catalogue array this grid shows.
  LoadingItem loadingItem = LoadingItem::Weapon;
  // The card the grid makes for each entry (subGridTemplate is the page the cards go on).
  const engine::Template* cardTemplate = nullptr;
  // Cards on one page; a currency page also ends where the way to earn changes.
  int cardsPerPage = 4;
  // The arrows beside the pages: shown only when there is more than one page.
  std::vector<engine::Ref<engine::GameObject>> pageArrows;
  // Cards hidden because their weapon is switched off.
  int numberOfDeactivated = 0;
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
  engine::Transform* NewPage();
  void Purchase(ShopItem* card);
  void Choose(ShopItem* card);
  std::vector<engine::Ref<ShopItem>> cards_;
  std::vector<int> pageOfCard_;
  int pages_ = 0;
};

}  // namespace brawlix
