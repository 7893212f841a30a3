#pragma once
// A page arrow: shown while there is a page on its side, and a tap moves the grid that way.
#include "engine/core/Object.h"
#include "menus/PageChangedReceiver.h"
#include "profile/HorizontalDirection.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

namespace brawlix {

class UIArrow : public PageChangedReceiver {
 public:
  HorizontalDirection direction = HorizontalDirection::Right;
  engine::Ref<engine::GameObject> targetDisplay;
  engine::Ref<engine::Image> eventImg;

  void ChangePage();
  void OnPageChanged(PageChangedMessage m) override;
};

}  // namespace brawlix
