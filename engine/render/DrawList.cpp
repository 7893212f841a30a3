/*
 * Turns shapes and textured quads into shared vertex and index lists plus draw commands, each
 * covering a run of indices with one texture, opacity and clip. Shape helpers build a mesh in
 * scratch_ and pass it to AddMesh, which applies transform and tint, flips y to top-left pixels
 * and adds a soft rim; images go through TexturedQuad. Transforms, tints and clips are stacks
 * whose top affects what is added next, so pushes and pops must pair up around the drawing. Reset
 * starts afresh and has to come first, since clips and the y flip use its size.
 */
#include "engine/render/DrawList.h"

#include <algorithm>
#include <cmath>

#include "engine/render/TextCache.h"

namespace engine {

DrawList::DrawList() { Reset(0, 0); }

// Each stack keeps one base entry that the pops leave in place, so back() stays valid even after
// an unmatched pop.
void DrawList::Reset(int width, int height) {
  width_ = width;
  height_ = height;
  transforms_.assign(1, Affine2::Identity());
  tints_.assign(1, Color::White());
  clips_.assign(1, Clip{});
  vertices_.clear();
  indices_.clear();
  commands_.clear();
}

// t applies before the transforms already on the stack, so nested drawing works in its parent's
// units.
void DrawList::PushTransform(const Affine2& t) { transforms_.push_back(transforms_.back() * t); }
void DrawList::PopTransform() {
  if (transforms_.size() > 1) transforms_.pop_back();
}

void DrawList::PushTint(Color c) {
  Color t = tints_.back();
  tints_.push_back({t.r * c.r, t.g * c.g, t.b * c.b, t.a * c.a});
}
void DrawList::PopTint() {
  if (tints_.size() > 1) tints_.pop_back();
}

// r is in screen points and ignores the transform stack. A nested clip is cut against the outer
// unrounded rect, so rounding does not build up. With height 720, y 100 to 300 becomes rows 420 to
// 620.
void DrawList::PushClipRect(Rect r) {
  Clip c;
  c.active = true;
  c.rect = clips_.back().active ? Rect::Intersect(clips_.back().rect, r) : r;
  // To target pixels (origin top-left), rounding outwards.
  int x0 = static_cast<int>(std::floor(c.rect.xMin()));
  int x1 = static_cast<int>(std::ceil(c.rect.xMax()));
  int y0 = static_cast<int>(std::floor(static_cast<float>(height_) - c.rect.yMax()));
  int y1 = static_cast<int>(std::ceil(static_cast<float>(height_) - c.rect.yMin()));
  x0 = std::clamp(x0, 0, width_);
  // The lower bound x0 keeps the width from going negative when the rect lies outside the view.
  x1 = std::clamp(x1, x0, width_);
  y0 = std::clamp(y0, 0, height_);
  y1 = std::clamp(y1, y0, height_);
  c.x = x0;
  c.y = y0;
  c.w = x1 - x0;
  c.h = y1 - y0;
  clips_.push_back(c);
}
void DrawList::PopClipRect() {
  if (clips_.size() > 1) clips_.pop_back();
}

std::uint8_t DrawList::Byte(float v) { return static_cast<std::uint8_t>(std::lround(math::Clamp01(v) * 255.0f)); }

// Only the last command can be extended, which preserves drawing order. The returned reference is
// good only until another command is pushed.
DrawCommand& DrawList::CommandFor(TextureId texture, bool opaque) {
  const Clip& clip = clips_.back();
  if (!commands_.empty()) {
    DrawCommand& last = commands_.back();
    bool sameClip = last.clipped == clip.active && (!clip.active || (last.clipX == clip.x && last.clipY == clip.y &&
                                                                     last.clipW == clip.w && last.clipH == clip.h));
    if (last.texture == texture && last.opaque == opaque && sameClip) return last;
    if (last.indexCount == 0) commands_.pop_back();
  }
  DrawCommand cmd;
  cmd.texture = texture;
  cmd.opaque = opaque;
  cmd.clipped = clip.active;
  cmd.clipX = clip.x;
  cmd.clipY = clip.y;
  cmd.clipW = clip.w;
  cmd.clipH = clip.h;
  cmd.firstIndex = static_cast<std::uint32_t>(indices_.size());
  // Callers have already appended their vertices, so the range starts empty at the end and widens
  // down to them: a quad based at 100 starts as 104 to 104 and becomes 100 to 104.
  cmd.vertexBegin = static_cast<std::uint32_t>(vertices_.size());
  cmd.vertexEnd = cmd.vertexBegin;
  commands_.push_back(cmd);
  return commands_.back();
}

void DrawList::AddIndex(DrawCommand& cmd, int index) {
  indices_.push_back(index);
  ++cmd.indexCount;
  auto u = static_cast<std::uint32_t>(index);
  cmd.vertexBegin = std::min(cmd.vertexBegin, u);
  cmd.vertexEnd = std::max(cmd.vertexEnd, u + 1);
}

void DrawList::AddMesh(const ShapeMesh& mesh, Color c) { AddMesh(mesh, transforms_.back(), c); }

// toScreen is used in place of the transform stack, while the tint and clip stacks still apply.
void DrawList::AddMesh(const ShapeMesh& mesh, const Affine2& toScreen, Color color) {
  if (mesh.triangles.empty()) return;
  Color t = tints_.back();
  color = {color.r * t.r, color.g * t.g, color.b * t.b, color.a * t.a};
  const std::uint8_t r = Byte(color.r), g = Byte(color.g), b = Byte(color.b), a = Byte(color.a);
  if (a == 0) return;
  if (clips_.back().active && (clips_.back().w == 0 || clips_.back().h == 0)) return;

  // Into target pixels: flip y.
  const Affine2 m = Affine2{1, 0, 0, -1, 0, static_cast<float>(height_)} * toScreen;
  // The flip makes this negative for unmirrored maps. Areas use its absolute value, but the
  // normals need the sign to keep pointing outwards.
  const float det = m.Determinant();
  if (std::abs(det) < 1e-12f) return;
  // Normals map by the inverse transpose.
  const float na = m.d / det, nb = -m.c / det, nc = -m.b / det, nd = m.a / det;
  // The inner ring moves in by half the feather and the outer ring out by half, with alpha falling
  // to 0 between them, so the soft edge is centred on the outline.
  const float half = feather_ * 0.5f;
  const bool rim = feather_ > 0 && !mesh.rimEdges.empty();

  const size_t n = mesh.points.size();
  const int base = static_cast<int>(vertices_.size());
  vertices_.resize(vertices_.size() + (rim ? 2 * n : n));
  // Taken after the resize, which may move the buffer.
  DrawVertex* inner = vertices_.data() + base;
  DrawVertex* outer = rim ? inner + n : nullptr;
  for (size_t i = 0; i < n; ++i) {
    Vec2 p = m.Apply(mesh.points[i]);
    Vec2 off;
    if (rim) {
      Vec2 nl = mesh.normals[i];
      float len = nl.Magnitude();
      if (len > 1e-6f) {
        Vec2 ns{na * nl.x + nc * nl.y, nb * nl.x + nd * nl.y};
        float sl = ns.Magnitude();
        // The mapped normal supplies only the direction; the mesh normal's own length scales the
        // offset, so the feather stays in pixels at any zoom.
        if (sl > 1e-9f) off = ns * (len * half / sl);
      }
      outer[i] = {p.x + off.x, p.y + off.y, r, g, b, 0, 0, 0};
    }
    inner[i] = {p.x - off.x, p.y - off.y, r, g, b, a, 0, 0};
  }

  // Only big opaque fills are worth a separate unblended run; small ones batch with the rims.
  bool opaque = false;
  if (a == 255 && opaqueMinArea_ < 1e29f) {  // hardware renderers never split fills off
    float area = 0;
    for (size_t k = 0; k + 2 < mesh.triangles.size(); k += 3) {
      Vec2 p = mesh.points[static_cast<size_t>(mesh.triangles[k])];
      Vec2 q = mesh.points[static_cast<size_t>(mesh.triangles[k + 1])];
      Vec2 r3 = mesh.points[static_cast<size_t>(mesh.triangles[k + 2])];
      // Twice the triangle's area, halved below. A 100 x 50 rect at scale 2 sums to 10000; times
      // 0.5 and a determinant of 4 that is 20000 pixels.
      area += std::abs((q.x - p.x) * (r3.y - p.y) - (q.y - p.y) * (r3.x - p.x));
    }
    opaque = area * 0.5f * std::abs(det) >= opaqueMinArea_;
  }
  // The indices go in one block per command, which then spans the mesh's vertices (the triangles
  // use them all; the rim also the outer ring).
  auto extend = [&](DrawCommand& c, size_t count, int vertices) {
    c.indexCount += static_cast<std::uint32_t>(count);
    c.vertexBegin = std::min(c.vertexBegin, static_cast<std::uint32_t>(base));
    c.vertexEnd = std::max(c.vertexEnd, static_cast<std::uint32_t>(base + vertices));
  };
  const int on = static_cast<int>(n);
  DrawCommand* cmd = &CommandFor(0, opaque);
  const size_t first = indices_.size();
  indices_.resize(first + mesh.triangles.size());
  for (size_t k = 0; k < mesh.triangles.size(); ++k) indices_[first + k] = base + mesh.triangles[k];
  extend(*cmd, mesh.triangles.size(), on);
  if (!rim) return;
  // The rim has to blend. After a blended fill this returns the same command; after an opaque one
  // it starts another.
  cmd = &CommandFor(0, false);
  const size_t rimFirst = indices_.size();
  const size_t quads = mesh.rimEdges.size() / 2;
  indices_.resize(rimFirst + 6 * quads);
  int* out = indices_.data() + rimFirst;
  for (size_t e = 0; e + 1 < mesh.rimEdges.size(); e += 2) {
    int i = mesh.rimEdges[e], j = mesh.rimEdges[e + 1];
    // With base 100 and 4 points, edge 0-1 joins inner 100, 101 to outer 104, 105 as triangles
    // 100, 101, 105 and 100, 105, 104.
    int ii = base + i, ij = base + j, oi = base + on + i, oj = base + on + j;
    *out++ = ii, *out++ = ij, *out++ = oj, *out++ = ii, *out++ = oj, *out++ = oi;
  }
  extend(*cmd, 6 * quads, 2 * on);
}

// The shape helpers share scratch_, so each clears it first; AddMesh copies the geometry out,
// leaving it free for the next shape.
void DrawList::FillRect(Rect r, Color c) {
  scratch_.Clear();
  scratch_.AddRoundedRect(r, 0, 4);
  AddMesh(scratch_, c);
}

void DrawList::FillRoundedRect(Rect r, float radius, Color c) {
  scratch_.Clear();
  // Segments follow the size on screen: radius 10 under a scale of 3 is split as for 30 pixels.
  float px = radius * transforms_.back().UniformScale();
  scratch_.AddRoundedRect(r, radius, ShapeMesh::SegmentsForRadius(px));
  AddMesh(scratch_, c);
}

void DrawList::FillCircle(Vec2 center, float radius, Color c) {
  scratch_.Clear();
  scratch_.AddCircle(center, radius, ShapeMesh::SegmentsForRadius(radius * transforms_.back().UniformScale()));
  AddMesh(scratch_, c);
}

void DrawList::FillEllipse(Vec2 center, Vec2 radii, Color c) {
  scratch_.Clear();
  float px = std::max(std::abs(radii.x), std::abs(radii.y)) * transforms_.back().UniformScale();
  scratch_.AddEllipse(center, radii, ShapeMesh::SegmentsForRadius(px));
  AddMesh(scratch_, c);
}

void DrawList::FillCapsule(Vec2 a, Vec2 b, float radius, Color c) {
  scratch_.Clear();
  scratch_.AddCapsule(a, b, radius, ShapeMesh::SegmentsForRadius(radius * transforms_.back().UniformScale()));
  AddMesh(scratch_, c);
}

void DrawList::FillConvexPolygon(std::span<const Vec2> points, Color c) { FillPolygon(points, c); }

void DrawList::FillPolygon(std::span<const Vec2> points, Color c) {
  scratch_.Clear();
  scratch_.AddPolygon(points);
  AddMesh(scratch_, c);
}

// width is in local units, so the transform scales it along with the points.
void DrawList::Polyline(std::span<const Vec2> points, float width, Color c, bool closed) {
  scratch_.Clear();
  scratch_.AddPolyline(points, width, closed);
  AddMesh(scratch_, c);
}

void DrawList::Line(Vec2 a, Vec2 b, float width, Color c) {
  const Vec2 pts[2] = {a, b};
  Polyline(pts, width, c, false);
}

void DrawList::Image(TextureId texture, Rect r, Rect uv, Color tint) {
  const Affine2& t = transforms_.back();
  const Vec2 corners[4] = {t.Apply(r.min()), t.Apply({r.xMax(), r.yMin()}), t.Apply(r.max()),
                           t.Apply({r.xMin(), r.yMax()})};
  // v runs down the texture: the rect's top edge takes the uv rect's top row (uv.y).
  const Vec2 uvs[4] = {{uv.xMin(), uv.yMax()}, {uv.xMax(), uv.yMax()}, {uv.xMax(), uv.yMin()}, {uv.xMin(), uv.yMin()}};
  TexturedQuad(texture, corners, uvs, tint);
}

// Corners are screen points that the transform stack no longer touches. They must go round the
// quad in order, because the two triangles share the diagonal from 0 to 2.
void DrawList::TexturedQuad(TextureId texture, const Vec2 corners[4], const Vec2 uvs[4], Color tintColor) {
  Color t = tints_.back();
  Color c{tintColor.r * t.r, tintColor.g * t.g, tintColor.b * t.b, tintColor.a * t.a};
  const std::uint8_t r = Byte(c.r), g = Byte(c.g), b = Byte(c.b), a = Byte(c.a);
  if (a == 0) return;
  const int base = static_cast<int>(vertices_.size());
  const float h = static_cast<float>(height_);
  for (int i = 0; i < 4; ++i) vertices_.push_back({corners[i].x, h - corners[i].y, r, g, b, a, uvs[i].x, uvs[i].y});
  DrawCommand& cmd = CommandFor(texture, false);
  for (int idx : {0, 1, 2, 0, 2, 3}) AddIndex(cmd, base + idx);
}

// Draws nothing unless a text cache is set; the cache adds its output back to this list.
void DrawList::Text(std::string_view text, Vec2 position, const TextStyle& style, Color c) {
  if (text_) text_->Draw(*this, text, position, style, c);
}

}  // namespace engine
