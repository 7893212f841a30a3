#pragma once
// A renderer that draws nothing and keeps what it was given: the last frame's submitted geometry
// and texture traffic. Tests read it to check what a frame would show and in which order.
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

class NullRenderer : public Renderer {
 public:
  explicit NullRenderer(int width = 1280, int height = 720) : width_(width), height_(height) {}

  int width() const override { return width_; }
  int height() const override { return height_; }
  void SetSize(int width, int height) {
    width_ = width;
    height_ = height;
  }

  void BeginFrame(Color clear) override;
  void Submit(const DrawList& list) override;
  void EndFrame() override;
  TextureId CreateTexture(int width, int height) override;
  void UpdateTexture(TextureId texture, int x, int y, int w, int h, const std::uint32_t* argb, int pitch) override;
  void DestroyTexture(TextureId texture) override;

  // One submitted triangle in draw order, in target pixels (origin top-left, y down).
  struct Triangle {
    TextureId texture = 0;
    DrawVertex v[3];
  };
  // The last completed frame (or the one in progress before its EndFrame).
  const std::vector<Triangle>& triangles() const { return frameDone_ ? done_ : building_; }
  Color clearColor() const { return clear_; }
  int framesRendered() const { return frames_; }
  int texturesCreated() const { return texturesCreated_; }
  int textureUpdates() const { return textureUpdates_; }
  int liveTextures() const { return texturesCreated_ - texturesDestroyed_; }

 private:
  int width_, height_;
  Color clear_;
  std::vector<Triangle> building_, done_;
  bool frameDone_ = false;
  int frames_ = 0;
  int texturesCreated_ = 0, texturesDestroyed_ = 0, textureUpdates_ = 0;
  TextureId nextTexture_ = 1;
};

}  // namespace engine
