#include "fighters/StickmanSkin.h"

#include <array>

namespace brawlix {

std::string StickmanSkinName(StickmanSkin skin) {
  static const std::array<const char*, kStickmanSkinCount> names = {
      "Classic", "Ninja", "Brawler", "Soldier", "Sprinter", "Sentinel", "Stonehide",
      "Acrobat", "Monk",  "Ember",   "Samurai", "Diver",    "Beekeeper"};
  auto i = static_cast<int>(skin);
  return i >= 0 && i < kStickmanSkinCount ? names[static_cast<size_t>(i)] : "";
}

std::string StickmanSkinTitle(StickmanSkin skin) {
  // One name everywhere: the data files, the shop and the fight read alike.
  return StickmanSkinName(skin);
}

}  // namespace brawlix
