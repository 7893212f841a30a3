#include "menus/ShopTabInfoLoad.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "menus/AnimatedButton.h"
#include "menus/CheckCurrency.h"
#include "menus/ConfirmInfoLoad.h"
#include "menus/HiddenStuffs.h"
#include "menus/ShopGrid.h"
#include "menus/UIScreen.h"
#include "menus/UIScreenEvent.h"
#include "menus/UIScreenManager.h"

namespace brawlix {

namespace {
// The tab row that installed the "Go to shop?" way: only it takes the way down again.
engine::Ref<ShopTabInfoLoad>& Installer() {
  static engine::Ref<ShopTabInfoLoad> installer;
  return installer;
}
}  // namespace

void ShopTabInfoLoad::Awake() {
  engine::Ref<ShopTabInfoLoad> self(this);
  Installer() = self;
  CheckCurrency::openCurrency = [self](Currency currency, bool isHomeBtn) {
    if (self) self->OpenCurrency(static_cast<int>(currency), isHomeBtn);
  };
}

void ShopTabInfoLoad::OnDestroy() {
  // A later scene's shop installs its own; until then "Go to shop?" has nowhere to go.
  if (Installer().Get() == this || !Installer()) CheckCurrency::openCurrency = nullptr;
}

void ShopTabInfoLoad::Load(int tabIndex, bool isHomeBtn) {
  if (tabIndex < 0 || tabIndex >= kShopTabCount) {
    engine::Log::Warning("Something wrong! No shop tab {}", tabIndex);
    return;
  }
  if (tabs) tabs->SingleShow(tabIndex, true);
  if (backBtns) {
    backBtns->SingleShow(isHomeBtn ? 0 : 1, true);
    // The back key presses the one shown.
    if (shop)
      if (engine::GameObject* shown = backBtns->list.size() > 1 ? backBtns->list[isHomeBtn ? 0 : 1].Get() : nullptr)
        shop->backButton = shown->GetComponent<AnimatedButton>();
  }
  if (mainPanels) mainPanels->SingleShow(tabIndex, true);
  if (lastIndex >= 0 && static_cast<size_t>(lastIndex) < textTab.size() && textTab[static_cast<size_t>(lastIndex)])
    textTab[static_cast<size_t>(lastIndex)]->SetColor(originalColor);
  if (static_cast<size_t>(tabIndex) < textTab.size() && textTab[static_cast<size_t>(tabIndex)])
    textTab[static_cast<size_t>(tabIndex)]->SetColor(engine::Color::White());
  lastIndex = tabIndex;
}

bool ShopTabInfoLoad::ClickAction(engine::PointerEventData*, engine::GameObject* clicked) {
  // The tab button is the child of the tab row the tap landed in.
  for (engine::GameObject* g = clicked; g && g->Parent(); g = g->Parent())
    if (g->Parent() == gameObject()) {
      Load(g->transform()->GetSiblingIndex(), true);
      return true;
    }
  return false;
}

void ShopTabInfoLoad::OpenCurrency(int currencyID, bool isHomeBtn) {
  Load(ShopTab::Currency, isHomeBtn);
  UIScreenManager* screens = UIScreenManager::Instance();
  UIScreen* top = screens ? screens->GetCurrent() : nullptr;
  if (shop && top != shop.Get()) {
    // Over the screen it was asked from, with the confirmation pop-up still above everything.
    shop->transform()->SetAsLastSibling();
    UIScreen* popUp = confirmPopUp.Get();
    if (!popUp)
      if (ConfirmInfoLoad* confirm = ConfirmInfoLoad::Instance()) popUp = confirm->confirmPopUp.Get();
    if (popUp && popUp->transform()->parent() == shop->transform()->parent()) popUp->transform()->SetAsLastSibling();
    engine::Scene* active = engine::SceneManager::GetActiveScene();
    UIScreenEvent* events = UIScreenEvent::Instance();
    if (events && active && active->name() == "Menu")
      events->OnOpenClick(shop.Get());
    else
      shop->gameObject()->SetActive(true);
  }
  if (currencyTabEvent) currencyTabEvent->ShowPage(currencyID);
}

}  // namespace brawlix
