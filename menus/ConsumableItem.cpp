/*
 * Fills a shop card for a power-up or currency pack and carries out its purchase. Set writes the
 * labels, follows the power-up count and ends in Refresh, which picks the visible parts. BuyItem
 * takes one of two paths: gold and diamond prices are spent and granted through
 * OnPurchasedCompletely inside one transaction, while Money goes to the publisher, whose callback
 * only updates the card.
 */
#include "menus/ConsumableItem.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Text.h"
#include "foundation/AudioController.h"
#include "foundation/PowerUp.h"
#include "menus/HiddenStuffs.h"
#include "profile/CurrencyInfo.h"
#include "profile/PlayerPersistentData.h"
#include "services/PublisherBridge.h"

namespace brawlix {
namespace {

// Guards the casts from item id to PowerUp: ids from 0 up to and including RandomWeapon pass. A
// power-up item with another id shows no count and is refused when it would be granted.
bool IsPowerUp(const ShopItemInfo& item) {
  return item.type == LoadingItem::PowerUp && item.id >= 0 && item.id <= static_cast<int>(PowerUp::RandomWeapon);
}

}  // namespace

void ConsumableItem::Set(std::shared_ptr<const ConsumableInfo> item) {
  ShopItem::Set(item);
  if (!item) return;
  if (textDescription) textDescription->SetText(item->description);
  const bool powerUp = IsPowerUp(*item);
  if (sellAmount) {
    sellAmount->SetText(fmt::format("x{}", item->sellAmount));
    // The label's parent is switched, so the box around the number goes away with it.
    if (engine::Transform* panel = sellAmount->transform()->parent()) panel->gameObject()->SetActive(powerUp);
  }
  if (remaining) remaining->gameObject()->SetActive(powerUp);
  if (powerUp) {
    const auto which = static_cast<PowerUp>(item->id);
    SetRemaining(PlayerPersistentData::GetPowerUpAmount(which));
    // The count can change after this card is gone, so the handler goes through a Ref and does
    // nothing once that is empty.
    engine::Ref<ConsumableItem> self(this);
    if (PlayerPersistentData::Service())
      PlayerPersistentData::OnPowerUpAmountChanged(which, engine::Delegate<void(int)>([self](int amount) {
                                                     if (self) self->SetRemaining(amount);
                                                   }),
                                                   this);
  }
  // The line follows how the pack is paid for: with a sellAmount of 500, a pack priced in diamonds
  // reads "+500 gold" and one sold for money "+500 diamonds".
  if (textStats) {
    if (powerUp)
      textStats->SetText(std::to_string(item->sellAmount) + " in a pack");
    else if (item->wayToEarn == WayToEarn::Diamond)
      textStats->SetText(fmt::format("+{} gold", item->sellAmount));
    else if (item->wayToEarn == WayToEarn::Money)
      textStats->SetText(fmt::format("+{} diamonds", item->sellAmount));
    else
      textStats->SetText("");
  }
  Refresh();
}

// Applies only to a one-time StandAlone currency pack, and is read from CanShowAd() being 0, not
// from a flag on the card. Other packs can be bought again.
bool ConsumableItem::SoldOut() const {
  const auto* pack = dynamic_cast<const CurrencyInfo*>(info.get());
  return pack && pack->buyOneTime && pack->wayToEarn == WayToEarn::StandAlone && PublisherBridge::CanShowAd() == 0;
}

void ConsumableItem::Refresh() {
  if (!info || !hider) return;
  const bool border = chosen_;
  if (SoldOut()) {
    hider->SingleShow(static_cast<int>(HiddenIndex::Purchased), true);
    if (adsOption) adsOption->SetActive(false);
  } else {
    hider->SingleShow(static_cast<int>(HiddenIndex::BuyButton), true);
    // Added beside the buy button already shown, for packs that can also be earned by ads.
    if (info->numberOfAds > 0) hider->SimpleShow(hider->list[static_cast<size_t>(HiddenIndex::AdsButton)].Get());
    CheckAdsOption();
  }
  // The border goes on last, since the SingleShow above picks one part alone and a chosen card
  // would otherwise lose its mark on a refresh.
  if (border) hider->SimpleShow(hider->list[static_cast<size_t>(HiddenIndex::Border)].Get());
}

void ConsumableItem::SetRemaining(int amount) {
  if (remaining) remaining->SetText("Remaining: " + std::to_string(amount));
}

std::string ConsumableItem::IAPKey() const {
  const auto* pack = dynamic_cast<const CurrencyInfo*>(info.get());
  return pack ? pack->GetIAPKey() : std::string();
}

bool ConsumableItem::BuyItem() {
  const ConsumableInfo* pack = Consumable();
  if (!pack) return false;
  Currency currency{};
  // PaidIn fills currency for a way of earning that has a price; for the others nothing may be
  // spent, so the purchase stops here.
  if (!PaidIn(pack->wayToEarn, currency)) {
    engine::Log::Warning("Something wrong! '{}' has no price to pay", pack->name);
    return false;
  }
  if (currency == Currency::Money) {
    // The store path takes currency packs only, and a one-time pack that is already sold out is
    // not asked for again.
    if (pack->type != LoadingItem::Currency || SoldOut()) return false;
    PublisherBridge* publisher = PublisherBridge::Instance();
    if (!publisher) {
      engine::Log::Info("BuyProductID FAIL. Not initialized.");
      return false;
    }
    // The store grants the pack by its product id once it is paid; this only shows it.
    engine::Ref<ConsumableItem> self(this);
    publisher->PurchaseIAP(IAPKey(), std::function<void()>([self] {
                             if (self) self->OnStorePurchaseShown();
                           }));
    // True says only that the store was asked; the payment itself may not have happened yet.
    return true;
  }
  // Opened before the spend so that price and goods are saved together. A refused grant below
  // returns without reaching Commit.
  engine::Prefs::Transaction purchase;
  // A diamond-priced power-up pack costs diamonds, a gold-priced one gold.
  if (!PlayerPersistentData::Spend(currency, static_cast<int>(pack->price))) {
    engine::Log::Info("Not enough {} for '{}'", currency == Currency::Gold ? "gold" : "diamonds", pack->name);
    return false;
  }
  if (!OnPurchasedCompletely()) return false;
  if (!purchase.Commit()) {
    engine::Log::Error("The purchase of '{}' could not be saved; nothing was charged", pack->name);
    return false;
  }
  return true;
}

// BuyItem calls this after the price is spent and before the commit, so returning false is how a
// pack that cannot be granted stops the purchase.
bool ConsumableItem::OnPurchasedCompletely() {
  const ConsumableInfo* pack = Consumable();
  if (!pack) return false;
  if (pack->type == LoadingItem::PowerUp) {
    if (!IsPowerUp(*pack)) {
      engine::Log::Warning("Something wrong! No power-up {} to grant", pack->id);
      return false;
    }
    PlayerPersistentData::ChangePowerUpAmount(static_cast<PowerUp>(pack->id), pack->sellAmount);
    return true;
  }
  // Diamonds buy gold: a currency pack priced in diamonds pays its sellAmount out as gold.
  if (pack->wayToEarn == WayToEarn::Diamond) {
    PlayerPersistentData::Earn(Currency::Gold, pack->sellAmount);
    return true;
  }
  return Grant(*pack);
}

void ConsumableItem::OnStorePurchaseShown() {
  if (GetWayToEarn() == WayToEarn::StandAlone)
    if (auto* audio = AudioController::Instance()) audio->CardOpen();
  // Run for every pack, because a one-time pack may now count as sold out and must change to its
  // purchased face.
  Refresh();
}

void ConsumableItem::OnChosen() {
  chosen_ = true;
  if (hider) hider->SimpleShow(hider->list[static_cast<size_t>(HiddenIndex::Border)].Get());
}

void ConsumableItem::OnUnchosen() {
  chosen_ = false;
  // Border is entry 2, so a list with fewer than three entries has nothing to hide.
  if (hider && hider->list.size() > static_cast<size_t>(HiddenIndex::Border) &&
      hider->list[static_cast<size_t>(HiddenIndex::Border)])
    hider->list[static_cast<size_t>(HiddenIndex::Border)]->SetActive(false);
}

}  // namespace brawlix
