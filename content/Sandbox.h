#pragma once
// The sandbox scene: one wave of the command line's size (1 to 3 enemies of different skins, each
// armed, placed by EnemyManager on the far side of the player), traps when asked, a three-second
// hang (or Space) and then the fight, steered by the joystick, the keyboard or the autoplay bot.
// The run ends 1.5 s after the wave or the player falls; content::Report() carries the outcome and
// the fight's numbers for the run summary.
#include <functional>

#include "engine/core/Math.h"

namespace brawlix {
class EnemyAI;
class Player;
}  // namespace brawlix

namespace content {

// Where the player hangs before a fight (and where the menu's carrier keeps it).
inline constexpr engine::Vec3 kFightSpawn{-4, -3.2f, 0};

struct FightOptions {
  // A fighter carried in from the menu; null builds one.
  brawlix::Player* carried = nullptr;
  bool endRunWhenDecided = true;
  // Called once when the wave or the player falls.
  std::function<void(bool won)> onDecided;
};

// The sandbox's wave, arena, camera, effects and joystick into the loaded scene.
void BuildFight(const FightOptions& options);

// A placed enemy faces the player, hangs at its own height rather than the template's, and gets
// its hit effects.
void DressEnemy(brawlix::EnemyAI* e);

void RegisterSandbox();

}  // namespace content
