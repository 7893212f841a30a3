#pragma once
// A weapon worn on the wrist: heavy on hand and arm, it keeps a steady angle to the body and
// lags smoothly behind the arm's swing.
#include "engine/core/Object.h"
#include "fighters/WeaponHandling.h"

namespace brawlix {

class Wristing : public WeaponHandling {
 public:
  engine::Ref<BodyPart> arm;
  engine::Ref<BodyPart> body;
  // Resting angle in degrees relative to the body.
  float balancedPoint = 0;
  // Angular velocity kept by the smoothing between frames.
  float angularVelocity = 0;
  // Smoothing time in seconds at time scale 1.
  float smoothScale = 0.12f;
  // The arm's last angle relative to the body.
  float currentAngle = 0;

  static constexpr float kHandMass = 2.5f;
  static constexpr float kArmMass = 4.0f;

  void OnInit() override;
  void OnBeforeDestroyed() override { SetEnabled(false); }

 protected:
  void LateUpdate() override;
};

}  // namespace brawlix
