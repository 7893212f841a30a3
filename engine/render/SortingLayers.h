#pragma once
// Named sorting layers in drawing order: "Default", "Low UI", "UI", "Beyond UI" to start with.
// Drawables and UI canvases draw layer by layer, then by order in layer, then by creation.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SortingLayers {
 public:
  static const std::vector<std::string>& Names();
  // Position of the layer in drawing order; an unknown name counts as "Default" (warned once).
  static int Value(std::string_view name);
  static bool Exists(std::string_view name);
  // Adds a layer drawn above all others, or at index (0 is drawn first).
  static void Add(std::string name);
  static void Insert(int index, std::string name);
  static void ResetToDefaults();
  // Bumped on every change, so cached values can be refreshed.
  static unsigned version();
};

}  // namespace engine
