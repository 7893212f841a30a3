#pragma once
// The gold-and-diamond counter of the menu. The profile counts its labels when a balance changes;
// the screen on top decides where it sits (or that it hides) and whether the banner shows.
#include <array>
#include <map>
#include <set>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "foundation/Hiderton.h"
#include "menus/MenuScreenName.h"
#include "profile/Currency.h"

namespace engine {
class RectTransform;
class Text;
}  // namespace engine

namespace brawlix {

class CurrencyPane : public Hiderton<CurrencyPane> {
 public:
  // Indexed by Currency (Gold, Diamond).
  std::array<engine::Ref<engine::GameObject>, 2> panes;
  std::array<engine::Ref<engine::Text>, 2> texts;
  engine::Ref<engine::RectTransform> paneRect;
  // Where the pane is anchored on each screen that shows it.
  std::map<MenuScreenName, engine::Vec2> anchorMap;
  // Screens that show the banner advertisement.
  std::set<MenuScreenName> bannerScreenSet;

  CurrencyPane();
  // The label shows amount, or the stored balance when amount is -1.
  void StaticSet(Currency currency, int amount);
  // The currency's box is shown.
  bool Available(Currency currency) const;
  engine::Text* GetTextPane(Currency currency) const;
  // Places the pane for the screen, or hides it where the screen shows none.
  void Relocate(MenuScreenName currentScene);
  // The banner shows on the screens of bannerScreenSet and hides elsewhere.
  bool ShowsBanner(MenuScreenName currentScene) const;

 protected:
  void Start() override;
};

}  // namespace brawlix
