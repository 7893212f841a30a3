/*
 * Draws a vector shape from a cached triangle mesh. Setting a shape only marks the cache stale;
 * drawing or asking for bounds rebuilds it. Draw turns the on-screen arc size into a segment
 * count, then culls by the cached bounds before submitting the mesh.
 */
#include "engine/render/SpriteRenderer.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"

namespace engine {

void SpriteRenderer::SetShape(Shape shape) {
  if (shape == shape_) return;
  shape_ = std::move(shape);
  dirty_ = true;
}

void SpriteRenderer::EnsureMesh(int segments) {
  if (!dirty_ && segments == segments_) return;
  mesh_.Clear();
  shape_.Tessellate(mesh_, segments);
  bounds_ = mesh_.Bounds();
  segments_ = segments;
  dirty_ = false;
  ++tessellations_;
}

Rect SpriteRenderer::localBounds() {
  // Keeps the last level of detail, or 32 when there is none, so asking for bounds does not undo
  // the level the last draw chose.
  if (dirty_) EnsureMesh(shape_.ArcRadius() > 0 ? (segments_ > 0 ? segments_ : 32) : 0);
  return bounds_;
}

void SpriteRenderer::Draw(DrawContext& ctx) {
  if (color.a <= 0) return;
  Affine2 toScreen;
  if (!ctx.camera->LocalToScreen(transform()->LocalToWorld(), toScreen)) return;
  // Multiplied on the right, so the flip acts in local space before rotation and projection.
  if (flipX || flipY) toScreen = toScreen * Affine2::Scale({flipX ? -1.0f : 1.0f, flipY ? -1.0f : 1.0f});
  float arc = shape_.ArcRadius();
  EnsureMesh(arc > 0 ? ShapeMesh::SegmentsForRadius(arc * toScreen.UniformScale()) : 0);
  if (mesh_.empty()) return;

  // Off-screen shapes cost nothing further.
  Vec2 c[4] = {toScreen.Apply(bounds_.min()), toScreen.Apply({bounds_.xMax(), bounds_.yMin()}),
               toScreen.Apply(bounds_.max()), toScreen.Apply({bounds_.xMin(), bounds_.yMax()})};
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (Vec2 p : c) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  float pad = ctx.list.feather();
  if (x1 < -pad || y1 < -pad || x0 > static_cast<float>(ctx.width) + pad || y0 > static_cast<float>(ctx.height) + pad)
    return;
  ctx.list.AddMesh(mesh_, toScreen, color);
}

}  // namespace engine
