#pragma once
// Staggers skeletal animations of a screen: each time it is shown, its animation holds still for
// a random 0.25 to 1 s of game time before it runs, so a row of items does not move in lockstep.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class SkeletonAnimation;
}

namespace brawlix {

class DelayAppear : public engine::Component {
 public:
  engine::Ref<engine::SkeletonAnimation> spine;

  static constexpr float kMinDelay = 0.25f;
  static constexpr float kMaxDelay = 1.0f;

 protected:
  void OnEnable() override;

 private:
  engine::Routine Appear(float delay);
};

}  // namespace brawlix
