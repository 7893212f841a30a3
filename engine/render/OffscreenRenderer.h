#pragma once
// Draws into a memory surface with SDL's software renderer: no display needed. Used for
// screenshots (SavePng) and for tests that look at pixels. As a window does, it keeps the view
// 16:9: a surface of another shape gets black bars, and width() and height() are the view's.
#include <memory>
#include <string>

#include "engine/render/Renderer.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace engine {

class SdlBackend;

class OffscreenRenderer : public Renderer {
 public:
  OffscreenRenderer(int width, int height);
  ~OffscreenRenderer() override;
  OffscreenRenderer(const OffscreenRenderer&) = delete;
  OffscreenRenderer& operator=(const OffscreenRenderer&) = delete;

  // False when the surface or renderer could not be made (logged).
  bool valid() const { return backend_ != nullptr; }

  int width() const override { return width_; }
  int height() const override { return height_; }
  bool isSoftware() const override { return true; }
  void BeginFrame(Color clear) override;
  void Submit(const DrawList& list) override;
  void EndFrame() override;
  TextureId CreateTexture(int width, int height) override;
  void UpdateTexture(TextureId texture, int x, int y, int w, int h, const std::uint32_t* argb, int pitch) override;
  void DestroyTexture(TextureId texture) override;

  // Writes the last frame as a PNG; false on failure, with the reason in `error` when given,
  // else in a logged line naming the file. A failed write leaves no partial file behind.
  bool SavePng(const std::string& path, std::string* error = nullptr) const;
  // The colour at a screen point (origin bottom-left, y up; see Camera.h), opaque.
  Color ReadPixel(int x, int y) const;

  SDL_Renderer* sdlRenderer() const;
  SDL_Surface* surface() const { return surface_; }

 private:
  int width_, height_;
  int viewX_ = 0, viewY_ = 0;  // the view's corner in the surface (origin top-left)
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<SdlBackend> backend_;
};

}  // namespace engine
