/*
 * Describes a box to Collider2D: setters store a value and call ShapeChanged, and a rebuild calls
 * BuildShapes.
 */
#include "engine/physics/BoxCollider2D.h"

#include <algorithm>

#include "engine/physics/ShapeBuilder.h"

namespace engine {

void BoxCollider2D::SetSize(Vec2 s) {
  size_ = s;
  ShapeChanged();
}

void BoxCollider2D::SetEdgeRadius(float r) {
  // A negative radius becomes 0.
  edgeRadius_ = std::max(r, 0.0f);
  ShapeChanged();
}

void BoxCollider2D::BuildShapes(ShapeBuilder& b) const { b.AddBox(offset(), size_, edgeRadius_); }

}  // namespace engine
