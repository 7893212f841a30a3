#pragma once
#include <cstdint>
#include <string>

namespace brawlix {

// The skin id used by the profile, the shop and the templates.
enum class StickmanSkin : int32_t {
  Default = 0,
  Ninja = 1,
  Fighter = 2,
  Army = 3,
  TheFlash = 4,
  CaptainAmerica = 5,
  WildTurtle = 6,
  Spiderman = 7,
  Goku = 8,
  SpiderBlackRed = 9,
  Batman = 10,
  Venom = 11,
  DarthVader = 12,
};
inline constexpr int kStickmanSkinCount = 13;

// The member name ("CaptainAmerica"); empty for an id outside the list. Data and logs only.
std::string StickmanSkinName(StickmanSkin skin);
// The name players see ("Guardian"); empty for an id outside the list.
std::string StickmanSkinTitle(StickmanSkin skin);

}  // namespace brawlix
