/*
 * Draws a string at a world position as text on the screen. The em size is converted to pixels at
 * that position, text outside a rough box is dropped, and the rest goes to the draw list, under a
 * pushed rotation only when it is turned.
 */
#include "engine/render/TextMesh.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"

namespace engine {

float TextMesh::worldEmSize() const {
  // Font size 20, character size 0.5 and a y scale of 2 give 20 * 0.5 * 0.1 * 2 = 2 units.
  return static_cast<float>(fontSize) * characterSize * 0.1f * std::abs(transform()->lossyScale().y);
}

void TextMesh::Draw(DrawContext& ctx) {
  if (text.empty() || color.a <= 0) return;
  Vec3 world = transform()->position();
  Vec3 screen = ctx.camera->WorldToScreenPoint(world);
  if (!ctx.camera->orthographic && screen.z < ctx.camera->nearClipPlane) return;
  float px = worldEmSize() * ctx.camera->PixelsPerUnitAt(world);
  if (px < 1) return;
  // Rough cull: a generous box around the anchor.
  float reach = px * (2.0f + 0.7f * static_cast<float>(text.size()));
  if (screen.x < -reach || screen.y < -reach || screen.x > static_cast<float>(ctx.width) + reach ||
      screen.y > static_cast<float>(ctx.height) + reach)
    return;
  TextStyle style;
  style.font = fontStyle;
  style.pixelSize = px;
  style.anchor = anchor;
  style.alignment = alignment;
  style.lineSpacing = lineSpacing;
  float angle = transform()->rotationZ();
  if (transform()->IsMirrored()) angle = -angle;
  if (std::abs(math::DeltaAngle(0, angle)) < 0.01f) {
    ctx.list.Text(text, screen.xy(), style, color);
    return;
  }
  ctx.list.PushTransform(Affine2::TRS(screen.xy(), angle, {1, 1}));
  ctx.list.Text(text, {0, 0}, style, color);
  ctx.list.PopTransform();
}

}  // namespace engine
