/*
 * Keeps one list of hip transforms for the wave's enemies and climbs from a hip back to its
 * EnemyAI whenever enemies must be started, stopped, hidden or redirected. OnNewWave fills the
 * list; EnemyRemove shrinks it and asks the level for the next wave once it runs empty. The camera
 * queries read the same list, so an index into it holds only until the list next changes.
 */
#include "fighters/EnemyManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"
#include "fighters/EnemyAI.h"
#include "fighters/Player.h"
#include "fighters/WallController.h"
#include "match/LevelController.h"

namespace brawlix {

EnemyAI* EnemyManager::AIOf(const engine::Transform* hip) {
  return hip ? hip->gameObject()->GetComponentInParent<EnemyAI>(true) : nullptr;
}

void EnemyManager::OnNewWave(const std::vector<EnemyAI*>& list, bool) {
  enemies.clear();
  Player* p = Player::instance.Get();
  float x = p ? p->GetPositionWayFromPlayer().x : 7.0f;
  if (list.empty()) return;
  // Enemies stack downward in steps of 5 from y0: two stand at 5 and 0, three at 8, 3 and -2.
  float y0 = list.size() == 1 ? 3.0f : list.size() == 2 ? 5.0f : list.size() == 3 ? 8.0f : 3.0f;
  for (size_t i = 0; i < list.size(); ++i) {
    EnemyAI* e = list[i];
    if (!e) continue;
    // Layer and event id follow the position in the wave, so a null entry leaves a gap in both
    // instead of shifting later enemies.
    e->OnSpawn(7 + static_cast<int>(i), static_cast<EventID>(i + 1));
    e->transform()->SetPosition({x, y0 - 5.0f * static_cast<float>(i), 0});
    e->gameObject()->SetActive(true);
    if (e->Hip()) enemies.emplace_back(e->Hip()->transform());
  }
}

void EnemyManager::OnGameStart() {
  for (auto& h : enemies)
    if (EnemyAI* e = AIOf(h.Get())) e->OnGameStart();
}

void EnemyManager::OnGameEnd() {
  for (auto& h : enemies)
    if (EnemyAI* e = AIOf(h.Get())) e->OnGameEnd();
}

void EnemyManager::SetAll(bool state) {
  for (auto& h : enemies)
    if (EnemyAI* e = AIOf(h.Get())) e->gameObject()->SetActive(state);
}

void EnemyManager::ClearAll() {
  // Must run before the clear, since SetAll finds the enemies through the list.
  SetAll(false);
  enemies.clear();
}

void EnemyManager::EnemyRemove(EnemyAI* enemy) {
  auto before = enemies.size();
  // By the hip itself: a dying enemy's pieces may no longer sit under its root.
  const engine::Transform* hip = enemy && enemy->Hip() ? enemy->Hip()->transform() : nullptr;
  std::erase_if(enemies, [enemy, hip](const engine::Ref<engine::Transform>& h) {
    return !h || h.Get() == hip || AIOf(h.Get()) == enemy;
  });
  // The count taken beforehand keeps a removal on an already empty list from loading another wave.
  if (enemies.empty() && before > 0)
    if (auto* level = LevelController::Instance(); level && level->LoadWave) level->LoadWave();
}

void EnemyManager::ForceAllGetAwayFromPlayer() {
  if (auto* walls = WallController::Instance()) walls->DeactivateAll();
  for (auto& h : enemies)
    if (EnemyAI* e = AIOf(h.Get())) e->SuggestToFight(FightingStyle::WaitForRevive);
}

void EnemyManager::AbsentCheck() {
  std::erase_if(enemies,
                [](const engine::Ref<engine::Transform>& h) { return !h || !h->gameObject()->activeInHierarchy(); });
}

engine::Vec2 EnemyManager::GetMiddlePointToEnemy(int index) const {
  if (enemies.empty() || index < 0 || index >= static_cast<int>(enemies.size()) ||
      !enemies[static_cast<size_t>(index)] || !player)
    return {};
  return (enemies[static_cast<size_t>(index)]->position().xy() + player->position().xy()) * 0.5f;
}

void EnemyManager::DetectNearestAndFurthest() {
  float m = 0;
  if (enemies.empty() || !player) return;
  int recorded = preIndex;
  engine::Vec3 pp = player->position();
  for (size_t i = 0; i < enemies.size(); ++i) {
    if (!enemies[i]) continue;
    engine::Vec3 ep = enemies[i]->position();
    float dX = std::abs(ep.x - pp.x), dY = std::abs(ep.y - pp.y);
    // Distance is the larger of the horizontal gap and the vertical gap times dScale: gaps of 4
    // and 3 at 1.5 give 4.5. The largest one so far wins.
    if (m < dX || m < dY * dScale) {
      suggestedCameraPoint = (ep + pp) * 0.5f;
      m = maxDistance = std::max(dX, dY * dScale);
      recorded = static_cast<int>(i);
    }
  }
  if (recorded == preIndex) {
    // -1 tells the reader that the pick is the same as last time.
    indexRecord = -1;
  } else {
    indexRecord = preIndex = recorded;
  }
}

}  // namespace brawlix
