#pragma once
// On a grid item showing a fighter's portrait: refits the portrait images to their parents'
// height. Bound to the item's events when the screen is authored.
#include "engine/core/Component.h"

namespace brawlix {

class HealthBarGridItemEvent : public engine::Component {
 public:
  // Every image size adapter among the children, then among the parents.
  void StickmanIconAdapter();
};

}  // namespace brawlix
