#pragma once
#include <cstdint>
#include <string>

namespace brawlix {

// The skin id used by the profile, the shop and the templates.
enum class StickmanSkin : int32_t {
  Classic = 0,
  Ninja = 1,
  Brawler = 2,
  Soldier = 3,
  Sprinter = 4,
  Sentinel = 5,
  Stonehide = 6,
  Acrobat = 7,
  Monk = 8,
  Ember = 9,
  Samurai = 10,
  Diver = 11,
  Beekeeper = 12,
};
inline constexpr int kStickmanSkinCount = 13;

// The member name ("Sentinel"): data files, template names and logs. Empty for an id outside the list.
std::string StickmanSkinName(StickmanSkin skin);
// The name players see ("Sentinel"); empty for an id outside the list.
std::string StickmanSkinTitle(StickmanSkin skin);

}  // namespace brawlix
