#pragma once
// Taps on the currency pane: a tap on a balance opens the shop's currency tab at the page of
// that currency (0 gold, 1 diamonds).
#include "menus/EventHolder.h"

namespace brawlix {

class CurrencyPaneEvent : public EventHolder {
 public:
  bool ClickAction(engine::PointerEventData* e, engine::GameObject* clicked) override;
};

}  // namespace brawlix
