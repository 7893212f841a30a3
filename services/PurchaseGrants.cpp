/*
 * Turns a product id into what the player receives. The two offers are matched by their fixed ids
 * first, then the shop catalogue's currency cards by their store key. Install hooks Grant and the
 * catalogue's key list into the purchase manager.
 */
#include "services/PurchaseGrants.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"
#include "profile/OfferInfo.h"
#include "profile/PlayerPersistentData.h"
#include "profile/ShopGridItemEvent.h"
#include "services/InAppPurchaseManager.h"
#include "services/PublisherBridge.h"

namespace brawlix {
namespace {

void GrantOffer(bool forSale, void (*clearFlag)(bool), const OfferInfo& offer) {
  // An offer is sold once: a delivery of one already bought is confirmed and gives nothing more.
  if (!forSale) {
    engine::Log::Info("The offer of {} gold was bought already; nothing more is granted", offer.gold);
    return;
  }
  // Lowering the flag makes the next delivery of this offer stop at the test above, so forSale and
  // clearFlag must belong to the same offer.
  clearFlag(false);
  PlayerPersistentData::SetShopItem(LoadingItem::Skin, offer.skin, true, true);
  PlayerPersistentData::SetShopItem(LoadingItem::Weapon, offer.weapon, true, true);
  PlayerPersistentData::Earn(Currency::Gold, offer.gold);
  PublisherBridge::LogEvent(offer.event);
}

// "Bag Of Gems" becomes "buy_bag_of_gems". The cast to unsigned char matters because tolower is
// undefined for negative char values.
std::string CardEventName(const std::string& name) {
  std::string out = "buy_";
  for (char c : name) out += c == ' ' ? '_' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

// The result says whether the id was known, not whether anything was given: an offer already
// bought still returns true.
bool PurchaseGrants::Grant(const std::string& productId) {
  if (productId == InAppPurchaseManager::STARTER_PACK) {
    GrantOffer(PlayerPersistentData::HasStarterPack(), &PlayerPersistentData::SetHasStarterPack, kStarterPack);
    return true;
  }
  if (productId == InAppPurchaseManager::SPECIAL_PACK) {
    GrantOffer(PlayerPersistentData::HasBestOffer(), &PlayerPersistentData::SetHasBestOffer, kBestOffer);
    return true;
  }
  for (const CurrencyInfo& c : ShopGridItemEvent::shopInfo.currencies) {
    if (c.GetIAPKey() != productId) continue;
    if (c.wayToEarn == WayToEarn::Money) {
      PlayerPersistentData::Earn(Currency::Diamond, c.sellAmount);
    } else if (c.wayToEarn == WayToEarn::StandAlone) {
      PlayerPersistentData::SetCanShowAd(0);
    } else {
      // A matching card that is earned some other way is not granted here; leaving the loop leads
      // to the warning and false, with no event logged.
      break;
    }
    PublisherBridge::LogEvent(CardEventName(c.name));
    return true;
  }
  engine::Log::Warning("No grant known for the product '{}'", productId);
  return false;
}

void PurchaseGrants::Install() {
  // What a test or a screen wired already stays.
  if (!InAppPurchaseManager::GetIAPKeys)
    InAppPurchaseManager::GetIAPKeys = [] {
      // The catalogue is loaded when the keys are asked for, not at Install, and only if a loader
      // is set.
      if (!ShopGridItemEvent::IsLoaded() && ShopGridItemEvent::catalogLoader) ShopGridItemEvent::LoadJson();
      return ShopGridItemEvent::GetIAPKeys();
    };
  if (!InAppPurchaseManager::grantProduct) InAppPurchaseManager::grantProduct = &PurchaseGrants::Grant;
}

}  // namespace brawlix
