#pragma once
// Draws the loaded scenes once per frame and advances particles and animations after Update.
// Add one to the runtime in every run (headless too: animations and particles then still
// advance and fire their events; without a renderer nothing is drawn):
//   Runtime::Get().AddSystem(std::make_unique<RenderSystem>());
//
// A frame: the enabled drawables (their registry, no scene scan) and the world-sorted
// DrawListProviders are sorted by sorting layer, order in layer and creation, projected with the
// main camera and drawn into one DrawList; then the overlay providers (UI canvases) in their own
// layer order; the list goes to the renderer in as few geometry calls as the batching allows.
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Runtime.h"
#include "engine/render/DrawList.h"

namespace engine {

class Drawable;
class DrawListProvider;
class Renderer;
class TextCache;

class RenderSystem : public System {
 public:
  RenderSystem();
  explicit RenderSystem(std::unique_ptr<Renderer> renderer);
  ~RenderSystem() override;

  // Replaces the renderer (the text cache is rebuilt for it). Null: simulate only.
  void SetRenderer(std::unique_ptr<Renderer> renderer);
  Renderer* renderer() const { return renderer_.get(); }
  // The process ends right after this system goes: its renderer, window and textures are left to
  // the operating system instead of being freed one by one (a GL context's teardown is most of a
  // window's exit).
  void LeaveForExit() { leftForExit_ = true; }
  // Always present; measures text even without a renderer.
  TextCache& textCache() { return *text_; }

  // While off, frames advance animations and particles but draw nothing (headless runs until
  // the moment of a screenshot).
  void SetRenderingEnabled(bool on) { renderingEnabled_ = on; }
  bool renderingEnabled() const { return renderingEnabled_; }
  // Background when there is no camera.
  Color clearColor = Color::Hex(0x1e2430);
  // Width of the anti-aliasing rim of vector shapes, in pixels. SDL's software rasteriser snaps
  // vertices to whole pixels, so it needs a wider rim to show any smoothing.
  float featherPixels = 1.25f;
  float softwareFeatherPixels = 2.0f;
  // On a software renderer, opaque fills covering at least this many pixels are drawn without
  // blending (several times faster per pixel) at the cost of a geometry call each.
  float softwareOpaqueMinArea = 400;

  void AfterUpdate(float dt, float unscaledDt) override;
  void Render() override;
  // Draws and submits a frame now, outside the frame loop (screenshots, benchmarks).
  void RenderNow();

  struct FrameStats {
    int drawables = 0;  // drawn this frame, providers included
    int commands = 0;
    int triangles = 0;
  };
  const FrameStats& lastFrame() const { return stats_; }
  // The last frame's geometry, as submitted.
  const DrawList& lastDrawList() const { return list_; }

 private:
  struct Item {
    int pass, layer, order;
    unsigned long long serial;
    Drawable* drawable;
    DrawListProvider* provider;
  };
  void BuildFrame();

  std::unique_ptr<Renderer> renderer_;
  std::unique_ptr<TextCache> text_;
  bool leftForExit_ = false;
  bool renderingEnabled_ = true;
  DrawList list_;
  std::vector<Item> items_;
  std::vector<Ref<Drawable>> ticking_;
  FrameStats stats_;
};

}  // namespace engine
