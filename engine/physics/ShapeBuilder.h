#pragma once
// Internal: turns a collider's shapes, described in its object's local space, into Box2D shapes in
// the frame of the body they join. The placement (object -> body frame) is an affine map, so offsets,
// rotation, scale and mirroring all come out right; mirrored placements reverse polygon winding.
#include <box2d/box2d.h>

#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class ShapeBuilder {
 public:
  struct Piece {
    bool isCircle = false;
    b2CircleShape circle;
    b2PolygonShape polygon;
    // At density 1, about the body origin.
    float area = 0;
    b2Vec2 center{0, 0};
    float inertia = 0;
  };

  // rel: a b c d tx ty, so that body = (a x + b y + tx, c x + d y + ty).
  ShapeBuilder(const float rel[6], const std::string& owner);

  Vec2 Map(Vec2 p) const { return {rel_[0] * p.x + rel_[1] * p.y + rel_[4], rel_[2] * p.x + rel_[3] * p.y + rel_[5]}; }
  Vec2 MapVector(Vec2 v) const { return {rel_[0] * v.x + rel_[1] * v.y, rel_[2] * v.x + rel_[3] * v.y}; }
  // The larger of the two axis scales (what a circle's radius grows by).
  float MaxScale() const;

  void AddCircle(Vec2 center, float radius);
  void AddBox(Vec2 center, Vec2 size, float edgeRadius);
  void AddCapsule(Vec2 center, Vec2 size, bool vertical);
  void AddPolygon(const std::vector<Vec2>& points, Vec2 offset);

  const std::vector<Piece>& pieces() const { return pieces_; }
  bool rounded() const { return rounded_; }

  // Half-width of the thin core of a capsule; its radius makes up the rest.
  static float CapsuleCore(float radius);

 private:
  // ccw points in the body frame; checks they make a usable Box2D polygon.
  bool AddConvex(const b2Vec2* pts, int n, float radius);
  void Skip(const char* why) const;

  float rel_[6];
  const std::string& owner_;
  std::vector<Piece> pieces_;
  bool rounded_ = false;
};

}  // namespace engine
