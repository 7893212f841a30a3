#pragma once
// The gold-and-diamond counter of the menu. The screen on top decides where it sits (or that it
// hides) and whether the banner advertisement shows. The shop's currency tab behind a tap on a
// balance comes with the shop.
#include <array>
#include <map>
#include <set>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "foundation/Hiderton.h"
#include "menus/Menu_ScreenName.h"

namespace engine {
class GameObject;
class RectTransform;
class Text;
}  // namespace engine

namespace brawlix {

// Indexes of panes and texts (Currency's Gold 0, Diamond 1).
enum class PaneCurrency : int { Gold = 0, Diamond = 1 };

class CurrencyPane : public Hiderton<CurrencyPane> {
 public:
  std::array<engine::Ref<engine::GameObject>, 2> panes;
  std::array<engine::Ref<engine::Text>, 2> texts;
  engine::Ref<engine::RectTransform> paneRect;
  std::map<Menu_ScreenName, engine::Vec2> anchorMap;
  std::set<Menu_ScreenName> bannerScreenSet;

  CurrencyPane();
  // The label shows amount, or the stored balance for -1.
  void StaticSet(PaneCurrency currency, int amount);
  void Relocate(Menu_ScreenName currentScene);
  void T_BannerAds(Menu_ScreenName currentScene);
  bool Available(PaneCurrency currency) const;
  engine::Text* GetTextPane(PaneCurrency currency) const;

 protected:
  void Start() override;
};

}  // namespace brawlix
