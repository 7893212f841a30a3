#pragma once
// A capsule filling size: vertical capsules have a radius of half the width and round ends at the top
// and bottom, horizontal ones the other way round. A capsule no longer than it is wide is a circle.
#include "engine/physics/Collider2D.h"

namespace engine {

enum class CapsuleDirection2D { Vertical, Horizontal };

class CapsuleCollider2D : public Collider2D {
 public:
  Vec2 size() const { return size_; }
  void SetSize(Vec2 s);
  CapsuleDirection2D direction() const { return direction_; }
  void SetDirection(CapsuleDirection2D d);

 protected:
  void BuildShapes(ShapeBuilder& b) const override;

 private:
  Vec2 size_{0.5f, 1};
  CapsuleDirection2D direction_ = CapsuleDirection2D::Vertical;
};

}  // namespace engine
