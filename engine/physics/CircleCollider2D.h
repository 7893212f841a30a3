#pragma once
// A circle; the radius is scaled by the larger of the object's x and y scales.
#include "engine/physics/Collider2D.h"

namespace engine {

class CircleCollider2D : public Collider2D {
 public:
  float radius() const { return radius_; }
  void SetRadius(float r);

 protected:
  void BuildShapes(ShapeBuilder& b) const override;

 private:
  float radius_ = 0.5f;
};

}  // namespace engine
