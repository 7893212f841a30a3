/*
 * Sells the two bundles and shows which are still on sale. Both buy methods go through Buy, which
 * turns away a spent offer, hands the rest to the store and redraws when the purchase callback
 * runs. The profile flags read here are true while a bundle is still for sale, so true picks part
 * 0 and opens the way to the store.
 */
#include "menus/OfferController.h"

#include <functional>

#include "engine/core/Log.h"
#include "menus/HiddenStuffs.h"
#include "menus/ShopGrid.h"
#include "profile/OfferInfo.h"
#include "profile/PlayerPersistentData.h"
#include "services/PublisherBridge.h"

namespace brawlix {
namespace {

void Buy(OfferController* offers, bool forSale, const OfferInfo& offer) {
  const std::string product = offer.productId;
  if (!forSale) {
    engine::Log::Info("The offer '{}' was bought already", product);
    offers->ShowState();
    return;
  }
  PublisherBridge* publisher = PublisherBridge::Instance();
  if (!publisher) {
    engine::Log::Info("BuyProductID FAIL. Not initialized.");
    return;
  }
  engine::Ref<OfferController> self(offers);
  const OfferInfo shown = offer;
  // The controller may be gone when the store answers, so only the redraw depends on it; the
  // reward cards show either way.
  publisher->PurchaseIAP(product, std::function<void()>([self, shown] {
                           if (self) self->ShowState();
                           ShopGrid::OnEquipableRewarded(LoadingItem::Skin, shown.skin);
                           ShopGrid::OnEquipableRewarded(LoadingItem::Weapon, shown.weapon);
                         }));
}

}  // namespace

void OfferController::ShowState() {
  if (starterPackHider) starterPackHider->SingleShow(PlayerPersistentData::HasStarterPack() ? 0 : 1, true);
  if (bestOfferHider) bestOfferHider->SingleShow(PlayerPersistentData::HasBestOffer() ? 0 : 1, true);
}

void OfferController::BuyStarterPack() { Buy(this, PlayerPersistentData::HasStarterPack(), kStarterPack); }

void OfferController::BuyBestOffer() { Buy(this, PlayerPersistentData::HasBestOffer(), kBestOffer); }

}  // namespace brawlix
