#pragma once
// The 32 named object layers. The game names its own; physics and cameras filter by them.
#include <initializer_list>
#include <string>

namespace engine {

class Layers {
 public:
  static constexpr int kCount = 32;
  // -1 when no layer has that name.
  static int NameToLayer(const std::string& name);
  static const std::string& LayerToName(int layer);
  static void SetName(int layer, std::string name);
  // Bit mask of the named layers; unknown names are skipped.
  static unsigned GetMask(std::initializer_list<const char*> names);
};

}  // namespace engine
