/*
 * Translates a DrawList into SDL_RenderGeometry calls and owns the SDL textures behind the
 * engine's texture ids. Submit reduces each command to a Key of texture, blend mode and clip,
 * joins neighbouring commands with equal keys and hands each run to Draw. Draw changes SDL's clip
 * and blend mode only where they differ from what it last set, so code that changes the clip on
 * the same renderer must call InvalidateState.
 */
#include "engine/render/SdlBackend.h"

#include <algorithm>
#include <cstddef>

#include "engine/core/Log.h"

namespace engine {

// Draw passes DrawVertex arrays to SDL through a cast without copying, so size and field positions
// have to match SDL_Vertex; a change to either struct stops the build here.
static_assert(sizeof(DrawVertex) == sizeof(SDL_Vertex));
static_assert(offsetof(DrawVertex, x) == offsetof(SDL_Vertex, position));
static_assert(offsetof(DrawVertex, r) == offsetof(SDL_Vertex, color));
static_assert(offsetof(DrawVertex, u) == offsetof(SDL_Vertex, tex_coord));

// The clip rectangle counts only when clipping is on; leftover values in an unclipped key do not
// split a batch.
bool SdlBackend::Key::operator==(const Key& o) const {
  return texture == o.texture && blend == o.blend && clipped == o.clipped &&
         (!clipped || (clip.x == o.clip.x && clip.y == o.clip.y && clip.w == o.clip.w && clip.h == o.clip.h));
}

SdlBackend::SdlBackend(SDL_Renderer* renderer, bool software) : renderer_(renderer), software_(software) {}

// The renderer must still exist here, since destroying an SDL renderer also frees its textures.
SdlBackend::~SdlBackend() {
  for (SDL_Texture* t : textures_)
    if (t) SDL_DestroyTexture(t);
}

void SdlBackend::InvalidateState() { stateKnown_ = false; }

SDL_Texture* SdlBackend::Find(TextureId texture) const {
  // Ids are slot numbers plus one, which leaves 0 free to mean no texture. Unknown ids and
  // destroyed slots both give null.
  if (texture == 0 || texture > textures_.size()) return nullptr;
  return textures_[texture - 1];
}

SdlBackend::Key SdlBackend::KeyOf(const DrawCommand& cmd) const {
  Key k;
  if (cmd.texture) k.texture = Find(cmd.texture);
  // The software rasteriser writes unblended fills straight into the target, many times faster
  // than blending; hardware gains nothing, so there everything stays in one blended call.
  else if (software_ && cmd.opaque)
    k.blend = SDL_BLENDMODE_NONE;
  k.clipped = cmd.clipped;
  if (cmd.clipped) k.clip = {cmd.clipX, cmd.clipY, cmd.clipW, cmd.clipH};
  return k;
}

// Only commands next to each other are merged, so the paint order of the list is kept.
void SdlBackend::Submit(const DrawList& list, RenderStats& stats) {
  const auto& cmds = list.commands();
  size_t i = 0;
  while (i < cmds.size()) {
    const Key key = KeyOf(cmds[i]);
    std::uint32_t first = cmds[i].firstIndex, count = cmds[i].indexCount;
    std::uint32_t vb = cmds[i].vertexBegin, ve = cmds[i].vertexEnd;
    size_t j = i + 1;
    // Commands that differ only in what this backend ignores become one call.
    while (j < cmds.size() && cmds[j].firstIndex == first + count && KeyOf(cmds[j]) == key) {
      count += cmds[j].indexCount;
      vb = std::min(vb, cmds[j].vertexBegin);
      ve = std::max(ve, cmds[j].vertexEnd);
      ++j;
    }
    // A command that names a texture which no longer exists is skipped; drawn with a null texture
    // it would show as a plain coloured shape.
    if (count > 0 && (!cmds[i].texture || key.texture)) Draw(key, list, first, count, vb, ve, stats);
    i = j;
  }
}

void SdlBackend::Draw(const Key& key, const DrawList& list, std::uint32_t firstIndex, std::uint32_t count,
                      std::uint32_t vertexBegin, std::uint32_t vertexEnd, RenderStats& stats) {
  if (key.clipped && (key.clip.w <= 0 || key.clip.h <= 0)) return;
  if (!stateKnown_ || state_.clipped != key.clipped ||
      (key.clipped && !(state_.clip.x == key.clip.x && state_.clip.y == key.clip.y && state_.clip.w == key.clip.w &&
                        state_.clip.h == key.clip.h))) {
    SDL_RenderSetClipRect(renderer_, key.clipped ? &key.clip : nullptr);
  }
  // SDL takes the blend mode from the texture when there is one, so the draw blend mode matters
  // only for untextured calls. It is remembered apart from state_, whose key may come from a
  // textured call that never set it.
  if (!key.texture && (!stateKnown_ || drawBlend_ != key.blend)) {
    SDL_SetRenderDrawBlendMode(renderer_, key.blend);
    drawBlend_ = key.blend;
  }
  stateKnown_ = true;
  state_ = key;

  const int* src = list.indices().data() + firstIndex;
  scratch_.resize(count);
  const int base = static_cast<int>(vertexBegin);
  // Indices count from the start of the whole list, but SDL receives only the slice from
  // vertexBegin: with a base of 1000, index 1002 becomes 2. vertexBegin must therefore not exceed
  // the smallest index used.
  for (std::uint32_t k = 0; k < count; ++k) scratch_[k] = src[k] - base;
  const auto* verts = reinterpret_cast<const SDL_Vertex*>(list.vertices().data() + vertexBegin);
  if (SDL_RenderGeometry(renderer_, key.texture, verts, static_cast<int>(vertexEnd - vertexBegin), scratch_.data(),
                         static_cast<int>(count)) != 0) {
    // Static, so a failure that repeats every frame is logged once per process.
    static bool logged = false;
    if (!logged) Log::Error("Renderer: SDL_RenderGeometry failed: {}", SDL_GetError());
    logged = true;
  }
  ++stats.geometryCalls;
  stats.triangles += static_cast<int>(count / 3);
  stats.vertices += static_cast<int>(vertexEnd - vertexBegin);
}

TextureId SdlBackend::CreateTexture(int width, int height) {
  SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, width, height);
  if (!t) {
    Log::Error("Renderer: cannot create a {}x{} texture: {}", width, height, SDL_GetError());
    return 0;
  }
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  // Start transparent: filtering may read the texels around what gets uploaded later.
  std::vector<std::uint32_t> zero(static_cast<size_t>(width) * static_cast<size_t>(height), 0u);
  SDL_UpdateTexture(t, nullptr, zero.data(), width * 4);
  // Freed slots are reused before the table grows: after destroying id 2 of 3, the next texture is
  // id 2 again. Holders must therefore forget an id once they destroy it.
  auto it = std::find(textures_.begin(), textures_.end(), nullptr);
  if (it != textures_.end()) {
    *it = t;
    return static_cast<TextureId>(it - textures_.begin() + 1);
  }
  textures_.push_back(t);
  return static_cast<TextureId>(textures_.size());
}

void SdlBackend::UpdateTexture(TextureId texture, int x, int y, int w, int h, const std::uint32_t* argb, int pitch) {
  SDL_Texture* t = Find(texture);
  // An empty rectangle is dropped here and does not reach SDL.
  if (!t || w <= 0 || h <= 0) return;
  SDL_Rect r{x, y, w, h};
  SDL_UpdateTexture(t, &r, argb, pitch);
}

void SdlBackend::DestroyTexture(TextureId texture) {
  SDL_Texture* t = Find(texture);
  if (!t) return;
  SDL_DestroyTexture(t);
  // The slot is emptied, not erased, because erasing would shift the ids of the textures behind
  // it. Destroying the same id again finds null and does nothing, provided the slot has not been
  // reused.
  textures_[texture - 1] = nullptr;
}

}  // namespace engine
