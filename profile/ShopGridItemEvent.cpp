#include "profile/ShopGridItemEvent.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/RectTransform.h"
#include "fighters/Weapon.h"
#include "fighters/WeaponManager.h"
#include "menus/CheckCurrency.h"
#include "profile/ConsumableItem.h"
#include "profile/EquipableItem.h"
#include "profile/PlayerPersistentData.h"
#include "profile/ResourceManager.h"
#include "services/AdPacing.h"

namespace brawlix {

namespace {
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
  deactivatedWeaponTypeIds.erase(std::unique(deactivatedWeaponTypeIds.begin(), deactivatedWeaponTypeIds.end()),
                                 deactivatedWeaponTypeIds.end());
  WeaponManager::switchedOffTypes = deactivatedWeaponTypeIds;
  // A manager that woke before this load drew its pool from the old list.
  if (engine::Runtime::Exists())
    if (WeaponManager* weapons = WeaponManager::Instance()) weapons->BuildRandomPool();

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
  auto index = static_cast<size_t>(item.group) - 1;
  while (groups.size() <= index) groups.emplace_back();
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

// --- one tab of the shop screen ---

engine::Transform* ShopGridItemEvent::NewPage() {
  engine::RectTransform* grid = HorizontalGrid();
  ++pages_;
  if (!subGridTemplate) return grid->transform();
  engine::GameObject* pageObject = engine::Instantiate(*subGridTemplate, grid->transform());
  pageObject->SetName("Page " + std::to_string(pages_));
  return pageObject->transform();
}

void ShopGridItemEvent::LoadItems() {
  engine::RectTransform* grid = HorizontalGrid();
  if (!grid || !cardTemplate) {
    engine::Log::Warning("Something wrong! The {} grid has no cards to make", LoadingItemName(loadingItem));
    return;
  }
  if (!IsLoaded() && catalogLoader) LoadJson();
  for (auto& card : cards_)
    if (card) engine::Destroy(card->gameObject());
  while (grid->transform()->childCount() > 0) {
    engine::GameObject* old = grid->transform()->GetChild(0)->gameObject();
    old->transform()->SetParent(nullptr, false);
    engine::Destroy(old);
  }
  cards_.clear();
  pageOfCard_.clear();
  pages_ = 0;
  numberOfDeactive = 0;
  currentChosen = nullptr;
  currentUsed = nullptr;
  if (loadingItem == LoadingItem::Skin) skinShop = this;
  if (loadingItem == LoadingItem::Weapon) weaponShop = this;
  ResourceManager* pictures = ResourceManager::Instance();
  const int used = loadingItem == LoadingItem::Weapon || loadingItem == LoadingItem::Skin
                       ? PlayerPersistentData::GetUsedItem(loadingItem)
                       : -1;

  engine::Transform* pageParent = nullptr;
  int onPage = 0;
  WayToEarn lastWay = WayToEarn::Available;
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
    const size_t count = weapons ? shopInfo.weapons.size() : shopInfo.skins.size();
    for (size_t i = 0; i < count; ++i) {
      std::shared_ptr<const EquipableInfo> item;
      if (weapons)
        item = std::make_shared<WeaponInfo>(shopInfo.weapons[i]);
      else
        item = std::make_shared<SkinInfo>(shopInfo.skins[i]);
      if (loadGroupFunction) loadGroupFunction(*item);
      const bool shown = item->isActive || !weapons;
      engine::GameObject* go = place(*item, shown);
      auto* card = go->GetComponentInChildren<EquipableItem>(true);
      if (!card) continue;
      cards_.emplace_back(card);
      auto picture = pictures ? pictures->GetShopAvatar(loadingItem, item->id) : engine::Image::IconDrawer{};
      if (auto* weapon = dynamic_cast<const WeaponInfo*>(item.get())) {
        card->SetComplexAvatar(std::move(picture), pictures ? pictures->GetShopAvatarShadow(item->id) : nullptr,
                               {weapon->avtOffsetX, weapon->avtOffsetY}, weapon->avtRot, weapon->avtScale,
                               weapon->shadowRot, weapon->shadowScale);
        if (!shown) {
          ++numberOfDeactive;
          go->SetActive(false);
        }
      } else {
        card->SetAvatar(std::move(picture));
      }
      card->Set(item, PlayerPersistentData::HasShopItem(loadingItem, item->id));
      if (item->id == used) {
        currentChosen = card;
        currentUsed = card;
        card->OnUsed();
        card->OnChosen();
      }
    }
  } else {
    const bool powerUps = loadingItem == LoadingItem::PowerUp;
    const size_t count = powerUps ? shopInfo.powerUps.size() : shopInfo.currencies.size();
    for (size_t i = 0; i < count; ++i) {
      std::shared_ptr<const ConsumableInfo> item;
      if (powerUps)
        item = std::make_shared<PowerUpInfo>(shopInfo.powerUps[i]);
      else
        item = std::make_shared<CurrencyInfo>(shopInfo.currencies[i]);
      engine::GameObject* go = place(*item, true);
      auto* card = go->GetComponentInChildren<ConsumableItem>(true);
      if (!card) continue;
      cards_.emplace_back(card);
      if (pictures) card->SetAvatar(pictures->GetShopAvatar(loadingItem, item->id));
      card->Set(item);
      currentUsed = card;
    }
  }
  GridItem::HorizontalGridResize(horizontalGridProp.Get(), std::max(1, pages_));
  ComputePageWidth();
  InstantToFirstPage();
  for (auto& arrow : pageArrows)
    if (arrow) arrow->SetActive(pages_ > 1);
}

int ShopGridItemEvent::GetPageNumber() { return std::max(1, pages_); }

ShopItem* ShopGridItemEvent::GetCard(int id) const {
  if (id < 0 || static_cast<size_t>(id) >= cards_.size()) return nullptr;
  return cards_[static_cast<size_t>(id)].Get();
}

engine::GameObject* ShopGridItemEvent::GetItemObjectById(int id) {
  ShopItem* card = GetCard(id);
  return card ? card->gameObject() : nullptr;
}

int ShopGridItemEvent::PageOf(int id) const {
  return id >= 0 && static_cast<size_t>(id) < pageOfCard_.size() ? pageOfCard_[static_cast<size_t>(id)] : -1;
}

void ShopGridItemEvent::ShowPage(int pageIndex) {
  engine::RectTransform* grid = HorizontalGrid();
  if (!grid) return;
  pageIndex = std::clamp(pageIndex, 0, GetPageNumber() - 1);
  grid->SetAnchoredPosition({-pageWidth * static_cast<float>(pageIndex), grid->anchoredPosition().y});
  page = pageIndex;
  scrollPage = static_cast<float>(pageIndex);
  SetCurrentPage(pageIndex);
}

void ShopGridItemEvent::OnScroll() {
  engine::RectTransform* grid = HorizontalGrid();
  if (!grid || pageWidth <= 0) return;
  const float x = -grid->anchoredPosition().x / pageWidth;
  scrollPage = x;
  if (std::fabs(x - static_cast<float>(page)) > 0.9f) {
    page = static_cast<int>(std::lround(x));
    SetCurrentPage(page);
  }
}

void ShopGridItemEvent::OnEnable() {
  // The marks and the showroom are right again when the screen comes back.
  if (currentUsed && (loadingItem == LoadingItem::Weapon || loadingItem == LoadingItem::Skin)) currentUsed->OnUsed();
  if (currentChosen) currentChosen->OnChosen();
}

void ShopGridItemEvent::VisualLoad(ShopItem* item) {
  if (!item || item == currentChosen.Get()) return;
  Choose(item);
}

bool ShopGridItemEvent::VisualLoadObject(engine::GameObject* item) {
  ShopItem* card = GridItem::GetItem<ShopItem>(item);
  if (!card) return false;
  VisualLoad(card);
  return true;
}

void ShopGridItemEvent::Choose(ShopItem* card) {
  if (!card) return;
  if (ShopItem* old = currentChosen.Get(); old && old != card) old->OnUnchosen();
  currentChosen = card;
  card->OnChosen();
}

void ShopGridItemEvent::DownAction(engine::GameObject* holder) {
  ShopItem* card = GridItem::GetItem<ShopItem>(holder);
  if (card) card->transform()->SetLocalScale({popUpScale, popUpScale, 1});
}

void ShopGridItemEvent::UpAction(engine::GameObject* holder) {
  ShopItem* card = GridItem::GetItem<ShopItem>(holder);
  if (card) card->transform()->SetLocalScale({1, 1, 1});
}

void ShopGridItemEvent::Equip(ShopItem* card) {
  if (!card) return;
  card->OnUsed();
  if (ShopItem* old = currentUsed.Get(); old && old != card) old->OnUnused();
  currentUsed = card;
}

void ShopGridItemEvent::RefreshAll() {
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
  for (engine::GameObject* g = clicked; g; g = g->Parent()) {
    if (g->CompareTag("FirstItem") || g->CompareTag("SecondItem") || g->CompareTag("ThirdItem")) return g->tag();
    if (g == card->gameObject()) break;
  }
  return "FirstItem";
}

}  // namespace

