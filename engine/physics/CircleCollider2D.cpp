/*
 * Describes a circle to Collider2D, whose rebuild calls BuildShapes after a radius change.
 */
#include "engine/physics/CircleCollider2D.h"

#include <algorithm>

#include "engine/physics/ShapeBuilder.h"

namespace engine {

void CircleCollider2D::SetRadius(float r) {
  // A negative radius becomes 0.
  radius_ = std::max(r, 0.0f);
  ShapeChanged();
}

void CircleCollider2D::BuildShapes(ShapeBuilder& b) const { b.AddCircle(offset(), radius_); }

}  // namespace engine
