#pragma once
// The vector shape a SpriteRenderer draws, in local units around the object's origin.
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class ShapeMesh;

enum class CapsuleDirection { Vertical, Horizontal };

struct Shape {
  enum class Kind { Circle, Capsule, RoundedBox, Polygon, Polyline };
  Kind kind = Kind::Circle;
  float radius = 0.5f;  // circle radius; corner radius of a rounded box
  Vec2 size{1, 1};      // full width and height of a capsule or rounded box
  CapsuleDirection direction = CapsuleDirection::Vertical;
  std::vector<Vec2> points;  // polygon outline or polyline path
  float width = 0.1f;        // polyline stroke width
  bool closed = false;       // polyline loops back to its first point
  Vec2 offset;               // shifts the whole shape

  static Shape Circle(float radius);
  static Shape Capsule(Vec2 size, CapsuleDirection direction = CapsuleDirection::Vertical);
  static Shape RoundedBox(Vec2 size, float cornerRadius);
  static Shape Box(Vec2 size) { return RoundedBox(size, 0); }
  static Shape Polygon(std::vector<Vec2> outline);
  static Shape Polyline(std::vector<Vec2> path, float width, bool closed = false);
  Shape WithOffset(Vec2 o) const {
    Shape s = *this;
    s.offset = o;
    return s;
  }

  // Radius of the shape's curves (what sets how finely they are cut); 0 for straight shapes.
  float ArcRadius() const;
  void Tessellate(ShapeMesh& mesh, int segments) const;
  bool operator==(const Shape&) const = default;
};

}  // namespace engine
