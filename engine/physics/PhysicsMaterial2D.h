#pragma once
// Friction and bounciness, shared by pointer between colliders and bodies. Fixtures copy the values
// when they are built or when the material is assigned: after editing a shared material, assign it
// again to apply the new values.

namespace engine {

struct PhysicsMaterial2D {
  float friction = 0.4f;
  float bounciness = 0.0f;
};

}  // namespace engine
