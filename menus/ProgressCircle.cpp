#include "menus/ProgressCircle.h"

#include <limits>

#include "engine/core/Time.h"
#include "engine/ui/Image.h"

namespace brawlix {

void ProgressCircle::Reset(int t) {
  totalTime = t;
  StartRoutine(Running());
}

engine::Routine ProgressCircle::Running() {
  // totalTime 0 makes the first step infinite: the fill is set once and the routine ends.
  auto step = [this] {
    return totalTime > 0 ? engine::Time::fixedDeltaTime() / static_cast<float>(totalTime)
                         : std::numeric_limits<float>::infinity();
  };
  if (from == From::Zero) {
    float p = 0;
    while (p < 1) {
      if (progress) progress->SetFillAmount(p);
      p += step();
      co_await engine::NextPhysicsStep();
    }
  } else {
    float p = 1;
    while (p > 0) {
      if (progress) progress->SetFillAmount(p);
      p -= step();
      co_await engine::NextPhysicsStep();
    }
  }
}

}  // namespace brawlix
