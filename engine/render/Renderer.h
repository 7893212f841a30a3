#pragma once
// Where frames go. Backends: SdlWindowRenderer (a window), OffscreenRenderer (a software surface
// saved as PNG) and NullRenderer (records what was submitted, for tests).
//
// A frame is BeginFrame(clear colour), any number of Submit(DrawList) calls, EndFrame().
// Textures are 32-bit ARGB (0xAARRGGBB, straight alpha), blended when drawn.
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"

namespace engine {

struct RenderStats {
  int geometryCalls = 0;  // SDL_RenderGeometry calls (or what a backend counts as such)
  int triangles = 0;
  int vertices = 0;
};

class Renderer {
 public:
  virtual ~Renderer() = default;

  // Size in pixels of the game view (a window keeps it 16:9 inside its letterbox).
  virtual int width() const = 0;
  virtual int height() const = 0;
  // True for software rasterisers, where big blended fills are costly.
  virtual bool isSoftware() const { return true; }
  // Picks up a changed output size (a resized window) before a frame is built.
  virtual void UpdateSize() {}

  virtual void BeginFrame(Color clear) = 0;
  virtual void Submit(const DrawList& list) = 0;
  virtual void EndFrame() = 0;

  virtual TextureId CreateTexture(int width, int height) = 0;
  // Replaces a rectangle of the texture; pitch is in bytes between rows of argb.
  virtual void UpdateTexture(TextureId texture, int x, int y, int w, int h, const std::uint32_t* argb, int pitch) = 0;
  virtual void DestroyTexture(TextureId texture) = 0;

  // Counts of the last finished frame.
  const RenderStats& lastFrameStats() const { return last_; }

 protected:
  RenderStats current_;
  RenderStats last_;
};

}  // namespace engine
