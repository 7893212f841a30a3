/*
 * Fills a shop card's name, price, picture and ads count from its item info, and writes to the
 * profile what an item gives. The card methods skip widgets that are null, so a card may lack some
 * of them. The granting functions work from the item info alone: WatchedAd counts one ad and, at
 * the last one, calls Grant inside its own open transaction, so the count and the item are stored
 * together.
 */
#include "menus/ShopItem.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include <fmt/core.h>

#include "engine/core/Log.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Text.h"
#include "foundation/PowerUp.h"
#include "profile/ConsumableInfo.h"
#include "profile/PlayerPersistentData.h"
#include "profile/PriceAdapter.h"
#include "services/PublisherBridge.h"

namespace brawlix {
namespace {

std::string Lower(const std::string& s, bool dropBlanks) {
  std::string out;
  for (char c : s) {
    if (c == ' ' && dropBlanks) continue;
    // tolower is undefined for negative values, which a plain char can hold for non-ASCII bytes,
    // hence the cast.
    out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return out;
}

// A fraction as a signed percentage, whole where it is one (0.333 shows +33.3).
std::string Percent(float fraction) {
  // Three significant digits also hide float noise: 0.1f times 100 is slightly above 10 and prints
  // as +10. A negative number brings its own minus.
  return fmt::format("{}{:.3g}", fraction > 0 ? "+" : "", static_cast<double>(fraction) * 100.0);
}

}  // namespace

void ShopItem::Set(std::shared_ptr<const ShopItemInfo> item) {
  info = std::move(item);
  // With a null item the card drops its info, so ID() gives -1, but the old texts stay.
  if (!info) return;
  if (textName) textName->SetText(info->name);
  if (price) price->Set(info->wayToEarn, info->price);
}

void ShopItem::SetAvatar(engine::Image::IconDrawer picture) {
  if (!avatarImg) return;
  avatarImg->gameObject()->SetActive(static_cast<bool>(picture));
  if (picture) avatarImg->SetIcon(std::move(picture));
}

void ShopItem::CheckAdsOption() {
  if (!adsOption) return;
  if (!info || info->numberOfAds <= 0) {
    adsOption->SetActive(false);
    return;
  }
  adsOption->SetActive(true);
  SetAdsProcess(PlayerPersistentData::GetShopItemAdsProcess(info->type, info->id));
}

void ShopItem::SetAdsProcess(int process) {
  if (adsAmountTxt && info) adsAmountTxt->SetText(std::to_string(process) + "/" + std::to_string(info->numberOfAds));
}

bool ShopItem::PaidIn(WayToEarn way, Currency& currency) {
  switch (way) {
    case WayToEarn::Gold:
      currency = Currency::Gold;
      return true;
    case WayToEarn::Diamond:
      currency = Currency::Diamond;
      return true;
    case WayToEarn::Money:
    case WayToEarn::StandAlone:
      currency = Currency::Money;
      return true;
    default:
      return false;
  }
}

std::string ShopItem::UnlockEventName(const ShopItemInfo& item) {
  // Blanks go only from the item's name: "Fire Axe" ends the event name as "fireaxe".
  return "watch_unlock_" + Lower(LoadingItemName(item.type), false) + "_" + Lower(item.name, true);
}

bool ShopItem::Grant(const ShopItemInfo& item) {
  engine::Prefs::Transaction grant;
  const auto* pack = dynamic_cast<const ConsumableInfo*>(&item);
  switch (item.type) {
    case LoadingItem::Weapon:
    case LoadingItem::Skin:
      PlayerPersistentData::SetShopItem(item.type, item.id, true, true);
      PlayerPersistentData::SetUsedItem(item.type, item.id);
      break;
    case LoadingItem::PowerUp:
      // The id becomes a PowerUp by a plain cast, so it must lie within the enum first. Returning
      // here skips the commit.
      if (item.id < 0 || item.id > static_cast<int>(PowerUp::RandomWeapon) || !pack) {
        engine::Log::Warning("Something wrong! No power-up {} to grant", item.id);
        return false;
      }
      PlayerPersistentData::ChangePowerUpAmount(static_cast<PowerUp>(item.id), pack->sellAmount);
      break;
    case LoadingItem::Currency:
      // A currency pack gives its currency, whatever its id: gold for a diamond pack, diamonds
      // for a store pack, no more ads for the ad-free pack.
      if (!pack) return false;
      if (item.wayToEarn == WayToEarn::Diamond) {
        PlayerPersistentData::Earn(Currency::Gold, pack->sellAmount);
      } else if (item.wayToEarn == WayToEarn::Money) {
        PlayerPersistentData::Earn(Currency::Diamond, pack->sellAmount);
      } else if (item.wayToEarn == WayToEarn::StandAlone) {
        PlayerPersistentData::SetCanShowAd(0);
      } else {
        engine::Log::Warning("Something wrong! The pack '{}' gives no currency", item.name);
        return false;
      }
      break;
  }
  return grant.Commit();
}

bool ShopItem::WatchedAd(const ShopItemInfo& item, int& process) {
  engine::Prefs::Transaction watched;
  bool completed = false;
  PlayerPersistentData::AddShopItemAdsProcess(item.type, item.id, item.numberOfAds, process, completed);
  // A failed grant leaves before the commit, so the last ad is not counted without its item.
  if (completed && !Grant(item)) return false;
  if (!watched.Commit()) {
    engine::Log::Error("The ad watched for '{}' could not be saved", item.name);
    // The caller shows this count, so it is read back from the profile instead of keeping the
    // unsaved one.
    process = PlayerPersistentData::GetShopItemAdsProcess(item.type, item.id);
    return false;
  }
  // Logged for each ad that was saved, not just the one that completes the item.
  PublisherBridge::LogEvent(UnlockEventName(item));
  // False here also means that more ads are needed, so it does not by itself signal a failure.
  return completed;
}

std::string ShopItem::BonusText(float damageScaleUp, float healthScaleUp) {
  std::string s;
  if (damageScaleUp != 0) s += Percent(damageScaleUp) + "% damage";
  // The comma depends on the damage part: 0.1 and 0.15 give "+10% damage, +15% health", 0 and 0.15
  // just "+15% health".
  if (healthScaleUp != 0) s += (s.empty() ? "" : ", ") + Percent(healthScaleUp) + "% health";
  return s;
}

}  // namespace brawlix
