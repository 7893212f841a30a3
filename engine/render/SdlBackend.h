#pragma once
// Internal to the SDL renderers: turns DrawLists into SDL_RenderGeometry calls on one
// SDL_Renderer and keeps the textures made on it. Includes SDL, so only .cpp files use it.
#include <SDL.h>

#include <cstdint>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"

namespace engine {

class SdlBackend {
 public:
  SdlBackend(SDL_Renderer* renderer, bool software);
  ~SdlBackend();
  SdlBackend(const SdlBackend&) = delete;
  SdlBackend& operator=(const SdlBackend&) = delete;

  SDL_Renderer* renderer() const { return renderer_; }
  bool software() const { return software_; }

  void Submit(const DrawList& list, RenderStats& stats);
  TextureId CreateTexture(int width, int height);
  void UpdateTexture(TextureId texture, int x, int y, int w, int h, const std::uint32_t* argb, int pitch);
  void DestroyTexture(TextureId texture);
  SDL_Texture* Find(TextureId texture) const;
  // Forgets the cached clip and blend state (after the caller changed them directly).
  void InvalidateState();

 private:
  struct Key {
    SDL_Texture* texture = nullptr;
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    bool clipped = false;
    SDL_Rect clip{0, 0, 0, 0};
    bool operator==(const Key& o) const;
  };
  Key KeyOf(const DrawCommand& cmd) const;
  void Draw(const Key& key, const DrawList& list, std::uint32_t firstIndex, std::uint32_t count,
            std::uint32_t vertexBegin, std::uint32_t vertexEnd, RenderStats& stats);

  SDL_Renderer* renderer_;
  bool software_;
  std::vector<SDL_Texture*> textures_;  // by id - 1
  std::vector<int> scratch_;
  bool stateKnown_ = false;
  Key state_;
  SDL_BlendMode drawBlend_ = SDL_BLENDMODE_BLEND;
};

}  // namespace engine
