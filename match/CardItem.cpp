/*
 * Shows a prize on a card: OnShowed stores it and drives two HiddenStuffs, one indexed by
 * HiddenIndex and one by prize type. SetVisualPrizeAmount can run again later to show the doubled
 * amount. Each widget reference is tested before use, so an unset one is skipped.
 */
#include "match/CardItem.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "menus/HiddenStuffs.h"

namespace brawlix {

void CardItem::OnShowed(const PrizeVisualInfo& shown, bool isOpen) {
  if (selfImg) selfImg->SetRaycastTarget(false);
  info = shown;
  showing_ = true;
  picked_ = isOpen;
  SetVisualPrizeAmount(false);
  SingleShow(HiddenIndex::OpenedCard);
  if (!isOpen) {
    if (mask) {
      mask->gameObject()->SetActive(true);
      mask->SetAlpha(0.6f);
    }
  } else if (info.type != PrizeType::Skin && info.type != PrizeType::Weapon) {
    ExtraShow(HiddenIndex::X2Button);
  }
  engine::Log::Info("{} {}", static_cast<int>(info.type), info.spineName);
  if (spineHider) spineHider->SingleShow(static_cast<int>(info.type), false);
}

void CardItem::SetVisualPrizeAmount(bool isX2) {
  if (!textAmount) return;
  // An empty sign marks a prize without a count. With "+" and an amount of 50 the label reads
  // "+50", or "+100" when doubled.
  if (info.amountSign.empty())
    textAmount->SetText("Unlock");
  else
    textAmount->SetText(info.amountSign + std::to_string(isX2 ? 2 * info.amount : info.amount));
}

void CardItem::OnClickDisable() {
  if (openBtn) openBtn->SetRaycastTarget(false);
}

void CardItem::SingleShow(HiddenIndex index) {
  if (hider) hider->SingleShow(static_cast<int>(index), false);
}

void CardItem::ExtraShow(HiddenIndex index) {
  if (hider) hider->ExtraShow(static_cast<int>(index));
}

void CardItem::SingleHide(HiddenIndex index) {
  if (hider) hider->SingleHide(static_cast<int>(index));
}

}  // namespace brawlix
