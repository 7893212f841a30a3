#pragma once
// Tuning shared by every fighter of a kind (the player's, the enemies').

namespace brawlix {

struct StickmanBaseStats {
  // Force per physics step on the head at full input.
  float speed = 720;
  // Multiplier of speed for the force on the hip.
  float scale = 0.5f;

  float Speed() const { return speed; }
  void SetSpeed(float v) { speed = v; }
};

}  // namespace brawlix
