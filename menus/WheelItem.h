#pragma once
// One slot's picture on the lucky wheel: a power-up, a skin, a weapon, gold (plain, plus or plus
// plus) or diamonds, with its amount.
#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"

namespace engine {
class Text;
}

namespace brawlix {

class HiddenStuffs;
struct WheelPrize;

class WheelItem : public engine::Component {
 public:
  enum class HiddenIndex { Skin = 0, Weapon = 1, Coin = 2, CoinPlus = 3, CoinPlusPlus = 4, Gem = 5, PowerUp = 6 };
  engine::Ref<HiddenStuffs> hider;
  engine::Ref<engine::Image> mainSpine;
  engine::Ref<engine::Text> amountTxt;
  engine::Ref<engine::Text> nameTxt;
  // The power-ups' pictures, indexed by PowerUp.
  std::array<engine::Image::IconDrawer, 4> powerUpIcons;

  void Show(const WheelPrize& prize);
  // What the slot shows now, e.g. "+2 Heal", "Knife x1", "+100" (for tests and the dump).
  const std::string& Caption() const { return caption_; }

 private:
  std::string caption_;
};

}  // namespace brawlix
