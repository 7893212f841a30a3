/*
 * Turns one wheel prize into a slot's look: its type picks the parts the hider shows, the amount
 * text and the name. The caption is built last because it reads back the amount label set just
 * before. Absent parts, labels and icons are skipped.
 */
#include "menus/WheelItem.h"

#include <fmt/format.h>

#include "engine/ui/Text.h"
#include "menus/HiddenStuffs.h"
#include "profile/PlayerPersistentData.h"
#include "profile/ShopGridItemEvent.h"
#include "profile/WheelPrizes.h"

namespace brawlix {

namespace {

void SetText(const engine::Ref<engine::Text>& label, const std::string& text) {
  if (label) label->SetText(text);
}

}  // namespace

void WheelItem::Show(const WheelPrize& prize) {
  HiddenStuffs* parts = hider.Get();
  auto part = [&](HiddenIndex i, bool extra = false) {
    if (!parts) return;
    if (extra)
      parts->ExtraShow(static_cast<int>(i));
    else
      parts->SingleShow(static_cast<int>(i), false);
  };
  std::string name;
  switch (prize.type) {
    case PrizeType::Gold:
      part(HiddenIndex::Coin);
      // For gold, itemId only picks the mark of an alternative prize: 2 gives CoinPlusPlus, any
      // other value CoinPlus.
      if (prize.alternative) part(prize.itemId == 2 ? HiddenIndex::CoinPlusPlus : HiddenIndex::CoinPlus, true);
      SetText(amountTxt, fmt::format("+{}", prize.amount));
      break;
    case PrizeType::Gem:
      part(HiddenIndex::Gem);
      SetText(amountTxt, fmt::format("+{}", prize.amount));
      break;
    case PrizeType::Item: {
      part(HiddenIndex::PowerUp);
      // Ids outside 0 to 3 fall back to power-up 0, which bounds both the icon index and the
      // PowerUp cast.
      const int p = prize.itemId >= 0 && prize.itemId < 4 ? prize.itemId : 0;
      if (mainSpine && powerUpIcons[static_cast<size_t>(p)]) mainSpine->SetIcon(powerUpIcons[static_cast<size_t>(p)]);
      name = PlayerPersistentData::PowerUpKey(static_cast<PowerUp>(p));
      SetText(amountTxt, fmt::format("+{}", prize.amount));
      break;
    }
    case PrizeType::Skin:
    case PrizeType::Weapon: {
      const bool weapon = prize.type == PrizeType::Weapon;
      part(weapon ? HiddenIndex::Weapon : HiddenIndex::Skin);
      const EquipableInfo* info =
          weapon ? static_cast<const EquipableInfo*>(ShopGridItemEvent::GetWeaponInfo(prize.itemId))
                 : ShopGridItemEvent::GetSkinInfo(prize.itemId);
      // An id without a catalogue entry still gets a name, such as "Weapon 7".
      name = info ? info->name : std::string(weapon ? "Weapon " : "Skin ") + std::to_string(prize.itemId);
      SetText(amountTxt, "x1");
      break;
    }
  }
  SetText(nameTxt, name);
  // Equipables put the name first, as in "Weapon 7 x1"; the rest put the amount first, and gold or
  // gems, having no name, give just "+50".
  caption_ = (prize.IsEquipable() ? name + " " + (amountTxt ? amountTxt->text() : std::string())
                                  : (amountTxt ? amountTxt->text() : std::string()) + (name.empty() ? "" : " " + name));
}

}  // namespace brawlix
