/*
 * Describes a capsule to Collider2D: setters store the value as given and request a rebuild, which
 * calls BuildShapes.
 */
#include "engine/physics/CapsuleCollider2D.h"

#include "engine/physics/ShapeBuilder.h"

namespace engine {

void CapsuleCollider2D::SetSize(Vec2 s) {
  size_ = s;
  ShapeChanged();
}

void CapsuleCollider2D::SetDirection(CapsuleDirection2D d) {
  direction_ = d;
  ShapeChanged();
}

void CapsuleCollider2D::BuildShapes(ShapeBuilder& b) const {
  // Horizontal passes false.
  b.AddCapsule(offset(), size_, direction_ == CapsuleDirection2D::Vertical);
}

}  // namespace engine
