#pragma once
// Triangles of a filled vector shape plus what its anti-aliased rim needs: for every point an
// outward normal (scaled by the miter length at corners) and the outline edges that get a
// feathered strip. Built once in local units; DrawList::AddMesh maps it to the screen, where the
// rim is widened to a fixed number of pixels whatever the scale.
#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Rect.h"

namespace engine {

class ShapeMesh {
 public:
  std::vector<Vec2> points;
  std::vector<Vec2> normals;   // one per point; zero for points off the outline
  std::vector<int> triangles;  // three point indices each
  std::vector<int> rimEdges;   // pairs of point indices along the outline

  void Clear();
  bool empty() const { return triangles.empty(); }
  // Local bounds of the points.
  Rect Bounds() const;

  // Appenders; each adds one closed shape. Segment counts are for a full turn of an arc.
  void AddCircle(Vec2 center, float radius, int segments);
  void AddEllipse(Vec2 center, Vec2 radii, int segments);
  // A stadium around the segment a-b.
  void AddCapsule(Vec2 a, Vec2 b, float radius, int segments);
  void AddRoundedRect(Rect r, float radius, int segments);
  // Any simple polygon (either winding; concave ones are ear-clipped).
  void AddPolygon(std::span<const Vec2> outline);
  // A stroke of the given width with mitred joins and square-cut ends.
  void AddPolyline(std::span<const Vec2> path, float width, bool closed);

  // Segments for a full circle of that radius in pixels, from a short fixed ladder so that small
  // zoom changes do not re-tessellate.
  static int SegmentsForRadius(float radiusPixels);
  static bool IsConvex(std::span<const Vec2> ring);
  static float SignedArea(std::span<const Vec2> ring);

 private:
  // Adds a counter-clockwise ring: miter normals, rim edges and (convex) a zigzag fill.
  void AddRing(std::span<const Vec2> ring, bool convex);
  std::vector<Vec2> scratch_;
};

}  // namespace engine
