#pragma once
// The first collider a ray or box cast meets. Reads false when nothing was hit.
#include "engine/core/Math.h"

namespace engine {

class Collider2D;
class Rigidbody2D;

struct RaycastHit2D {
  Collider2D* collider = nullptr;
  Rigidbody2D* rigidbody = nullptr;  // the collider's body, null for static colliders
  Vec2 point;                        // on the hit surface
  Vec2 normal;                       // surface normal at the point, facing the caster
  Vec2 centroid;                     // cast origin moved to the hit (the box's centre for box casts)
  float distance = 0;                // along the direction from the origin
  float fraction = 0;                // distance / the cast's length (0 for unbounded casts)
  explicit operator bool() const { return collider != nullptr; }
};

}  // namespace engine
