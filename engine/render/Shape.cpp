/*
 * Describes a vector shape as plain data and turns it into triangles on demand. The factories set
 * only the fields their kind uses and leave the rest at defaults. Tessellate then picks the
 * matching ShapeMesh appender and applies the offset, so one mesh can collect several shapes.
 */
#include "engine/render/Shape.h"

#include <algorithm>

#include "engine/render/ShapeMesh.h"

namespace engine {

Shape Shape::Circle(float radius) {
  Shape s;
  s.kind = Kind::Circle;
  s.radius = radius;
  return s;
}

Shape Shape::Capsule(Vec2 size, CapsuleDirection direction) {
  Shape s;
  s.kind = Kind::Capsule;
  s.size = size;
  s.direction = direction;
  return s;
}

Shape Shape::RoundedBox(Vec2 size, float cornerRadius) {
  Shape s;
  s.kind = Kind::RoundedBox;
  s.size = size;
  s.radius = cornerRadius;
  return s;
}

Shape Shape::Polygon(std::vector<Vec2> outline) {
  Shape s;
  s.kind = Kind::Polygon;
  s.points = std::move(outline);
  return s;
}

Shape Shape::Polyline(std::vector<Vec2> path, float width, bool closed) {
  Shape s;
  s.kind = Kind::Polyline;
  s.points = std::move(path);
  s.width = width;
  s.closed = closed;
  return s;
}

float Shape::ArcRadius() const {
  switch (kind) {
    case Kind::Circle:
      return radius;
    case Kind::Capsule:
      return (direction == CapsuleDirection::Vertical ? size.x : size.y) * 0.5f;
    case Kind::RoundedBox:
      // The same limit AddRoundedRect applies, so the result is the radius really drawn.
      return std::min(radius, std::min(size.x, size.y) * 0.5f);
    default:
      return 0;
  }
}

void Shape::Tessellate(ShapeMesh& mesh, int segments) const {
  switch (kind) {
    case Kind::Circle:
      mesh.AddCircle(offset, radius, segments);
      break;
    case Kind::Capsule: {
      bool vertical = direction == CapsuleDirection::Vertical;
      float r = (vertical ? size.x : size.y) * 0.5f;
      // A vertical capsule of size (1, 3) has r 0.5 and half 1, so its arc centres lie 1 above and
      // below the offset. If the length is no more than the thickness, half is 0 and AddCapsule
      // draws a circle.
      float half = std::max(0.0f, (vertical ? size.y : size.x) * 0.5f - r);
      Vec2 axis = vertical ? Vec2{0, half} : Vec2{half, 0};
      mesh.AddCapsule(offset - axis, offset + axis, r, segments);
      break;
    }
    case Kind::RoundedBox:
      mesh.AddRoundedRect({offset.x - size.x * 0.5f, offset.y - size.y * 0.5f, size.x, size.y}, radius, segments);
      break;
    case Kind::Polygon:
    case Kind::Polyline: {
      // Shifts a copy, so the stored points stay free of the offset.
      std::vector<Vec2> pts = points;
      for (Vec2& p : pts) p += offset;
      if (kind == Kind::Polygon)
        mesh.AddPolygon(pts);
      else
        mesh.AddPolyline(pts, width, closed);
      break;
    }
  }
}

}  // namespace engine
