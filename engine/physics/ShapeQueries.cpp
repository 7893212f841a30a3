/*
 * Answers point, circle, ray and sweep queries against one fixture by measuring the distance to
 * the shape's solid core and comparing it with the radius QueryRadius allows. Contains and
 * OverlapsCircle stop at that comparison; Ray first uses it to detect a start inside, then solves
 * for the entry point in the body's frame. Cast stays in world space and steps a convex proxy
 * forward with b2Distance. Shapes other than circles and polygons count as a miss, and the output
 * arguments have meaning only on Hit.
 */
#include "engine/physics/ShapeQueries.h"

#include <cmath>
#include <limits>

namespace engine {
namespace {

// Squared distance from p to the polygon's solid (0 inside), all in the shape's frame.
float PolygonDistanceSq(const b2PolygonShape& poly, b2Vec2 p) {
  // A convex polygon holds p only if p is on the inner side of each edge, so one positive distance
  // along an outward normal rules it out.
  bool inside = true;
  for (int i = 0; i < poly.m_count; ++i)
    if (b2Dot(poly.m_normals[i], p - poly.m_vertices[i]) > 0) inside = false;
  if (inside) return 0;
  float best = std::numeric_limits<float>::max();
  for (int i = 0; i < poly.m_count; ++i) {
    b2Vec2 a = poly.m_vertices[i];
    b2Vec2 b = poly.m_vertices[(i + 1) % poly.m_count];
    b2Vec2 e = b - a;
    float len2 = b2Dot(e, e);
    // The clamp keeps q on the edge instead of its endless line: for a = (0,0), b = (4,0), p =
    // (6,1), s drops from 1.5 to 1, q is (4,0) and the squared distance 5. A zero-length edge
    // counts as its start point.
    float s = len2 > 0 ? b2Clamp(b2Dot(p - a, e) / len2, 0.0f, 1.0f) : 0.0f;
    b2Vec2 q = a + s * e;
    best = b2Min(best, b2DistanceSquared(p, q));
  }
  return best;
}

// Ray from o (outside) along unit d against a circle; t >= 0 of the entry point.
bool RayCircle(b2Vec2 c, float r, b2Vec2 o, b2Vec2 d, float maxT, float& t, b2Vec2& n) {
  b2Vec2 s = o - c;
  // Distance along the ray to the point nearest the centre, which needs d to be unit length.
  // Negative means the centre lies behind, so a ray from outside only moves away.
  float along = -b2Dot(s, d);
  if (along < 0) return false;
  float perp = b2Cross(s, d);
  float h2 = r * r - perp * perp;
  if (h2 < 0) return false;
  // Steps back half a chord from the nearest point to the entry. With c = (5,0), r = 2, o = (0,0),
  // d = (1,0), along is 5, the half chord 2, t 3 and the normal (-1,0).
  float tt = along - std::sqrt(h2);
  if (tt < 0) tt = 0;
  if (tt > maxT) return false;
  t = tt;
  n = s + tt * d;
  n.Normalize();
  return true;
}

}  // namespace

float ShapeQueries::QueryRadius(const b2Fixture* f, bool rounded) {
  const b2Shape* s = f->GetShape();
  if (s->GetType() == b2Shape::e_circle) return s->m_radius;
  // A plain polygon's m_radius holds Box2D's skin, so the flag is needed to tell it from real
  // rounding.
  return rounded ? s->m_radius : 0.0f;
}

bool ShapeQueries::Contains(const b2Fixture* f, bool rounded, b2Vec2 worldPoint) {
  // The body transform is rigid, so distances and radii need no conversion.
  b2Vec2 p = b2MulT(f->GetBody()->GetTransform(), worldPoint);
  const b2Shape* s = f->GetShape();
  if (s->GetType() == b2Shape::e_circle) {
    auto* c = static_cast<const b2CircleShape*>(s);
    return b2DistanceSquared(p, c->m_p) <= c->m_radius * c->m_radius;
  }
  if (s->GetType() != b2Shape::e_polygon) return false;
  float r = QueryRadius(f, rounded);
  return PolygonDistanceSq(*static_cast<const b2PolygonShape*>(s), p) <= r * r;
}

bool ShapeQueries::OverlapsCircle(const b2Fixture* f, bool rounded, b2Vec2 center, float radius) {
  b2Vec2 p = b2MulT(f->GetBody()->GetTransform(), center);
  const b2Shape* s = f->GetShape();
  // Growing the target by the circle's radius reduces the overlap to a point test; touching
  // counts.
  float r = QueryRadius(f, rounded) + radius;
  if (s->GetType() == b2Shape::e_circle)
    return b2DistanceSquared(p, static_cast<const b2CircleShape*>(s)->m_p) <= r * r;
  if (s->GetType() != b2Shape::e_polygon) return false;
  return PolygonDistanceSq(*static_cast<const b2PolygonShape*>(s), p) <= r * r;
}

ShapeQueries::Result ShapeQueries::Ray(const b2Fixture* f, bool rounded, b2Vec2 origin, b2Vec2 dir, float maxT,
                                       float& t, b2Vec2& normal) {
  const b2Transform& xf = f->GetBody()->GetTransform();
  b2Vec2 o = b2MulT(xf, origin);
  // Only rotated, so it stays unit length and t is the same distance in both frames.
  b2Vec2 d = b2MulT(xf.q, dir);
  const b2Shape* s = f->GetShape();
  b2Vec2 n(0, 0);
  if (s->GetType() == b2Shape::e_circle) {
    auto* c = static_cast<const b2CircleShape*>(s);
    if (b2DistanceSquared(o, c->m_p) <= c->m_radius * c->m_radius) return Result::Inside;
    if (!RayCircle(c->m_p, c->m_radius, o, d, maxT, t, n)) return Result::Miss;
    normal = b2Mul(xf.q, n);
    return Result::Hit;
  }
  if (s->GetType() != b2Shape::e_polygon) return Result::Miss;
  const auto& poly = *static_cast<const b2PolygonShape*>(s);
  float r = QueryRadius(f, rounded);
  if (PolygonDistanceSq(poly, o) <= r * r) return Result::Inside;
  if (r <= 0) {
    // Clip the ray against every edge's half-plane.
    float lower = 0, upper = maxT;
    int index = -1;
    for (int i = 0; i < poly.m_count; ++i) {
      // num / den is where the ray crosses this edge's line, entering if den is negative and
      // leaving if positive. The tests multiply by den instead of dividing, which flips the
      // comparison for a negative den. For a square of half-width 1, o = (-3,0) and d = (1,0), the
      // left edge sets lower to 2 and the right edge upper to 4.
      float num = b2Dot(poly.m_normals[i], poly.m_vertices[i] - o);
      float den = b2Dot(poly.m_normals[i], d);
      if (den == 0.0f) {
        // A parallel ray outside this edge can't get in; one inside it is not limited by this
        // edge.
        if (num < 0.0f) return Result::Miss;
      } else if (den < 0.0f && num < lower * den) {
        lower = num / den;
        index = i;
      } else if (den > 0.0f && num < upper * den) {
        upper = num / den;
      }
      if (upper < lower) return Result::Miss;
    }
    if (index < 0) return Result::Miss;
    t = lower;
    normal = b2Mul(xf.q, poly.m_normals[index]);
    return Result::Hit;
  }
  // Rounded: the outline is every edge pushed out by r plus a circle of r at every corner.
  float best = maxT;
  bool hit = false;
  for (int i = 0; i < poly.m_count; ++i) {
    b2Vec2 a = poly.m_vertices[i];
    b2Vec2 b = poly.m_vertices[(i + 1) % poly.m_count];
    b2Vec2 en = poly.m_normals[i];
    float den = b2Dot(en, d);
    if (den < 0) {
      // Distance to the edge's line after it is pushed out by r.
      float tt = (b2Dot(en, a) + r - b2Dot(en, o)) / den;
      if (tt >= 0 && tt <= best) {
        b2Vec2 q = o + tt * d - a;
        b2Vec2 e = b - a;
        float along = b2Dot(q, e);
        // Beyond the edge's ends the corner circles form the outline.
        if (along >= 0 && along <= b2Dot(e, e)) {
          best = tt;
          n = en;
          hit = true;
        }
      }
    }
    float tc = 0;
    b2Vec2 nc;
    // The inside test above guarantees o is outside this circle. Parts of the circle lie within
    // the outline, but the ray reaches them later than its true entry, so keeping the nearest
    // candidate is enough.
    if (RayCircle(a, r, o, d, best, tc, nc) && tc <= best) {
      best = tc;
      n = nc;
      hit = true;
    }
  }
  if (!hit) return Result::Miss;
  t = best;
  normal = b2Mul(xf.q, n);
  return Result::Hit;
}

ShapeQueries::Result ShapeQueries::Cast(const b2Fixture* f, bool rounded, const b2DistanceProxy& proxy, b2Rot rot,
                                        b2Vec2 origin, b2Vec2 dir, float maxT, float& t, b2Vec2& normal,
                                        b2Vec2& point) {
  const b2Shape* s = f->GetShape();
  b2DistanceProxy target;
  float r = QueryRadius(f, rounded);
  if (s->GetType() == b2Shape::e_circle) {
    target.Set(&static_cast<const b2CircleShape*>(s)->m_p, 1, r);
  } else if (s->GetType() == b2Shape::e_polygon) {
    const auto* poly = static_cast<const b2PolygonShape*>(s);
    target.Set(poly->m_vertices, poly->m_count, r);
  } else {
    return Result::Miss;
  }
  b2DistanceInput in;
  in.proxyA = proxy;
  in.proxyB = target;
  in.transformB = f->GetBody()->GetTransform();
  // Distances and closest points are then between the cores, and r is taken off by hand.
  in.useRadii = false;
  b2SimplexCache cache;
  cache.count = 0;
  // Conservative advancement by Newton steps: for convex shapes the gap along the sweep is convex,
  // so each tangent step lands short of the contact and converges onto it.
  const float tolerance = 1e-4f;
  float tt = 0;
  // Stands in while the cores are too close for their closest points to give a direction.
  b2Vec2 lastNormal = -dir;
  for (int iter = 0; iter < 40; ++iter) {
    in.transformA.p = origin + tt * dir;
    in.transformA.q = rot;
    b2DistanceOutput out;
    b2Distance(&out, &cache, &in);
    float gap = out.distance - r;
    b2Vec2 n = lastNormal;
    if (out.distance > 1e-3f) {
      n = (1.0f / out.distance) * (out.pointA - out.pointB);
      lastNormal = n;
    }
    if (gap <= tolerance) {
      // Only an overlap at the start is Inside; a start within the tolerance but apart is a Hit at
      // 0.
      if (iter == 0 && gap <= 0) return Result::Inside;
      t = tt;
      normal = n;
      point = out.pointB + r * n;
      return Result::Hit;
    }
    // Gap closed per unit of travel: a gap of 3 with approach 0.6 allows a step of 5.
    float approach = -b2Dot(n, dir);
    if (approach <= 1e-6f) return Result::Miss;  // moving away: the gap only grows from here
    tt += gap / approach;
    if (tt > maxT) return Result::Miss;
  }
  return Result::Miss;
}

}  // namespace engine
