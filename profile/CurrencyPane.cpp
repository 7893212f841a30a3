#include "profile/CurrencyPane.h"

#include <string>

#include "engine/ui/Text.h"
#include "profile/PlayerPersistentData.h"

namespace brawlix {

namespace {
bool IsShownKind(Currency c) { return c == Currency::Gold || c == Currency::Diamond; }
}  // namespace

void CurrencyPane::Start() {
  StaticSet(Currency::Gold, -1);
  StaticSet(Currency::Diamond, -1);
}

void CurrencyPane::StaticSet(Currency currency, int amount) {
  engine::Text* label = GetTextPane(currency);
  if (!label) return;
  label->SetText(std::to_string(amount == -1 ? PlayerPersistentData::GetCurrency(currency) : amount));
}

bool CurrencyPane::Available(Currency currency) const {
  if (!IsShownKind(currency)) return false;
  const auto& pane = panes[static_cast<size_t>(currency)];
  return pane && pane->activeInHierarchy();
}

engine::Text* CurrencyPane::GetTextPane(Currency currency) const {
  return IsShownKind(currency) ? texts[static_cast<size_t>(currency)].Get() : nullptr;
}

}  // namespace brawlix
