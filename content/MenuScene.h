#pragma once
// The two scenes of the game: "Menu" (the main menu with the fighter standing in the middle, the
// story and survival buttons, the edge areas with shop, daily reward, wheel and settings, and the
// menu's screens) and "Ingame" (a fight with the fighter carried in from the menu, its pause,
// win, lose and revive screens). Also the carrier that travels between them.
namespace brawlix {
class Traveler;
}

namespace content {

inline constexpr const char* kMenuScene = "Menu";
inline constexpr const char* kIngameScene = "Ingame";

// The carrier with its travelling canvas (currency pane, settings pop-up, blocking mask).
brawlix::Traveler* BuildTraveler();

void RegisterMenuScenes();

}  // namespace content
