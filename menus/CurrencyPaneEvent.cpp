#include "menus/CurrencyPaneEvent.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "menus/ShopTabInfoLoad.h"
#include "menus/UIScreenManager.h"

namespace brawlix {

bool CurrencyPaneEvent::ClickAction(engine::PointerEventData*, engine::GameObject* clicked) {
  // The balance box is the pane's child the tap landed in; its place is the currency.
  int currency = -1;
  for (engine::GameObject* g = clicked; g && g->Parent(); g = g->Parent())
    if (g->Parent() == gameObject()) {
      currency = g->transform()->GetSiblingIndex();
      break;
    }
  if (currency < 0) return false;
  UIScreenManager* screens = UIScreenManager::Instance();
  const int depth = screens ? screens->screenDepth() : 0;
  engine::Log::Info("Screen depth: {}", depth);
  ShopTabInfoLoad* shop = ShopTabInfoLoad::Instance();
  if (!shop) return false;
  shop->OpenCurrency(currency, depth < 2);
  return true;
}

}  // namespace brawlix
