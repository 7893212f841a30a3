/*
 * Sells the two one-time bundles and shows whether each is still on offer. Both Buy methods pass
 * their flag, product and contents to one helper, which either refreshes the display or starts a
 * purchase with a callback. The callback refreshes the display again and reports the skin and the
 * weapon to the shop.
 */
#include "profile/OfferController.h"

#include <functional>

#include "engine/core/Log.h"
#include "menus/HiddenStuffs.h"
#include "profile/PlayerPersistentData.h"
#include "profile/ShopGridItemEvent.h"
#include "services/InAppPurchaseManager.h"
#include "services/PublisherBridge.h"
#include "services/PurchaseGrants.h"

namespace brawlix {
namespace {

void Buy(OfferController* offers, bool forSale, const std::string& product, PurchaseGrants::Offer offer) {
  // The HasStarterPack and HasBestOffer flags mean "still for sale": true lets the purchase go on,
  // false means the bundle is gone.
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
  // The answer can come after this controller was destroyed, so the callback holds a Ref and tests
  // it. The two shop calls do not need the controller and run either way.
  engine::Ref<OfferController> self(offers);
  publisher->PurchaseIAP(product, std::function<void()>([self, offer] {
                           if (self) self->ShowState();
                           ShopGridItemEvent::OnEquipableRewarded(LoadingItem::Skin, offer.skin);
                           ShopGridItemEvent::OnEquipableRewarded(LoadingItem::Weapon, offer.weapon);
                         }));
}

}  // namespace

void OfferController::ShowState() {
  // Index 0 is chosen while the bundle is for sale, 1 once it is not.
  if (starterPackHider) starterPackHider->SingleShow(PlayerPersistentData::HasStarterPack() ? 0 : 1, true);
  if (bestOfferHider) bestOfferHider->SingleShow(PlayerPersistentData::HasBestOffer() ? 0 : 1, true);
}

void OfferController::BuyStarterPack() {
  Buy(this, PlayerPersistentData::HasStarterPack(), InAppPurchaseManager::STARTER_PACK, PurchaseGrants::kStarterPack);
}

void OfferController::BuyBestOffer() {
  Buy(this, PlayerPersistentData::HasBestOffer(), InAppPurchaseManager::SPECIAL_PACK, PurchaseGrants::kBestOffer);
}

}  // namespace brawlix
