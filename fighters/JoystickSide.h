#pragma once
// Keeps the on-screen stick from hiding the player's fighter: when the fighter comes under the
// stick's resting place, the stick's touch area and base move to the other lower corner, mirrored.
// Never while a finger holds the stick.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Joystick;
class RectTransform;
}  // namespace engine

namespace brawlix {

class JoystickSide : public engine::Component {
 public:
  // The touch area (anchored to the left part of the screen when built) and the base inside it,
  // whose anchors sit at the same x fraction of the area on either side.
  engine::Ref<engine::RectTransform> area;
  engine::Ref<engine::RectTransform> base;
  engine::Ref<engine::Joystick> joystick;
  // How much larger than the base the fighter must stay clear of, in base radii.
  float clearance = 1.35f;

  bool OnRight() const { return onRight_; }
  // Puts the stick on that side now.
  void Place(bool right);

 protected:
  void Start() override;
  void LateUpdate() override;

 private:
  // Whether the player's head or hip shows within `clearance` of the base at its rest place.
  bool Covers(bool right) const;

  bool onRight_ = false;
  float leftMin_ = 0, leftMax_ = 0, baseX_ = 0;
};

}  // namespace brawlix
