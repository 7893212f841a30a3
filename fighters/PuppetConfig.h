#pragma once

namespace brawlix {

// Lift pulse tuning: the force grows with the square of the time and restarts every timeStep.
struct PuppetConfig {
  float timeStep = 0.5f;
  float forceScale = 400;
};

}  // namespace brawlix