bool ShopGridItemEvent::ClickAction(engine::PointerEventData*, engine::GameObject* clicked) {
  ShopItem* card = GridItem::GetItem<ShopItem>(clicked);
  if (!card || !card->info) return true;
  const std::string part = TappedPart(clicked, card);
  if (part == "FirstItem") {
    VisualLoad(card);
    return true;
  }
  if (part == "SecondItem") {
    const bool consumable = dynamic_cast<ConsumableItem*>(card) != nullptr;
    if (card != currentUsed.Get() || consumable) {
      engine::Log::Info("{}", card->gameObject()->name());
      const bool owned = !consumable && PlayerPersistentData::HasShopItem(card->Type(), card->ID());
      if (owned)
        Equip(card);
      else
        Purchase(card);
    }
    if (card != currentChosen.Get()) Choose(card);
    return true;
  }
  WatchAds(card);
  return true;
}

void ShopGridItemEvent::Purchase(ShopItem* card) {
  Currency currency{};
  if (!ShopItem::PaidIn(card->GetWayToEarn(), currency)) return;
  engine::Ref<ShopGridItemEvent> self(this);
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

void ShopGridItemEvent::WatchAds(ShopItem* card) {
  if (!card || !card->info || card->info->numberOfAds <= 0) return;
  auto* ads = AdPacing::Instance();
  if (!ads) {
    engine::Log::Info("Failed Popup");
    return;
  }
  // The item is kept with the request: an ad that ends after the shop is gone still counts.
  std::shared_ptr<const ShopItemInfo> item = card->info;
  engine::Ref<ShopGridItemEvent> self(this);
  engine::Ref<ShopItem> cardRef(card);
  auto answered = std::make_shared<bool>(false);
  ads->ShowRewardedAd([self, cardRef, item, answered] {
    if (*answered) return;
    *answered = true;
    int process = 0;
    const bool completed = ShopItem::WatchedAd(*item, process);
    ShopItem* c = cardRef.Get();
    if (!c) return;
    c->SetAdsProcess(process);
    if (!completed) return;
    if (auto* equipable = dynamic_cast<EquipableItem*>(c)) {
      equipable->OnRewarded();
      if (self) self->Equip(equipable);
    } else {
      c->Refresh();
    }
    if (self) self->Choose(c);
  });
}

void ShopGridItemEvent::OnEquipableRewarded(LoadingItem type, int itemId) {
  ShopGridItemEvent* grid = type == LoadingItem::Skin ? skinShop.Get() : weaponShop.Get();
  if (!grid) return;
  if (auto* card = dynamic_cast<EquipableItem*>(grid->GetCard(itemId)); card && card != grid->currentUsed.Get())
    card->OnRewarded();
}

void ShopGridItemEvent::ResetForTests() {
  shopInfo = {};
  groups.clear();
  deactivatedWeaponTypeIds.clear();
  loadGroupFunction = nullptr;
  loaded_ = false;
  groupsBuilt_ = false;
}

}  // namespace brawlix
