#include "engine/render/OffscreenRenderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/core/Log.h"
#include "engine/render/SdlBackend.h"

namespace engine {

OffscreenRenderer::OffscreenRenderer(int width, int height) : width_(width), height_(height) {
  // No alpha channel in the target: blending needs none and the PNG comes out opaque.
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888);
  if (!surface_) {
    Log::Error("OffscreenRenderer: cannot make a {}x{} surface: {}", width, height, SDL_GetError());
    return;
  }
  renderer_ = SDL_CreateSoftwareRenderer(surface_);
  if (!renderer_) {
    Log::Error("OffscreenRenderer: cannot make a software renderer: {}", SDL_GetError());
    return;
  }
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  backend_ = std::make_unique<SdlBackend>(renderer_, true);
}

OffscreenRenderer::~OffscreenRenderer() {
  backend_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
}

SDL_Renderer* OffscreenRenderer::sdlRenderer() const { return renderer_; }

void OffscreenRenderer::BeginFrame(Color clear) {
  current_ = {};
  if (!backend_) return;
  backend_->InvalidateState();
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawColor(renderer_, static_cast<Uint8>(math::Clamp01(clear.r) * 255 + 0.5f),
                         static_cast<Uint8>(math::Clamp01(clear.g) * 255 + 0.5f),
                         static_cast<Uint8>(math::Clamp01(clear.b) * 255 + 0.5f), 255);
  SDL_RenderClear(renderer_);
}

void OffscreenRenderer::Submit(const DrawList& list) {
  if (backend_) backend_->Submit(list, current_);
}

void OffscreenRenderer::EndFrame() {
  if (backend_) SDL_RenderFlush(renderer_);
  last_ = current_;
}

TextureId OffscreenRenderer::CreateTexture(int width, int height) {
  return backend_ ? backend_->CreateTexture(width, height) : 0;
}
void OffscreenRenderer::UpdateTexture(TextureId texture, int x, int y, int w, int h, const std::uint32_t* argb,
                                      int pitch) {
  if (backend_) backend_->UpdateTexture(texture, x, y, w, h, argb, pitch);
}
void OffscreenRenderer::DestroyTexture(TextureId texture) {
  if (backend_) backend_->DestroyTexture(texture);
}

bool OffscreenRenderer::SavePng(const std::string& path) const {
  if (!surface_) {
    Log::Error("Screenshot {}: no offscreen surface", path);
    return false;
  }
  if (IMG_SavePNG(surface_, path.c_str()) != 0) {
    Log::Error("Screenshot {}: cannot write the PNG: {}", path, IMG_GetError());
    return false;
  }
  return true;
}

Color OffscreenRenderer::ReadPixel(int x, int y) const {
  if (!surface_ || x < 0 || y < 0 || x >= width_ || y >= height_) return Color::Clear();
  int row = height_ - 1 - y;
  const auto* p =
      reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface_->pixels) + row * surface_->pitch) + x;
  Uint8 r, g, b;
  SDL_GetRGB(*p, surface_->format, &r, &g, &b);
  return {r / 255.0f, g / 255.0f, b / 255.0f, 1};
}

}  // namespace engine
