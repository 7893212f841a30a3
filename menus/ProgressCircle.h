#pragma once
// A radial fill that runs from empty to full (or full to empty) over whole seconds of game time,
// one step per physics step, so it stands still while the game is paused.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class Image;
}

namespace brawlix {

enum class From : int32_t { Zero = 0, One = 1 };

class ProgressCircle : public engine::Component {
 public:
  engine::Ref<engine::Image> progress;
  From from = From::Zero;
  int totalTime = 1;

  void Reset(int totalTime);
  engine::Routine Running();
};

}  // namespace brawlix
