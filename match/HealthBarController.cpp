/*
 * Switches the bars on and off by slot and passes each enemy of a wave to the bar with the same
 * index. Missing bars are logged or skipped, so one gap does not stop the rest.
 */
#include "match/HealthBarController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "fighters/EnemyAI.h"
#include "match/UIFollower.h"
#include "match/UIHealthBar.h"
#include "match/UIHealthBar2.h"

namespace brawlix {

// Only as many bars as there are enemies are touched: with two enemies and three bars, the third
// stays as it was.
void HealthBarController::ChangeHealthBarUI(const std::vector<EnemyAI*>& enemies, const std::vector<int>&) {
  for (size_t j = 0; j < enemies.size(); ++j) {
    if (j >= healthBar2s.size() || !healthBar2s[j]) {
      engine::Log::Warning("Something wrong! No health bar for enemy {} of the wave", j);
      continue;
    }
    healthBar2s[j]->OnVisible(enemies[j]);
  }
}

// This only deactivates the objects; disconnecting them is left to RemoveAllListener.
void HealthBarController::HideAll() {
  for (auto& bar : healthBar2s)
    if (bar) bar->gameObject()->SetActive(false);
  for (auto& follower : playerFollower)
    if (follower) follower->gameObject()->SetActive(false);
}

void HealthBarController::SetHealthBarActive(int index, bool state) {
  // The sign is tested before the cast to size_t, which would turn -1 into a huge index.
  if (index < 0 || index >= static_cast<int>(healthBar2s.size()) || !healthBar2s[static_cast<size_t>(index)]) {
    engine::Log::Warning("Something wrong! No health bar {}", index);
    return;
  }
  healthBar2s[static_cast<size_t>(index)]->gameObject()->SetActive(state);
}

void HealthBarController::SetPlayerFollowerActive(int index, bool state) {
  if (index < 0 || index >= static_cast<int>(playerFollower.size()) || !playerFollower[static_cast<size_t>(index)]) {
    engine::Log::Warning("Something wrong! No player follower {}", index);
    return;
  }
  playerFollower[static_cast<size_t>(index)]->gameObject()->SetActive(state);
}

void HealthBarController::RemoveAllListener() {
  for (auto& bar : healthBar2s)
    if (bar) bar->RemoveListener();
  // Followers can be of other types, so the cast picks out the health bars; an empty slot yields
  // null and is skipped.
  for (auto& follower : playerFollower)
    if (auto* bar = dynamic_cast<UIHealthBar2*>(follower.Get())) bar->RemoveListener();
  for (auto& bar : healthBars)
    if (bar) bar->RemoveListener();
}

}  // namespace brawlix
