/*
 * Keeps one shared table of layer names, filled with defaults on first use, and turns names into
 * indexes or bit masks.
 */
#include "engine/core/Layers.h"

#include <array>
#include <cassert>
#include <initializer_list>

namespace engine {
namespace {
std::array<std::string, Layers::kCount>& Names() {
  static std::array<std::string, Layers::kCount> n = [] {
    std::array<std::string, Layers::kCount> a;
    a[0] = "Default";
    a[1] = "TransparentFX";
    a[2] = "Ignore Raycast";
    a[4] = "Water";
    a[5] = "UI";
    return a;
  }();
  return n;
}
}  // namespace

int Layers::NameToLayer(const std::string& name) {
  // Unnamed slots hold empty strings, so without this check an empty name would match slot 3.
  if (name.empty()) return -1;
  auto& n = Names();
  // If two layers share a name, the lower index wins.
  for (int i = 0; i < kCount; ++i)
    if (n[static_cast<size_t>(i)] == name) return i;
  return -1;
}

const std::string& Layers::LayerToName(int layer) {
  // Static, so the reference returned for an out-of-range layer stays valid.
  static const std::string none;
  return layer >= 0 && layer < kCount ? Names()[static_cast<size_t>(layer)] : none;
}

void Layers::SetName(int layer, std::string name) {
  assert(layer >= 0 && layer < kCount);
  Names()[static_cast<size_t>(layer)] = std::move(name);
}

unsigned Layers::GetMask(std::initializer_list<const char*> names) {
  unsigned m = 0;
  for (const char* n : names) {
    int l = NameToLayer(n);
    // "Water" and "UI" give 16 | 32 = 48.
    if (l >= 0) m |= 1u << l;
  }
  return m;
}

}  // namespace engine
