/*
 * Builds the cards of one kind of shop item over pages and handles choosing, equipping, buying and
 * earning by ads. LoadItems throws away the old cards, makes new ones from the catalogue and shows
 * the first page. Two marks run through the rest: currentChosen is the card on view and
 * currentUsed the equipped one, changed by Choose and Equip. ClickAction sorts taps by the tag of
 * the part touched. Purchase and WatchAds finish in callbacks that may come after the shop is
 * gone, so those test their references.
 */
#include "menus/ShopGrid.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/RectTransform.h"
#include "menus/CheckCurrency.h"
#include "menus/ConsumableItem.h"
#include "menus/EquipableItem.h"
#include "profile/PlayerPersistentData.h"
#include "profile/ResourceManager.h"
#include "profile/ShopGridItemEvent.h"
#include "services/AdPacing.h"

namespace brawlix {

engine::Transform* ShopGrid::NewPage() {
  engine::RectTransform* grid = HorizontalGrid();
  ++pages_;
  // Without a page template the cards go straight on the grid, yet the page is still counted.
  if (!subGridTemplate) return grid->transform();
  engine::GameObject* pageObject = engine::Instantiate(*subGridTemplate, grid->transform());
  pageObject->SetName("Page " + std::to_string(pages_));
  return pageObject->transform();
}

void ShopGrid::LoadItems() {
  engine::RectTransform* grid = HorizontalGrid();
  if (!grid || !cardTemplate) {
    engine::Log::Warning("Something wrong! The {} grid has no cards to make", LoadingItemName(loadingItem));
    return;
  }
  if (!ShopGridItemEvent::IsLoaded() && ShopGridItemEvent::catalogLoader) ShopGridItemEvent::LoadJson();
  for (auto& card : cards_)
    if (card) engine::Destroy(card->gameObject());
  // Each child is detached first because the loop ends on childCount and should not depend on when
  // Destroy takes effect.
  while (grid->transform()->childCount() > 0) {
    engine::GameObject* old = grid->transform()->GetChild(0)->gameObject();
    old->transform()->SetParent(nullptr, false);
    engine::Destroy(old);
  }
  cards_.clear();
  pageOfCard_.clear();
  pages_ = 0;
  numberOfDeactivated = 0;
  currentChosen = nullptr;
  currentUsed = nullptr;
  if (loadingItem == LoadingItem::Skin) skinShop = this;
  if (loadingItem == LoadingItem::Weapon) weaponShop = this;
  ResourceManager* pictures = ResourceManager::Instance();
  // -1 stands for no equipped item, as with power-ups and currencies.
  const int used = loadingItem == LoadingItem::Weapon || loadingItem == LoadingItem::Skin
                       ? PlayerPersistentData::GetUsedItem(loadingItem)
                       : -1;

  engine::Transform* pageParent = nullptr;
  int onPage = 0;
  WayToEarn lastWay = WayToEarn::Available;
  // Makes a card and finds its page. With 6 to a page, two currency cards earned one way and three
  // earned another give page 1 two cards and page 2 three. A card not shown takes no room and gets
  // page -1, which PageOf hands back.
  auto place = [&](const ShopItemInfo& item, bool shown) -> engine::GameObject* {
    // A page is full, or a currency page ends where the way to earn changes.
    const bool wayChanged = loadingItem == LoadingItem::Currency && pageParent && item.wayToEarn != lastWay;
    if (shown && (!pageParent || onPage >= cardsPerPage || wayChanged)) {
      pageParent = NewPage();
      onPage = 0;
    }
    lastWay = item.wayToEarn;
    engine::GameObject* go = engine::Instantiate(*cardTemplate, pageParent ? pageParent : grid->transform());
    go->SetName(item.name);
    if (shown) ++onPage;
    pageOfCard_.push_back(shown ? pages_ - 1 : -1);
    return go;
  };

  if (loadingItem == LoadingItem::Weapon || loadingItem == LoadingItem::Skin) {
    const bool weapons = loadingItem == LoadingItem::Weapon;
    const size_t count =
        weapons ? ShopGridItemEvent::shopInfo.weapons.size() : ShopGridItemEvent::shopInfo.skins.size();
    for (size_t i = 0; i < count; ++i) {
      // The card is given a copy of the catalogue entry, so a later change to the catalogue does
      // not reach it.
      std::shared_ptr<const EquipableInfo> item;
      if (weapons)
        item = std::make_shared<WeaponInfo>(ShopGridItemEvent::shopInfo.weapons[i]);
      else
        item = std::make_shared<SkinInfo>(ShopGridItemEvent::shopInfo.skins[i]);
      if (ShopGridItemEvent::loadGroupFunction) ShopGridItemEvent::loadGroupFunction(*item);
      const bool shown = item->isActive || !weapons;
      engine::GameObject* go = place(*item, shown);
      auto* card = go->GetComponentInChildren<EquipableItem>(true);
      if (!card) continue;
      // Hidden weapons go in as well: GetCard uses an id as an index here, so leaving one out
      // would shift those after it.
      cards_.emplace_back(card);
      auto picture = pictures ? pictures->GetShopAvatar(loadingItem, item->id) : engine::Image::IconDrawer{};
      if (auto* weapon = dynamic_cast<const WeaponInfo*>(item.get())) {
        card->SetComplexAvatar(std::move(picture), pictures ? pictures->GetShopAvatarShadow(item->id) : nullptr,
                               {weapon->avtOffsetX, weapon->avtOffsetY}, weapon->avtRot, weapon->avtScale,
                               weapon->shadowRot, weapon->shadowScale);
        if (!shown) {
          ++numberOfDeactivated;
          go->SetActive(false);
        }
      } else {
        card->SetAvatar(std::move(picture));
      }
      card->Set(item, PlayerPersistentData::HasShopItem(loadingItem, item->id));
      // The equipped item starts out as the chosen one too, in place of the null set above.
      if (item->id == used) {
        currentChosen = card;
        currentUsed = card;
        card->OnUsed();
        card->OnChosen();
      }
    }
  } else {
    const bool powerUps = loadingItem == LoadingItem::PowerUp;
    const size_t count =
        powerUps ? ShopGridItemEvent::shopInfo.powerUps.size() : ShopGridItemEvent::shopInfo.currencies.size();
    for (size_t i = 0; i < count; ++i) {
      std::shared_ptr<const ConsumableInfo> item;
      if (powerUps)
        item = std::make_shared<PowerUpInfo>(ShopGridItemEvent::shopInfo.powerUps[i]);
      else
        item = std::make_shared<CurrencyInfo>(ShopGridItemEvent::shopInfo.currencies[i]);
      engine::GameObject* go = place(*item, true);
      auto* card = go->GetComponentInChildren<ConsumableItem>(true);
      if (!card) continue;
      cards_.emplace_back(card);
      if (pictures) card->SetAvatar(pictures->GetShopAvatar(loadingItem, item->id));
      card->Set(item);
      // Left on the last card made, so for consumables it says nothing of being equipped;
      // ClickAction and OnEnable check the kind before relying on it.
      currentUsed = card;
    }
  }
  // An empty shop still counts as one page, as it does in GetPageNumber.
  GridItem::HorizontalGridResize(horizontalGridProp.Get(), std::max(1, pages_));
  ComputePageWidth();
  InstantToFirstPage();
  for (auto& arrow : pageArrows)
    if (arrow) arrow->SetActive(pages_ > 1);
}

int ShopGrid::GetPageNumber() { return std::max(1, pages_); }

ShopItem* ShopGrid::GetCard(int id) const {
  if (id < 0 || static_cast<size_t>(id) >= cards_.size()) return nullptr;
  return cards_[static_cast<size_t>(id)].Get();
}

engine::GameObject* ShopGrid::GetItemObjectById(int id) {
  ShopItem* card = GetCard(id);
  return card ? card->gameObject() : nullptr;
}

int ShopGrid::PageOf(int id) const {
  return id >= 0 && static_cast<size_t>(id) < pageOfCard_.size() ? pageOfCard_[static_cast<size_t>(id)] : -1;
}

void ShopGrid::ShowPage(int pageIndex) {
  engine::RectTransform* grid = HorizontalGrid();
  if (!grid) return;
  pageIndex = std::clamp(pageIndex, 0, GetPageNumber() - 1);
  grid->SetAnchoredPosition({-pageWidth * static_cast<float>(pageIndex), grid->anchoredPosition().y});
  // Set along with the position, so OnScroll finds no distance to cover: page 2 of width 800
  // stands at -1600, which reads back as 2.
  page = pageIndex;
  scrollPage = static_cast<float>(pageIndex);
  SetCurrentPage(pageIndex);
}

void ShopGrid::OnScroll() {
  engine::RectTransform* grid = HorizontalGrid();
  if (!grid || pageWidth <= 0) return;
  const float x = -grid->anchoredPosition().x / pageWidth;
  scrollPage = x;
  // From page 1, a scroll at 1.85 changes nothing; at 1.92 the page becomes 2.
  if (std::fabs(x - static_cast<float>(page)) > 0.9f) {
    page = static_cast<int>(std::lround(x));
    SetCurrentPage(page);
  }
}

void ShopGrid::OnEnable() {
  // The marks and the showroom are right again when the screen comes back.
  if (currentUsed && (loadingItem == LoadingItem::Weapon || loadingItem == LoadingItem::Skin)) currentUsed->OnUsed();
  if (currentChosen) currentChosen->OnChosen();
}

// A tap on the chosen card stops here, while Choose itself runs OnChosen again for the same card,
// as happens after a purchase.
void ShopGrid::VisualLoad(ShopItem* item) {
  if (!item || item == currentChosen.Get()) return;
  Choose(item);
}

bool ShopGrid::VisualLoadObject(engine::GameObject* item) {
  ShopItem* card = GridItem::GetItem<ShopItem>(item);
  if (!card) return false;
  VisualLoad(card);
  return true;
}

void ShopGrid::Choose(ShopItem* card) {
  if (!card) return;
  if (ShopItem* old = currentChosen.Get(); old && old != card) old->OnUnchosen();
  currentChosen = card;
  card->OnChosen();
}

void ShopGrid::DownAction(engine::GameObject* holder) {
  ShopItem* card = GridItem::GetItem<ShopItem>(holder);
  if (card) card->transform()->SetLocalScale({popUpScale, popUpScale, 1});
}

void ShopGrid::UpAction(engine::GameObject* holder) {
  ShopItem* card = GridItem::GetItem<ShopItem>(holder);
  if (card) card->transform()->SetLocalScale({1, 1, 1});
}

// currentUsed still names the old card while its mark is taken off, so it is changed last.
void ShopGrid::Equip(ShopItem* card) {
  if (!card) return;
  card->OnUsed();
  if (ShopItem* old = currentUsed.Get(); old && old != card) old->OnUnused();
  currentUsed = card;
}

// Brings the cards back in line with the profile after a purchase that could not be saved;
// currentUsed moves to the card the profile names.
void ShopGrid::RefreshAll() {
  const int used = loadingItem == LoadingItem::Weapon || loadingItem == LoadingItem::Skin
                       ? PlayerPersistentData::GetUsedItem(loadingItem)
                       : -1;
  for (auto& card : cards_) {
    if (!card) continue;
    card->Refresh();
    if (card->ID() == used) currentUsed = card;
  }
  if (currentChosen) currentChosen->OnChosen();
}

namespace {

// The part of a card a tap landed on: the tag of the object or of its nearest tagged parent.
std::string TappedPart(engine::GameObject* clicked, ShopItem* card) {
  // Climbs from the touched object up to the card and no further, its own tag included. With no
  // tag found the tap counts as the first part, which just chooses the card.
  for (engine::GameObject* g = clicked; g; g = g->Parent()) {
    if (g->CompareTag("FirstItem") || g->CompareTag("SecondItem") || g->CompareTag("ThirdItem")) return g->tag();
    if (g == card->gameObject()) break;
  }
  return "FirstItem";
}

}  // namespace

bool ShopGrid::ClickAction(engine::PointerEventData*, engine::GameObject* clicked) {
  ShopItem* card = GridItem::GetItem<ShopItem>(clicked);
  if (!card || !card->info) return true;
  const std::string part = TappedPart(clicked, card);
  if (part == "FirstItem") {
    VisualLoad(card);
    return true;
  }
  if (part == "SecondItem") {
    const bool consumable = dynamic_cast<ConsumableItem*>(card) != nullptr;
    // The equipped card needs no second equip, but a consumable can be bought again and again,
    // even when currentUsed happens to be that card.
    if (card != currentUsed.Get() || consumable) {
      engine::Log::Info("{}", card->gameObject()->name());
      const bool owned = !consumable && PlayerPersistentData::HasShopItem(card->Type(), card->ID());
      if (owned)
        Equip(card);
      else
        Purchase(card);
    }
    // The card is chosen whether or not the payment goes through.
    if (card != currentChosen.Get()) Choose(card);
    return true;
  }
  WatchAds(card);
  return true;
}

void ShopGrid::Purchase(ShopItem* card) {
  Currency currency{};
  // Ways to earn that take no currency have nothing to pay and stop here.
  if (!ShopItem::PaidIn(card->GetWayToEarn(), currency)) return;
  engine::Ref<ShopGrid> self(this);
  engine::Ref<ShopItem> cardRef(card);
  auto bought = [self, cardRef] {
    ShopItem* c = cardRef.Get();
    if (!c) return;
    const bool equipable = dynamic_cast<EquipableItem*>(c) != nullptr;
    Currency paidIn{};
    ShopItem::PaidIn(c->GetWayToEarn(), paidIn);
    if (paidIn == Currency::Money) {
      // Asked of the store; the store's success grants it.
      c->BuyItem();
      return;
    }
    {
      // Owned, paid and (for a weapon or skin) equipped in one commit.
      engine::Prefs::Transaction purchase;
      if (!c->BuyItem()) {
        c->Refresh();
        return;
      }
      if (equipable) PlayerPersistentData::SetUsedItem(c->Type(), c->ID());
      // The marks on the cards change after this succeeds. When it fails, RefreshAll goes back to
      // the profile, and Equip is not reached.
      if (!purchase.Commit()) {
        engine::Log::Error("The purchase of '{}' could not be saved", c->gameObject()->name());
        if (self) self->RefreshAll();
        return;
      }
    }
    if (self && equipable) self->Equip(c);
    if (self) self->Choose(c);
  };
  CheckCurrency::Check(currency, static_cast<int>(card->Price()), true, bought);
}

void ShopGrid::WatchAds(ShopItem* card) {
  if (!card || !card->info || card->info->numberOfAds <= 0) return;
  auto* ads = AdPacing::Instance();
  if (!ads) {
    engine::Log::Info("Failed Popup");
    return;
  }
  // The item is kept with the request: an ad that ends after the shop is gone still counts.
  std::shared_ptr<const ShopItemInfo> item = card->info;
  engine::Ref<ShopGrid> self(this);
  engine::Ref<ShopItem> cardRef(card);
  // Shared between the copies of the callback, so a reward reported twice is counted once.
  auto answered = std::make_shared<bool>(false);
  ads->ShowRewardedAd([self, cardRef, item, answered] {
    if (*answered) return;
    *answered = true;
    int process = 0;
    // Counted before the card is looked at, because the progress belongs to the item and not to
    // the card on screen.
    const bool completed = ShopItem::WatchedAd(*item, process);
    ShopItem* c = cardRef.Get();
    if (!c) return;
    c->SetAdsProcess(process);
    if (!completed) return;
    // A finished weapon or skin is equipped straight away; a consumable just has its card
    // refreshed.
    if (auto* equipable = dynamic_cast<EquipableItem*>(c)) {
      equipable->OnRewarded();
      if (self) self->Equip(equipable);
    } else {
      c->Refresh();
    }
    if (self) self->Choose(c);
  });
}

void ShopGrid::OnEquipableRewarded(LoadingItem type, int itemId) {
  // Skin goes to the skin shop and any other type to the weapon shop. Each grid puts itself there
  // in LoadItems, so with none built nothing happens.
  ShopGrid* grid = type == LoadingItem::Skin ? skinShop.Get() : weaponShop.Get();
  if (!grid) return;
  if (auto* card = dynamic_cast<EquipableItem*>(grid->GetCard(itemId)); card && card != grid->currentUsed.Get())
    card->OnRewarded();
}

}  // namespace brawlix
