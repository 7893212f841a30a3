/*
 * Records what a frame would draw without drawing it: Submit expands the indexed commands into
 * separate triangles and adds up statistics, and EndFrame publishes both, so the last finished
 * frame's triangles stay intact while the next is built.
 */
#include "engine/render/NullRenderer.h"

namespace engine {

void NullRenderer::BeginFrame(Color clear) {
  clear_ = clear;
  building_.clear();
  frameDone_ = false;
  current_ = {};
}

void NullRenderer::Submit(const DrawList& list) {
  const auto& v = list.vertices();
  const auto& idx = list.indices();
  for (const DrawCommand& cmd : list.commands()) {
    ++current_.geometryCalls;
    // Only whole triangles are taken: an indexCount of 7 gives two, and the seventh index is
    // ignored.
    for (std::uint32_t i = cmd.firstIndex; i + 3 <= cmd.firstIndex + cmd.indexCount; i += 3) {
      Triangle t;
      t.texture = cmd.texture;
      for (int k = 0; k < 3; ++k) t.v[k] = v[static_cast<size_t>(idx[i + static_cast<std::uint32_t>(k)])];
      building_.push_back(t);
      ++current_.triangles;
    }
    current_.vertices += static_cast<int>(cmd.vertexEnd - cmd.vertexBegin);
  }
}

void NullRenderer::EndFrame() {
  // Swapping avoids a copy and lets the next frame reuse the older buffer's capacity.
  done_.swap(building_);
  building_.clear();
  frameDone_ = true;
  ++frames_;
  last_ = current_;
}

TextureId NullRenderer::CreateTexture(int, int) {
  ++texturesCreated_;
  return nextTexture_++;
}

void NullRenderer::UpdateTexture(TextureId, int, int, int, int, const std::uint32_t*, int) { ++textureUpdates_; }

void NullRenderer::DestroyTexture(TextureId) { ++texturesDestroyed_; }

}  // namespace engine
