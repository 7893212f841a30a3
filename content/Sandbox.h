#pragma once
// The sandbox scene: one wave of the command line's size (1 to 3 enemies of different skins, each
// armed, placed by EnemyManager on the far side of the player), traps when asked, a three-second
// hang (or Space) and then the fight, steered by the joystick, the keyboard or the autoplay bot.
// The run ends 1.5 s after the wave or the player falls; content::Report() carries the outcome and
// the fight's numbers for the run summary.

namespace content {

void RegisterSandbox();

}  // namespace content
