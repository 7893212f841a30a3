#pragma once

namespace brawlix {

// Slow-motion tuning shared by every player fighter (assets/Resources/Tuning/SlowmotionConfig.json).
struct SlowmotionConfig {
  // Time scale while an enemy object is inside one of the player's detector zones.
  float slowMaxScale = 0.4f;
  // Exponent of the recovery step; 1 makes each frame raise the scale by the same factor.
  float deltaMultipleScale = 1;
  // Gain of the recovery step; divided by the square root of the player's speed at slow start.
  float recoveryGain = 40;
};

}  // namespace brawlix
