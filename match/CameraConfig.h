#pragma once

namespace brawlix {

// Tuning of Cameraman2, the plain follower of the player.
struct CameraConfig {
  // Smoothing time of the follow, seconds of game time.
  float smoothScale = 0.25f;
  // Top speed of the follow, units per second.
  float maxSpeed = 30;
};

}  // namespace brawlix
