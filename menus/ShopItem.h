#pragma once
// A card of the shop: name, picture, price, what the item does, the ads progress "n/N" and the
// switchable parts of its state. What a purchase or an ad gives is written to the profile here,
// each grant in one store commit; the grid decides when (after the confirmation, after the ad).
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "menus/GridItem.h"
#include "profile/Currency.h"
#include "profile/LoadingItem.h"
#include "profile/ShopItemInfo.h"
#include "profile/WayToEarn.h"

namespace engine {
class Text;
}

namespace brawlix {

class HiddenStuffs;
class PriceAdapter;

class ShopItem : public GridItem {
 public:
  engine::Ref<engine::Text> textName;
  engine::Ref<PriceAdapter> price;
  // The card's switchable parts, indexed by the card kind's HiddenIndex.
  engine::Ref<HiddenStuffs> hider;
  engine::Ref<engine::Image> avatarImg;
  engine::Ref<engine::GameObject> adsOption;
  engine::Ref<engine::Text> adsAmountTxt;
  // What the item does, in numbers ("+10% health", "+15% damage, both hands").
  engine::Ref<engine::Text> textStats;
  std::shared_ptr<const ShopItemInfo> info;

  void Set(std::shared_ptr<const ShopItemInfo> item);
  void SetAvatar(engine::Image::IconDrawer picture);
  void CheckAdsOption();
  void SetAdsProcess(int process);

  // Data steps, each in one commit; false when nothing was granted or paid (and nothing changed).
  // Buy pays and grants; OnPurchasedCompletely grants without paying.
  virtual bool BuyItem() = 0;
  void Buy() override { BuyItem(); }
  virtual bool OnPurchasedCompletely() = 0;
  // Looks.
  virtual void OnChosen() = 0;
  virtual void OnUnchosen() = 0;
  virtual void OnUsed() = 0;
  virtual void OnUnused() = 0;
  // Shows the state the profile holds now (after a grant from outside, or a failed commit).
  virtual void Refresh() = 0;

  LoadingItem Type() const { return info ? info->type : LoadingItem::Weapon; }
  int ID() const { return info ? info->id : -1; }
  float Price() const { return info ? info->price : 0; }
  WayToEarn GetWayToEarn() const { return info ? info->wayToEarn : WayToEarn::Available; }
  // The currency a priced way pays in (Money for store purchases); false for the other ways.
  static bool PaidIn(WayToEarn way, Currency& currency);

  // One more rewarded ad watched towards the item, on the profile alone (the card may be gone by
  // the time the ad ends). At the last one the item is granted in the same commit as the reset
  // of its count; true then. `process` gets the new count.
  static bool WatchedAd(const ShopItemInfo& item, int& process);
  // Grants what the item gives without payment (the ad path), in one commit.
  static bool Grant(const ShopItemInfo& item);
  // "+10% damage", "+10% health", joined; empty without bonuses.
  static std::string BonusText(float damageScaleUp, float healthScaleUp);

 protected:
  // The watch_unlock_ analytics event of this item.
  static std::string UnlockEventName(const ShopItemInfo& item);
};

}  // namespace brawlix
