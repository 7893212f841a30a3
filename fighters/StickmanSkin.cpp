/*
 * Turns a skin id into its data name or its player-facing title through two tables indexed by the
 * enum value.
 */
#include "fighters/StickmanSkin.h"

#include <array>

namespace brawlix {

std::string StickmanSkinName(StickmanSkin skin) {
  // The order must follow the enum. If the count grows without a new entry here, the last slot is
  // null, and building a std::string from null is undefined behaviour.
  static const std::array<const char*, kStickmanSkinCount> names = {
      "Default",   "Ninja", "Fighter",        "Army",   "TheFlash", "CaptainAmerica", "WildTurtle",
      "Spiderman", "Goku",  "SpiderBlackRed", "Batman", "Venom",    "DarthVader"};
  auto i = static_cast<int>(skin);
  // The range check turns ids such as -1 or 13 into an empty string.
  return i >= 0 && i < kStickmanSkinCount ? names[static_cast<size_t>(i)] : "";
}

std::string StickmanSkinTitle(StickmanSkin skin) {
  // Our own archetypes; the member names above stay for the profile and the data files.
  static const std::array<const char*, kStickmanSkinCount> titles = {
      "Classic",     "Ninja",         "Brawler",      "Soldier",         "Sprinter",       "Guardian",    "Shellback",
      "Masked Hero", "Spiky Fighter", "Night Runner", "Caped Vigilante", "Grinning Shade", "Black Knight"};
  auto i = static_cast<int>(skin);
  return i >= 0 && i < kStickmanSkinCount ? titles[static_cast<size_t>(i)] : "";
}

}  // namespace brawlix
