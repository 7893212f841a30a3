/*
 * Keeps the enabled drawables in an unordered vector in which each one remembers its own slot, so
 * joining and leaving take constant time.
 */
#include "engine/render/Drawable.h"

#include "engine/render/SortingLayers.h"

namespace engine {
namespace {
std::vector<Drawable*>& Registry() {
  static std::vector<Drawable*> r;
  return r;
}
unsigned long long g_created = 0;
}  // namespace

Drawable::Drawable() : creation_(++g_created) {}

Drawable::~Drawable() { OnDisable(); }

void Drawable::SetSortingLayerName(std::string name) {
  layerName_ = std::move(name);
  layerVersion_ = 0;
}

int Drawable::sortingLayerValue() const {
  if (layerVersion_ != SortingLayers::version()) {
    layerValue_ = SortingLayers::Value(layerName_);
    layerVersion_ = SortingLayers::version();
  }
  return layerValue_;
}

const std::vector<Drawable*>& Drawable::Enabled() { return Registry(); }

void Drawable::OnEnable() {
  if (index_ >= 0) return;
  index_ = static_cast<int>(Registry().size());
  Registry().push_back(this);
}

void Drawable::OnDisable() {
  if (index_ < 0) return;
  auto& r = Registry();
  Drawable* last = r.back();
  // The last entry fills the gap: with A, B, C and index_ 0, C moves to slot 0. If this is itself
  // the last entry, index_ must be set to -1 only after the line below has written it.
  r[static_cast<size_t>(index_)] = last;
  last->index_ = index_;
  r.pop_back();
  index_ = -1;
}

}  // namespace engine
