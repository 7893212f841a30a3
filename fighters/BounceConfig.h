#pragma once
#include <cstdint>

namespace brawlix {

// How the ground throws a fighter back up: one push on the touching limb, then decaying pushes
// on the head over bouncingTime frames.
struct BounceConfig {
  float massScale = 60;
  float deltaStep = 2;
  float playerScale = 1;
  float enemyScale = 1;
  float decreaseRate = 30;
  int32_t bouncingTime = 6;
  float veloMultipleScale = 1.2f;
};

}  // namespace brawlix
