#pragma once
// The live enemies of the current wave: placing, starting and stopping them together, and the
// distance queries the camera reads.
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "foundation/Singleton.h"

namespace engine {
class Transform;
}

namespace brawlix {

class EnemyAI;

class EnemyManager : public Singleton<EnemyManager> {
 public:
  // The hip of every live enemy, in spawn order.
  std::vector<engine::Ref<engine::Transform>> enemies;
  engine::Ref<engine::Transform> player;
  float dScale = 1.5f;
  engine::Vec3 suggestedCameraPoint{};
  float maxDistance = 0;
  int32_t indexRecord = -1;
  int32_t preIndex = -1;

  const std::vector<engine::Ref<engine::Transform>>& Enemies() const { return enemies; }
  void OnNewWave(const std::vector<EnemyAI*>& list, bool isRandom);
  void OnGameStart();
  void OnGameEnd();
  void SetAll(bool state);
  void ClearAll();
  void EnemyRemove(EnemyAI* enemy);
  void ForceAllGetAwayFromPlayer();
  void AbsentCheck();
  engine::Vec2 GetMiddlePointToEnemy(int index) const;
  void DetectNearestAndFurthest();

  static EnemyAI* AIOf(const engine::Transform* hip);

 protected:
  void OnDisable() override { indexRecord = preIndex; }
};

}  // namespace brawlix
