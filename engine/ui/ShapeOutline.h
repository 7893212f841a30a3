#pragma once
// Outlines of the UI's vector shapes and the cuts a fill makes of them, as point rings in local
// units (counter-clockwise, y up). Images build their meshes from these.
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Rect.h"

namespace engine {

class ShapeOutline {
 public:
  // segments: for a full turn of the corner arcs.
  static void RoundedRect(Rect r, float radius, int segments, std::vector<Vec2>& out);
  static void Ellipse(Rect r, int segments, std::vector<Vec2>& out);
  static void Box(Rect r, std::vector<Vec2>& out);
  // The part of a convex ring (containing centre) between two angles: centre, then the boundary
  // from startDeg counter-clockwise over sweepDeg degrees. A full turn gives the ring itself.
  static void Sector(const std::vector<Vec2>& ring, Vec2 centre, float startDeg, float sweepDeg, std::vector<Vec2>& out);
  // Keeps the part of a convex ring on the side of the line through p that normal points to.
  static void ClipConvex(std::vector<Vec2>& ring, Vec2 p, Vec2 normal);
};

}  // namespace engine
