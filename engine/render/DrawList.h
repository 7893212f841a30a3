#pragma once
// The 2D drawing API shared by world rendering and the UI: filled vector shapes with feathered
// (anti-aliased) edges, strokes, textured quads and text, in screen pixels (origin bottom-left,
// y up, as in Camera.h), with a transform stack, a tint stack and rectangular clipping.
//
// Everything is appended to one vertex/index buffer; consecutive draws with the same texture,
// clip rectangle and opacity class share one command, and a backend merges further what it can,
// so a frame is a handful of SDL_RenderGeometry calls.
// Vertices are stored in target pixels (origin top-left, y down), ready for the backend.
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Affine2.h"
#include "engine/render/Rect.h"
#include "engine/render/ShapeMesh.h"
#include "engine/render/TextStyle.h"

namespace engine {

class TextCache;

using TextureId = std::uint32_t;  // 0: no texture

// Same layout as SDL_Vertex, so a backend can hand the buffer over without copying.
struct DrawVertex {
  float x = 0, y = 0;
  std::uint8_t r = 255, g = 255, b = 255, a = 255;
  float u = 0, v = 0;
};

struct DrawCommand {
  TextureId texture = 0;
  // Untextured and fully opaque: a software backend may skip blending for it.
  bool opaque = false;
  bool clipped = false;
  int clipX = 0, clipY = 0, clipW = 0, clipH = 0;  // target pixels, origin top-left
  std::uint32_t firstIndex = 0, indexCount = 0;
  std::uint32_t vertexBegin = 0, vertexEnd = 0;  // the vertices its indices use
};

class DrawList {
 public:
  DrawList();

  // Starts a new frame for a target of that size; clears geometry and all stacks.
  void Reset(int width, int height);
  int width() const { return width_; }
  int height() const { return height_; }

  // Text goes through this cache (it owns the glyph textures); without one, text is skipped.
  void SetTextCache(TextCache* cache) { text_ = cache; }
  TextCache* textCache() const { return text_; }

  // Later drawing is mapped by t, then by what was pushed before.
  void PushTransform(const Affine2& t);
  void PopTransform();
  const Affine2& transform() const { return transforms_.back(); }

  // Colours are multiplied by the tint (fades of whole groups).
  void PushTint(Color c);
  void PopTint();
  Color tint() const { return tints_.back(); }

  // Screen rectangle (not affected by the transform); intersected with the current one.
  void PushClipRect(Rect screenRect);
  void PopClipRect();
  bool hasClip() const { return clips_.back().active; }
  Rect clipRect() const { return clips_.back().rect; }

  // Width of the feathered rim in pixels (0: hard edges).
  void SetFeather(float pixels) { feather_ = pixels; }
  float feather() const { return feather_; }
  // Opaque fills covering at least this many pixels are marked opaque so a
  // software backend can skip blending them; smaller ones stay in the blended run they share
  // with the rims, which keeps the number of geometry calls down.
  void SetOpaqueMinArea(float pixels2) { opaqueMinArea_ = pixels2; }

  // Shapes, in the current coordinates.
  void FillRect(Rect r, Color c);
  void FillRoundedRect(Rect r, float radius, Color c);
  void FillCircle(Vec2 center, float radius, Color c);
  void FillEllipse(Vec2 center, Vec2 radii, Color c);
  void FillCapsule(Vec2 a, Vec2 b, float radius, Color c);
  void FillConvexPolygon(std::span<const Vec2> points, Color c);
  // Any simple polygon, concave allowed.
  void FillPolygon(std::span<const Vec2> points, Color c);
  void Polyline(std::span<const Vec2> points, float width, Color c, bool closed = false);
  void Line(Vec2 a, Vec2 b, float width, Color c);
  void AddMesh(const ShapeMesh& mesh, Color c);
  // A mesh with its own map to the screen (the transform stack is ignored).
  void AddMesh(const ShapeMesh& mesh, const Affine2& toScreen, Color c);

  // A textured quad on rect r (current coordinates); uv in texture units 0..1 with v down.
  void Image(TextureId texture, Rect r, Rect uv, Color tint);
  // Corners in screen pixels (bottom-left, bottom-right, top-right, top-left) with their uvs.
  void TexturedQuad(TextureId texture, const Vec2 corners[4], const Vec2 uvs[4], Color tint);

  // Text through the text cache; position is the anchor point of the style, in current coordinates.
  void Text(std::string_view text, Vec2 position, const TextStyle& style, Color c);

  const std::vector<DrawVertex>& vertices() const { return vertices_; }
  const std::vector<int>& indices() const { return indices_; }
  const std::vector<DrawCommand>& commands() const { return commands_; }
  size_t triangleCount() const { return indices_.size() / 3; }

 private:
  struct Clip {
    bool active = false;
    Rect rect;
    int x = 0, y = 0, w = 0, h = 0;
  };
  // Starts or continues the command for this texture/opacity under the current clip.
  DrawCommand& CommandFor(TextureId texture, bool opaque);
  void AddIndex(DrawCommand& cmd, int index);
  static std::uint8_t Byte(float v);

  int width_ = 0, height_ = 0;
  float feather_ = 1.0f;
  float opaqueMinArea_ = 64 * 64;
  TextCache* text_ = nullptr;
  std::vector<Affine2> transforms_;
  std::vector<Color> tints_;
  std::vector<Clip> clips_;
  std::vector<DrawVertex> vertices_;
  std::vector<int> indices_;
  std::vector<DrawCommand> commands_;
  ShapeMesh scratch_;
};

}  // namespace engine
