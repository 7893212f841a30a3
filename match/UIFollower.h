#pragma once
// Keeps a screen element over a moving target (a fighter's head), with smoothing, and turns it
// upside down while the head hangs upside down so it stays clear of the body.
//
// With `onScreen` the follower is a UI element of an overlay canvas: it smooths the target's
// world position as a world-space bar would, and is placed at that point's screen projection
// through the main camera. Without it, it moves in the world itself.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "match/TargetType.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace brawlix {

class UIFollower : public engine::Component {
 public:
  using Action = void (UIFollower::*)();

  TargetType targetType = TargetType::Enemy;
  // The visible part, shown while a target is followed.
  engine::Ref<engine::GameObject> targetDisplay;
  // The per-frame behaviour: Follow or Wait.
  Action action = &UIFollower::Wait;
  // The followed head.
  engine::Ref<engine::Transform> target;
  engine::Vec2 velo{};
  // Smoothing time, seconds.
  float scale = 0.08f;
  // 1 while turned upside down.
  int32_t flipped = 0;
  // The target's last rotation, degrees 0 to 360.
  float lastRotation = 0;
  bool onScreen = false;

  // The head counts as upside down from 125 to 235 degrees, both included.
  static constexpr float kFlipFrom = 125;
  static constexpr float kFlipTo = 235;

  void Follow();
  void Wait();
  bool IsFollowing() const { return action == &UIFollower::Follow; }
  virtual void OnInvisible() {}

 protected:
  void LateUpdate() override;

 private:
  engine::Vec2 FollowedPosition() const;
  void Place(engine::Vec2 world);

  // Smoothed world point of an on-screen follower.
  engine::Vec2 worldPoint_{};
  bool placed_ = false;
};

}  // namespace brawlix
