#pragma once
// Draws a vector Shape in the world: tinted, flippable, sorted by layer and order. The shape is
// tessellated once (again only when it changes, or when zoom moves its curves to another level
// of detail); each frame just maps the cached triangles to the screen.
#include "engine/core/Math.h"
#include "engine/render/Drawable.h"
#include "engine/render/Rect.h"
#include "engine/render/Shape.h"
#include "engine/render/ShapeMesh.h"

namespace engine {

class SpriteRenderer : public Drawable {
 public:
  SpriteRenderer() = default;
  explicit SpriteRenderer(Shape shape) : shape_(std::move(shape)) {}

  Color color = Color::White();  // tint, alpha included
  bool flipX = false;
  bool flipY = false;

  const Shape& shape() const { return shape_; }
  void SetShape(Shape shape);
  // The tessellated shape's bounds in local units (before flips).
  Rect localBounds();
  // How many times the shape has been tessellated (level-of-detail changes included).
  int tessellationCount() const { return tessellations_; }

  void Draw(DrawContext& ctx) override;

 private:
  void EnsureMesh(int segments);

  Shape shape_ = Shape::Circle(0.5f);
  ShapeMesh mesh_;
  Rect bounds_;
  int segments_ = 0;
  bool dirty_ = true;
  int tessellations_ = 0;
};

}  // namespace engine
