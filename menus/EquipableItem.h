#pragma once
// A weapon or skin card: locked with its price (gold, diamonds, ads, a level to pass), owned with
// an equip button, or equipped. Choosing it shows it in the showroom.
#include <cstdint>
#include <functional>

#include "engine/core/Math.h"
#include "menus/ShopItem.h"
#include "profile/EquipableInfo.h"

namespace brawlix {

class EquipableItem : public ShopItem {
 public:
  enum class HiddenIndex : int32_t {
    EquipButton = 0,
    BuyButton = 1,
    AdsButton = 2,
    EquippedText = 3,
    PassLevelText = 4,
    Locker = 5,
    Border = 6
  };

  engine::Ref<engine::Image> shadowImg;
  // How hard a shop weapon's template hits (1 as a fist); the content layer, which builds the
  // weapons, installs it. Cards say that number: the fight uses it.
  static inline std::function<float(int weaponId)> weaponHitScale;
  // "Common", "Rare" or "Epic", in the rarity's colour.
  engine::Ref<engine::Text> textRarity;
  // Where a skin stands in the showroom.
  engine::Vec2 skinOffset{0, -175};

  const EquipableInfo* Equipable() const { return dynamic_cast<const EquipableInfo*>(info.get()); }
  void Set(std::shared_ptr<const EquipableInfo> item, bool isOwned);
  void SetComplexAvatar(engine::Image::IconDrawer avatar, engine::Image::IconDrawer shadow, engine::Vec2 posOffset,
                        float rot, float scale, float shadowRot, float shadowScale);

  // Owns and pays (gold or diamonds) in one commit; an owned item is never charged again, and an
  // item of another way (money, ads, a level) is not sold here.
  bool BuyItem() override;
  bool OnPurchasedCompletely() override;
  // Equips: stores the item as the one used and shows it.
  void OnUsed() override;
  void OnUnused() override;
  void OnChosen() override;
  void OnUnchosen() override;
  // Owned from outside the shop (a card prize, the wheel, an offer).
  void OnRewarded();
  void Refresh() override;

 private:
  void ShowOnly(HiddenIndex index);
  void Extra(HiddenIndex index);
  void Hide(HiddenIndex index);
  bool chosen_ = false;
};

}  // namespace brawlix
