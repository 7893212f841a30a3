#pragma once
// The shop screen's tabs: which tab shows, which back button (home, or back to the screen the
// shop was opened from), and the way into the currency tab that every "Go to shop?" takes.
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "foundation/Hiderton.h"
#include "menus/EventHolder.h"
#include "profile/Currency.h"
#include "profile/ShopTab.h"

namespace engine {
class Text;
}

namespace brawlix {

class HiddenStuffs;
class ShopGrid;
class UIScreen;

class ShopTabInfoLoad : public EventHolder {
 public:
  // Highlight of each tab button, the four tab panels, the two back buttons (0 home, 1 back).
  engine::Ref<HiddenStuffs> tabs;
  engine::Ref<HiddenStuffs> mainPanels;
  engine::Ref<HiddenStuffs> backBtns;
  std::vector<engine::Ref<engine::Text>> textTab;
  int lastIndex = -1;
  // Caption colour of an unselected tab.
  engine::Color originalColor = engine::Color::White();
  engine::Ref<UIScreen> shop;
  engine::Ref<ShopGrid> currencyTabEvent;
  engine::Ref<UIScreen> confirmPopUp;

  // The panel registered with the carrier's hidden panels (null when there is none).
  static ShopTabInfoLoad* Instance() { return Hiderton<ShopTabInfoLoad>::Instance(); }

  void Load(int tabIndex, bool isHomeBtn = true);
  void Load(ShopTab tab, bool isHomeBtn = true) { Load(static_cast<int>(tab), isHomeBtn); }
  // A tab button: the button's place among its siblings.
  bool ClickAction(engine::PointerEventData* e, engine::GameObject* clicked) override;
  // The currency tab at the page of that currency (0 gold, 1 diamonds), opening the shop when
  // another screen is on top.
  void OpenCurrency(int currencyID, bool isHomeBtn = true);
  // The tab shown now.
  int CurrentTab() const { return lastIndex; }

 protected:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace brawlix
