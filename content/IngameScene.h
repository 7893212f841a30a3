#pragma once
// "Ingame": the fight, with the fighter the carrier brought from the menu, a pause button, and
// the screens of the fight's end (win, lose, revive) and of the pause. The level flow replaces the
// sandbox's wave with the levels' waves.
namespace content {

void RegisterIngameScene();

}  // namespace content
