#pragma once
// Internal: exact point, ray and shape tests against one fixture, for the queries. Rays are solved in
// the fixture's body frame from the origin, so long rays lose no precision, and rounded polygons
// (capsules, rounded boxes) are cast against their true outline: Box2D's own polygon ray cast ignores
// the radius. Plain polygons are tested without Box2D's small collision skin.
#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

namespace engine {

class ShapeQueries {
 public:
  enum class Result { Miss, Hit, Inside };

  // Radius the queries give the fixture: circles their radius, rounded polygons theirs, others none.
  static float QueryRadius(const b2Fixture* f, bool rounded);
  static bool Contains(const b2Fixture* f, bool rounded, b2Vec2 worldPoint);
  static bool OverlapsCircle(const b2Fixture* f, bool rounded, b2Vec2 center, float radius);
  // dir is unit length; on a hit, t is the distance and normal the world surface normal.
  static Result Ray(const b2Fixture* f, bool rounded, b2Vec2 origin, b2Vec2 dir, float maxT, float& t, b2Vec2& normal);
  // Sweeps the proxy (in its own frame, turned by rot) from origin along the unit dir.
  static Result Cast(const b2Fixture* f, bool rounded, const b2DistanceProxy& proxy, b2Rot rot, b2Vec2 origin,
                     b2Vec2 dir, float maxT, float& t, b2Vec2& normal, b2Vec2& point);
};

}  // namespace engine
