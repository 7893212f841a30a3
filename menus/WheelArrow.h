#pragma once
// The pointer at the wheel's rim: each peg the turning wheel carries past it clicks.
#include "engine/core/Component.h"

namespace brawlix {

class WheelArrow : public engine::Component {
 public:
  // Pegs passed since the scene started.
  int ticks = 0;

  void PegPassed();
};

}  // namespace brawlix
