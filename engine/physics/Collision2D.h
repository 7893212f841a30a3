#pragma once
// What a contact callback receives. Everything is seen from the receiving component: `collider` and
// `rigidbody` are the incoming (other) side, `otherCollider` and `otherRigidbody` the receiver's own.
// Normals point from the incoming collider towards the receiver; relative velocities are the incoming
// side's velocity minus the receiver's, so they point along the normal when the two approach.
// Values are captured when the contact begins, before the solver separates the shapes.
#include <array>

#include "engine/core/Math.h"

namespace engine {

class Collider2D;
class GameObject;
class Rigidbody2D;

struct ContactPoint2D {
  Vec2 point;
  Vec2 normal;
  Vec2 relativeVelocity;
  float separation = 0;  // negative when the shapes overlap
  Collider2D* collider = nullptr;
  Collider2D* otherCollider = nullptr;
  Rigidbody2D* rigidbody = nullptr;
  Rigidbody2D* otherRigidbody = nullptr;
};

struct Collision2D {
  Collider2D* collider = nullptr;
  Collider2D* otherCollider = nullptr;
  Rigidbody2D* rigidbody = nullptr;       // null when the incoming collider is static
  Rigidbody2D* otherRigidbody = nullptr;  // null when the receiver is static
  // The incoming body's object, or the incoming collider's when it has no body.
  GameObject* gameObject = nullptr;
  Vec2 relativeVelocity;  // of the bodies' centres
  int contactCount = 0;
  std::array<ContactPoint2D, 2> contacts{};
  const ContactPoint2D& GetContact(int i) const { return contacts[static_cast<size_t>(i)]; }
};

}  // namespace engine
