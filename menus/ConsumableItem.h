#pragma once
// A power-up pack or a currency pack: bought again and again (the ad-free pack once), for gold,
// diamonds or in the store, or earned by ads.
#include <cstdint>
#include <string>

#include "menus/ShopItem.h"
#include "profile/ConsumableInfo.h"

namespace brawlix {

class ConsumableItem : public ShopItem {
 public:
  enum class HiddenIndex : int32_t { BuyButton = 0, AdsButton = 1, Border = 2, Purchased = 3 };

  engine::Ref<engine::Text> textDescription;
  // The pack size; its panel shows for power-ups only.
  engine::Ref<engine::Text> sellAmount;
  engine::Ref<engine::Text> remaining;

  const ConsumableInfo* Consumable() const { return dynamic_cast<const ConsumableInfo*>(info.get()); }
  void Set(std::shared_ptr<const ConsumableInfo> item);
  void SetRemaining(int amount);
  // The store product of a pack sold for money ("" for the others).
  std::string IAPKey() const;

  // Gold and diamond prices are paid and granted here in one commit; a store product is asked of
  // the store, and granted by its product id when the store says it was paid, never here.
  bool BuyItem() override;
  bool OnPurchasedCompletely() override;
  void OnUsed() override {}
  void OnUnused() override {}
  void OnChosen() override;
  void OnUnchosen() override;
  void Refresh() override;
  // The store's success, for the card's own show (the grant is already stored).
  void OnStorePurchaseShown();

 private:
  bool SoldOut() const;
  bool chosen_ = false;
};

}  // namespace brawlix
