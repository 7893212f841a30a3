#pragma once
// Hands the enemy bars to the enemies of each new wave, and hides or disconnects every bar when
// the fight ends.
#include <vector>

#include "engine/core/Object.h"
#include "foundation/Singleton.h"

namespace brawlix {

class EnemyAI;
class UIFollower;
class UIHealthBar;
class UIHealthBar2;

class HealthBarController : public Singleton<HealthBarController> {
 public:
  // The slider displays.
  std::vector<engine::Ref<UIHealthBar>> healthBars;
  // The enemy bars, by slot in the wave.
  std::vector<engine::Ref<UIHealthBar2>> healthBar2s;
  // The player's followers; the one at index 1 carries the player's bar.
  std::vector<engine::Ref<UIFollower>> playerFollower;

  // Enemy j of the wave gets bar j. skinIds is accepted and not used.
  void ChangeHealthBarUI(const std::vector<EnemyAI*>& enemies, const std::vector<int>& skinIds);
  void HideAll();
  // One enemy bar (the tutorial reveals them one by one).
  void SetHealthBarActive(int index, bool state);
  void SetPlayerFollowerActive(int index, bool state);
  // Every enemy bar, the player's bar and the slider displays leave the bus (before the scene
  // is reloaded, so the bus keeps nothing of bars about to be destroyed).
  void RemoveAllListener();
};

}  // namespace brawlix
