#pragma once
// A resizable SDL2 window with a hardware renderer (software when none is available). The game
// view keeps a 16:9 landscape shape and is letterboxed with black bars inside the window; width()
// and height() are the view's size in pixels and screen points are relative to it.
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Input.h"
#include "engine/render/Renderer.h"

struct SDL_Renderer;
struct SDL_Window;

namespace engine {

class SdlBackend;

struct WindowOptions {
  std::string title = "Brawlix";
  int width = 1280, height = 720;
  bool forceSoftware = false;
  // Draw at the screen's own pixel density (a phone browser's devicePixelRatio) rather than in
  // window units; input stays in window units and the view maps between them.
  bool highDpi = false;
};

class SdlWindowRenderer : public Renderer {
 public:
  enum class Failure { None, NoDisplay, Window, Renderer };
  // Null when no window could be made; failure and message say why. SDL quietly falls back to
  // its invisible "offscreen" driver when there is no display: that counts as NoDisplay unless
  // SDL_VIDEODRIVER asked for that driver by name.
  static std::unique_ptr<SdlWindowRenderer> Create(const WindowOptions& options, Failure* failure,
                                                   std::string* message);
  ~SdlWindowRenderer() override;
  SdlWindowRenderer(const SdlWindowRenderer&) = delete;
  SdlWindowRenderer& operator=(const SdlWindowRenderer&) = delete;

  int width() const override { return view_.w; }
  int height() const override { return view_.h; }
  bool isSoftware() const override { return software_; }
  void UpdateSize() override { UpdateView(); }
  void BeginFrame(Color clear) override;
  void Submit(const DrawList& list) override;
  void EndFrame() override;
  TextureId CreateTexture(int width, int height) override;
  void UpdateTexture(TextureId texture, int x, int y, int w, int h, const std::uint32_t* argb, int pitch) override;
  void DestroyTexture(TextureId texture) override;

  // A window position (SDL window coordinates, origin top-left) as a screen point of the view.
  Vec2 WindowToScreen(Vec2 windowPoint) const;
  // The inverse: a screen point (origin bottom-left of the view) in window coordinates.
  Vec2 ScreenToWindow(Vec2 screenPoint) const;
  // Queues an SDL finger event at a window position the way a touch screen reports one (x and y
  // as fractions of the window), so driven runs and tests touch through the same path as a finger.
  void PushFinger(long long fingerId, TouchPhase phase, Vec2 windowPoint) const;

  // The largest rectangle of that aspect centred in the output, in output pixels (origin top-left).
  struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const PixelRect&) const = default;
  };
  static PixelRect Letterbox(int outputWidth, int outputHeight, float aspect = 16.0f / 9.0f);

  SDL_Window* window() const { return window_; }
  const std::string& rendererName() const { return name_; }

 private:
  SdlWindowRenderer() = default;
  void UpdateView();

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<SdlBackend> backend_;
  bool software_ = false;
  std::string name_;
  PixelRect view_{0, 0, 1280, 720};
  int outputWidth_ = 1280, outputHeight_ = 720;
  float pixelsPerWindowUnit_ = 1;
};

}  // namespace engine
