/*
 * Keeps a polygon outline, calls ShapeChanged when it is replaced and hands it to ShapeBuilder.
 */
#include "engine/physics/PolygonCollider2D.h"

#include "engine/physics/ShapeBuilder.h"

namespace engine {

void PolygonCollider2D::SetPoints(std::vector<Vec2> points) {
  points_ = std::move(points);
  ShapeChanged();
}

void PolygonCollider2D::BuildShapes(ShapeBuilder& b) const { b.AddPolygon(points_, offset()); }

}  // namespace engine
