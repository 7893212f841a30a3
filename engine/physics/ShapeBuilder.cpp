/*
 * Turns circles, boxes, capsules and polygons given in local coordinates into Box2D shapes,
 * collected in pieces_. Points pass through the transform handed to the constructor; boxes and
 * polygons end in AddConvex, while circles and capsules fill their piece directly. A piece also
 * carries its area, its centre and its inertia about the frame origin, all at density 1. Input too
 * small or degenerate for Box2D is skipped with a warning.
 */
#include "engine/physics/ShapeBuilder.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Positive when o, a, b turn left; the sign tests below rely on outlines being counter-clockwise.
float Cross(b2Vec2 o, b2Vec2 a, b2Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

float SignedArea(const std::vector<b2Vec2>& p) {
  float s = 0;
  for (size_t i = 0, n = p.size(); i < n; ++i) {
    const b2Vec2& u = p[i];
    const b2Vec2& v = p[(i + 1) % n];
    s += u.x * v.y - v.x * u.y;
  }
  return 0.5f * s;
}

bool IsConvex(const std::vector<b2Vec2>& p) {
  // The small tolerance lets points on a straight edge pass despite rounding.
  for (size_t i = 0, n = p.size(); i < n; ++i)
    if (Cross(p[i], p[(i + 1) % n], p[(i + 2) % n]) < -1e-7f) return false;
  return true;
}

// The border counts as inside, so a vertex touching the candidate ear also blocks it.
bool InTriangle(b2Vec2 p, b2Vec2 a, b2Vec2 b, b2Vec2 c) {
  return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

// Ear clipping of a simple ccw polygon into triangles (indices into p).
bool Triangulate(const std::vector<b2Vec2>& p, std::vector<int>& tris) {
  std::vector<int> idx(p.size());
  for (size_t i = 0; i < idx.size(); ++i) idx[i] = static_cast<int>(i);
  // Each pass cuts one corner, so n points give n - 2 triangles: 5 points lose two ears and the
  // remaining three make the third.
  while (idx.size() > 3) {
    bool cut = false;
    size_t m = idx.size();
    for (size_t i = 0; i < m && !cut; ++i) {
      int ia = idx[(i + m - 1) % m], ib = idx[i], ic = idx[(i + 1) % m];
      if (Cross(p[ia], p[ib], p[ic]) <= 1e-9f) continue;  // reflex or flat corner
      bool blocked = false;
      for (int j : idx)
        if (j != ia && j != ib && j != ic && InTriangle(p[j], p[ia], p[ib], p[ic])) {
          blocked = true;
          break;
        }
      if (blocked) continue;
      tris.insert(tris.end(), {ia, ib, ic});
      idx.erase(idx.begin() + static_cast<long>(i));
      cut = true;
    }
    if (!cut) return false;  // self-intersecting or degenerate outline
  }
  tris.insert(tris.end(), {idx[0], idx[1], idx[2]});
  return true;
}

}  // namespace

ShapeBuilder::ShapeBuilder(const float rel[6], const std::string& owner) : owner_(owner) {
  std::copy(rel, rel + 6, rel_);
}

float ShapeBuilder::MaxScale() const {
  // The column lengths are the scales of the local x and y axes. A radius takes the larger one, as
  // a Box2D circle cannot become an ellipse.
  float sx = std::sqrt(rel_[0] * rel_[0] + rel_[2] * rel_[2]);
  float sy = std::sqrt(rel_[1] * rel_[1] + rel_[3] * rel_[3]);
  return std::max(sx, sy);
}

// At most a tenth of the radius, so r - core stays positive in AddCapsule.
float ShapeBuilder::CapsuleCore(float radius) { return std::min(1e-4f, 0.1f * radius); }

void ShapeBuilder::Skip(const char* why) const { Log::Warning("Collider2D on '{}': {}, shape skipped", owner_, why); }

void ShapeBuilder::AddCircle(Vec2 center, float radius) {
  float r = std::abs(radius) * MaxScale();
  if (r < b2_linearSlop * 0.5f) {
    Skip("circle radius too small");
    return;
  }
  Piece piece;
  piece.isCircle = true;
  Vec2 c = Map(center);
  piece.circle.m_p.Set(c.x, c.y);
  piece.circle.m_radius = r;
  b2MassData md;
  piece.circle.ComputeMass(&md, 1.0f);
  piece.area = md.mass;
  piece.center = md.center;
  piece.inertia = md.I;
  pieces_.push_back(piece);
}

void ShapeBuilder::AddBox(Vec2 center, Vec2 size, float edgeRadius) {
  Vec2 h = {std::abs(size.x) * 0.5f, std::abs(size.y) * 0.5f};
  b2Vec2 pts[4];
  const Vec2 corners[4] = {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};
  for (int i = 0; i < 4; ++i) {
    Vec2 p = Map(center + corners[i]);
    pts[i].Set(p.x, p.y);
  }
  std::vector<b2Vec2> v(pts, pts + 4);
  // A mirroring transform turns the corners clockwise, and AddConvex refuses a negative area.
  if (SignedArea(v) < 0) std::reverse(v.begin(), v.end());
  float r = edgeRadius > 0 ? edgeRadius * MaxScale() : b2_polygonRadius;
  if (AddConvex(v.data(), 4, r) && edgeRadius > 0) rounded_ = true;
}

void ShapeBuilder::AddCapsule(Vec2 center, Vec2 size, bool vertical) {
  Vec2 axisLocal = vertical ? Vec2{0, 1} : Vec2{1, 0};
  Vec2 sideLocal = vertical ? Vec2{1, 0} : Vec2{0, 1};
  float halfLength = 0.5f * std::abs(vertical ? size.y : size.x);
  float halfWidth = 0.5f * std::abs(vertical ? size.x : size.y);
  Vec2 axis = MapVector(axisLocal);
  float axisScale = axis.Magnitude();
  float sideScale = MapVector(sideLocal).Magnitude();
  float r = halfWidth * sideScale;
  float h = halfLength * axisScale;
  // No straight part is left. AddCircle multiplies by MaxScale, so the scaled radius is divided by
  // it first.
  if (h - r <= 1e-4f || axisScale < 1e-6f) {
    AddCircle(center, std::max(r, h) / std::max(MaxScale(), 1e-6f));
    return;
  }
  if (r < b2_linearSlop * 0.5f) {
    Skip("capsule too thin");
    return;
  }
  // A thin box rounded by the radius: Box2D 2.4 has no capsule, and a rounded polygon is one fixture
  // whose contacts, distances and casts treat the radius exactly.
  float core = CapsuleCore(r);
  Vec2 c = Map(center);
  // The box below is long along its own y, so a vertical axis must give angle 0.
  float angle = std::atan2(axis.y, axis.x) - 0.5f * kPi;
  Piece piece;
  // For an unscaled vertical capsule of size (1, 3), r = 0.5, h = 1.5 and core = 0.0001: the box
  // reaches 1.0001 up and the radius of 0.4999 completes 1.5, while sideways 0.0001 + 0.4999 gives
  // 0.5.
  piece.polygon.SetAsBox(core, h - r + core, b2Vec2(c.x, c.y), angle);
  piece.polygon.m_radius = r - core;
  // Mass of the true capsule: a box and two half discs (parallel axis theorem for each half).
  float length = 2 * (h - r);
  float rr = r * r;
  float circleArea = kPi * rr, boxArea = 2 * r * length;
  // lc is the distance from a half disc's flat side to its centroid, hl from the capsule's centre
  // to that flat side.
  float lc = 4 * r / (3 * kPi), hl = 0.5f * length;
  float inertiaCenter = circleArea * (0.5f * rr + hl * hl + 2 * hl * lc) + boxArea * (4 * rr + length * length) / 12;
  piece.area = circleArea + boxArea;
  piece.center.Set(c.x, c.y);
  // Shifted from the capsule's centre to the frame origin, to match what ComputeMass returns for
  // the other shapes.
  piece.inertia = inertiaCenter + piece.area * (c.x * c.x + c.y * c.y);
  pieces_.push_back(piece);
  rounded_ = true;
}

void ShapeBuilder::AddPolygon(const std::vector<Vec2>& points, Vec2 offset) {
  if (points.size() < 3) {
    Skip("polygon needs 3 points");
    return;
  }
  std::vector<b2Vec2> v;
  v.reserve(points.size());
  for (Vec2 p : points) {
    // The offset is added before mapping, so it scales and turns with the points.
    Vec2 q = Map(p + offset);
    v.emplace_back(q.x, q.y);
  }
  float area = SignedArea(v);
  if (std::abs(area) < b2_linearSlop * b2_linearSlop) {
    Skip("polygon has no area");
    return;
  }
  if (area < 0) std::reverse(v.begin(), v.end());
  const int maxN = b2_maxPolygonVertices;
  if (IsConvex(v)) {
    if (static_cast<int>(v.size()) <= maxN) {
      AddConvex(v.data(), static_cast<int>(v.size()), b2_polygonRadius);
      return;
    }
    // Fan of convex pieces sharing the first point.
    for (size_t start = 1; start + 1 < v.size(); start += maxN - 2) {
      b2Vec2 piece[b2_maxPolygonVertices];
      int n = 0;
      piece[n++] = v[0];
      for (size_t i = start; i < v.size() && n < maxN; ++i) piece[n++] = v[i];
      if (n >= 3) AddConvex(piece, n, b2_polygonRadius);
    }
    return;
  }
  std::vector<int> tris;
  if (!Triangulate(v, tris)) Skip("polygon outline crosses itself; only part of it is used");
  // After a failure tris still holds the triangles cut so far.
  for (size_t i = 0; i + 2 < tris.size(); i += 3) {
    b2Vec2 t[3] = {v[static_cast<size_t>(tris[i])], v[static_cast<size_t>(tris[i + 1])],
                   v[static_cast<size_t>(tris[i + 2])]};
    AddConvex(t, 3, b2_polygonRadius);
  }
}

bool ShapeBuilder::AddConvex(const b2Vec2* pts, int n, float radius) {
  // Box2D welds points closer than half the linear slop and asserts on what is left; check first.
  const float weld = 0.5f * b2_linearSlop;
  for (int i = 0; i < n; ++i)
    for (int j = i + 1; j < n; ++j)
      if (b2DistanceSquared(pts[i], pts[j]) < weld * weld) {
        Skip("polygon points too close together");
        return false;
      }
  std::vector<b2Vec2> v(pts, pts + n);
  if (SignedArea(v) < b2_linearSlop * b2_linearSlop) {
    Skip("shape too small");
    return false;
  }
  Piece piece;
  piece.polygon.Set(pts, n);
  piece.polygon.m_radius = radius;
  b2MassData md;
  // ComputeMass ignores the polygon's radius, so a rounded rim adds no area.
  piece.polygon.ComputeMass(&md, 1.0f);
  piece.area = md.mass;
  piece.center = md.center;
  piece.inertia = md.I;
  pieces_.push_back(piece);
  return true;
}

}  // namespace engine
