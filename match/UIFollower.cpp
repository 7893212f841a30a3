/*
 * Moves a transform smoothly after a target as a two-state machine: action points at Follow while
 * there is a target and at Wait once it is lost, and LateUpdate runs whichever is set. Smoothing
 * works on world positions; an on-screen follower keeps its own in worldPoint_, because its
 * transform holds screen coordinates.
 */
#include "match/UIFollower.h"

#include "engine/core/GameObject.h"
#include "engine/core/SmoothDamp.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "fighters/Player.h"

namespace brawlix {

void UIFollower::LateUpdate() {
  if (action) (this->*action)();
}

engine::Vec2 UIFollower::FollowedPosition() const {
  if (onScreen && placed_) return worldPoint_;
  return transform()->position().xy();
}

void UIFollower::Place(engine::Vec2 world) {
  if (!onScreen) {
    transform()->SetPosition({world.x, world.y, 0});
    return;
  }
  worldPoint_ = world;
  placed_ = true;
  // Without a main camera the world point still advances and only the drawn position stays put.
  if (engine::Camera* cam = engine::Camera::main()) {
    engine::Vec3 s = cam->WorldToScreenPoint({world.x, world.y, 0});
    transform()->SetPosition({s.x, s.y, 0});
  }
}

void UIFollower::Follow() {
  engine::Transform* t = target.Get();
  if (!t) {
    OnInvisible();
    if (targetDisplay) targetDisplay->SetActive(false);
    action = &UIFollower::Wait;
    return;
  }
  float r = engine::math::WrapAngle(t->rotationZ());
  lastRotation = r;
  bool upsideDown = r >= kFlipFrom && r <= kFlipTo;
  // flipped remembers the last turn made, so the rotation is written only when the target enters
  // or leaves the range.
  if (upsideDown && flipped == 0) {
    transform()->SetRotationZ(-180);
    flipped = 1;
  } else if (!upsideDown && flipped == 1) {
    transform()->SetRotationZ(0);
    flipped = 0;
  }
  engine::Vec2 goal = t->position().xy();
  // An on-screen follower that never followed starts on its target rather than at the origin.
  engine::Vec2 from = onScreen && !placed_ ? goal : FollowedPosition();
  engine::Vec2 next =
      engine::SmoothDamp(from, goal, velo, scale * engine::Time::timeScale(), engine::Time::deltaTime());
  Place(next);
}

void UIFollower::Wait() {
  // The player's head is looked up on each waiting frame, so a new fighter is picked up; for
  // another target type, target must be set elsewhere.
  if (targetType == TargetType::Player) {
    Player* p = Player::instance.Get();
    if (p && p->head) target = p->head->transform();
  }
  if (!target) return;
  if (targetDisplay) targetDisplay->SetActive(true);
  action = &UIFollower::Follow;
  // Placed in the same frame it is shown, never drawn where it waited.
  Follow();
}

}  // namespace brawlix
