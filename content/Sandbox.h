#pragma once
// The sandbox scene: the arena and the player's fighter, lifted, landing, bobbing on its strings
// and released after three seconds (or Space), then steered by the joystick or the keyboard.

namespace content {

void RegisterSandbox();

}  // namespace content
