/*
 * Turns the shape settings into an outline ring, cuts the ring down for partial fills and
 * tessellates it into cached meshes. Draw builds a key from everything the geometry depends on and
 * calls Rebuild only when that key differs from the last one; colours and shadow settings stay out
 * of it because they are applied at draw time. Icons bypass all of this and go straight to their
 * callback.
 */
#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/render/DrawList.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ShapeOutline.h"

namespace engine {

void Image::SetIcon(IconDrawer drawer) {
  icon_ = std::move(drawer);
  shape_ = Shape::Icon;
}

// Works in pixels, so a zoomed canvas gets smoother curves. The count is part of the mesh key,
// hence a scale change rebuilds the meshes only when it changes the count.
int Image::Segments(Rect r, float ppu) const {
  float radius = shape_ == Shape::Ellipse ? std::max(r.width, r.height) * 0.5f
                 : shape_ == Shape::RoundedRect ? cornerRadius_
                                                : 0;
  return radius > 0 ? ShapeMesh::SegmentsForRadius(radius * ppu) : 4;
}

void Image::Ring(Rect r, int segments, std::vector<Vec2>& out) const {
  switch (shape_) {
    case Shape::RoundedRect: ShapeOutline::RoundedRect(r, cornerRadius_, segments, out); break;
    case Shape::Ellipse: ShapeOutline::Ellipse(r, segments, out); break;
    default: ShapeOutline::Box(r, out); break;
  }
}

void Image::ApplyFill(Rect r, std::vector<Vec2>& ring) const {
  if (type_ != Type::Filled || fillAmount_ >= 1) return;
  if (fillAmount_ <= 0) {
    ring.clear();
    return;
  }
  switch (fillMethod_) {
    case FillMethod::Horizontal: {
      bool fromRight = fillOrigin_ == Right;
      float x = fromRight ? r.xMax() - r.width * fillAmount_ : r.x + r.width * fillAmount_;
      // The normal points to the side that is kept. For x from 0 to 200 and an amount of 0.25,
      // filling from the left cuts at 50 and filling from the right cuts at 150.
      ShapeOutline::ClipConvex(ring, {x, 0}, {fromRight ? 1.0f : -1.0f, 0});
      break;
    }
    case FillMethod::Vertical: {
      bool fromTop = fillOrigin_ == Top;
      float y = fromTop ? r.yMax() - r.height * fillAmount_ : r.y + r.height * fillAmount_;
      ShapeOutline::ClipConvex(ring, {0, y}, {0, fromTop ? 1.0f : -1.0f});
      break;
    }
    case FillMethod::Radial360: {
      static constexpr float kStart[4] = {-90, 0, 90, 180};  // bottom, right, top, left
      float start = kStart[static_cast<unsigned>(fillOrigin_) & 3u];
      float sweep = 360.0f * fillAmount_;
      std::vector<Vec2> sector;
      // A clockwise fill starts the sector one sweep earlier so that it ends at the origin angle:
      // from the top (90) with amount 0.25 it spans 0 to 90, the upper right quarter.
      ShapeOutline::Sector(ring, r.center(), fillClockwise_ ? start - sweep : start, sweep, sector);
      ring.swap(sector);
      break;
    }
  }
}

// Computed afresh rather than taken from the cached meshes; it matches the drawn outline when
// given the same pixels per unit as the draw list.
std::vector<Vec2> Image::VisibleOutline(float ppu) const {
  Rect r = rectTransform()->rect();
  std::vector<Vec2> ring;
  if (shape_ == Shape::Icon) return ring;
  Ring(r, Segments(r, ppu), ring);
  ApplyFill(r, ring);
  return ring;
}

void Image::Rebuild(const MeshKey& key) {
  key_ = key;
  meshValid_ = true;
  std::vector<Vec2> ring;
  Ring(key.rect, key.segments, ring);
  shapeMesh_.Clear();
  shapeMesh_.AddPolygon(ring);
  // Same outline and rim, no inside: one empty triangle keeps the mesh drawable.
  shadowRim_ = shapeMesh_;
  shadowRim_.triangles.assign({0, 0, 0});
  fillMesh_.Clear();
  if (type_ == Type::Filled && fillAmount_ < 1) {
    std::vector<Vec2> part = ring;
    ApplyFill(key.rect, part);
    // A fill cut to fewer than three points has no area, so the mesh stays empty.
    if (part.size() >= 3) fillMesh_.AddPolygon(part);
  }
  outlineMesh_.Clear();
  float w = outlineWidth_;
  if (w > 0) {
    Rect r = key.rect;
    // The stroke is centred on its line, so the line is inset by half the width: on a 100 wide
    // shape a width of 4 runs it from 2 to 98 and the stroke covers 0 to 4. The corner radius
    // shrinks by the same half to stay concentric.
    Rect mid{r.x + w * 0.5f, r.y + w * 0.5f, r.width - w, r.height - w};
    if (mid.width > 0 && mid.height > 0) {
      std::vector<Vec2> line;
      if (shape_ == Shape::RoundedRect)
        ShapeOutline::RoundedRect(mid, std::max(cornerRadius_ - w * 0.5f, 0.0f), key.segments, line);
      else
        Ring(mid, key.segments, line);
      outlineMesh_.AddPolyline(line, w, true);
    }
  }
}

void Image::Draw(DrawList& dl) {
  Rect r = rectTransform()->rect();
  Color c = color();
  if (shape_ == Shape::Icon) {
    if (icon_) icon_(dl, r, c);
    return;
  }
  if (r.width <= 0 || r.height <= 0) return;
  // The initialisers are positional and must follow MeshKey's field order. A new setting that
  // affects geometry has to join the key, or Draw would go on showing the old mesh.
  MeshKey key{r, shape_, cornerRadius_, fillAmount_, outlineWidth_, type_, fillMethod_, fillOrigin_,
              Segments(r, dl.transform().UniformScale()), fillClockwise_};
  if (!meshValid_ || !(key == key_)) Rebuild(key);

  bool partial = type_ == Type::Filled && fillAmount_ < 1;
  if (shadowColor_.a > 0 && !partial) {
    // The feather belongs to the list, so it is put back after the shadow; otherwise the shape
    // itself would be drawn with blurred edges.
    float feather = dl.feather();
    dl.SetFeather(std::max(shadowBlur_, 1.0f));
    // An opaque shape covers the shadow's inside as long as the offset stays within the
    // inner half of the soft edge; then only the edge is drawn (software rasterisers pay for
    // every blended pixel).
    float offsetPx = shadowOffset_.Magnitude() * dl.transform().UniformScale();
    // The list's tint counts too: a faded parent makes an opaque colour see-through, and the
    // shadow's inside would show.
    bool hidden = c.a * dl.tint().a >= 0.999f && offsetPx <= shadowBlur_ * 0.5f;
    dl.AddMesh(hidden ? shadowRim_ : shapeMesh_, dl.transform() * Affine2::Translate(shadowOffset_), shadowColor_);
    dl.SetFeather(feather);
  }
  dl.AddMesh(partial ? fillMesh_ : shapeMesh_, c);
  if (outlineWidth_ > 0 && outlineColor_.a > 0) dl.AddMesh(outlineMesh_, outlineColor_);
}

// Only ellipses are tested here, by scaling to a unit circle: on a 200 x 100 ellipse the point
// (80, 40) from the centre gives 0.64 + 0.64 = 1.28, a miss. The fill amount is ignored, so the
// hidden part still answers.
bool Image::HitTest(Vec2 local) const {
  if (shape_ != Shape::Ellipse) return true;
  // Round buttons should not answer in their corners.
  Rect r = rectTransform()->rect();
  Vec2 c = r.center();
  float rx = r.width * 0.5f, ry = r.height * 0.5f;
  if (rx <= 0 || ry <= 0) return false;
  float dx = (local.x - c.x) / rx, dy = (local.y - c.y) / ry;
  return dx * dx + dy * dy <= 1.0f;
}

}  // namespace engine
