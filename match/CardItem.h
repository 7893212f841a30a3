#pragma once
// One card of the win screen's draw: face down with its open button, then face up with its prize,
// dimmed when it was not the one picked, with a x2 button on a picked currency or power-up.
#include <cstdint>

#include "engine/core/Object.h"
#include "match/PrizeVisualInfo.h"
#include "menus/GridItem.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace brawlix {

class HiddenStuffs;

class CardItem : public GridItem {
 public:
  enum class HiddenIndex : int32_t { OpenButton = 0, X2Button = 1, OpenedCard = 2 };

  engine::Ref<engine::Image> selfImg;
  engine::Ref<HiddenStuffs> hider;
  engine::Ref<engine::Text> textAmount;
  engine::Ref<engine::Image> mask;
  engine::Ref<engine::Image> openBtn;
  // By PrizeType; entry 4 shows a weapon.
  engine::Ref<HiddenStuffs> spineHider;
  PrizeVisualInfo info;

  void OnShowed(const PrizeVisualInfo& info, bool isOpen);
  void SetVisualPrizeAmount(bool isX2);
  void OnClickDisable();
  void Buy() override {}

  void SingleShow(HiddenIndex index);
  void ExtraShow(HiddenIndex index);
  void SingleHide(HiddenIndex index);

  bool IsShowingPrize() const { return showing_; }
  bool IsPicked() const { return picked_; }

 private:
  bool showing_ = false;
  bool picked_ = false;
};

}  // namespace brawlix
