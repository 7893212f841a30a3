#pragma once
// An enemy fighter that steers itself: each physics step its fighting style pushes the head toward
// or away from the player, or toward the middle, and gives way when its timer runs out.
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "fighters/EnemyTypes.h"
#include "fighters/StickmanControl.h"

namespace engine {
class HingeJoint2D;
}

namespace brawlix {

class EnemyAI : public StickmanControl {
 public:
  engine::Ref<engine::HingeJoint2D> bodyHingeJoint;
  float timeThreshold = 0;
  // The current style, run every physics step: one of the four style operations, bound to this enemy.
  SuggestedFunction fightingStyle;
  float time = 0;

  // Which of the four operations fightingStyle is bound to.
  FightingStyle CurrentStyle() const { return style_; }
  // Writing the style also resets its timer.
  void SetFightingStyle(FightingStyle s);
  // The base period: a faster enemy has shorter phases.
  float T() const;
  void SetTimeThresholdScale(float value) { timeThreshold = T() * value; }

  void ExtraStart() override;
  void OnSpawn(int gaveLayer, EventID eventID);
  void OnGameStart() override;
  void OnGameEnd();
  void SuggestToFight(FightingStyle style);
  void SetStats(EnemyType enemyType, float hpScale);
  void ExtraDie(Weapon* rightWeapon, Weapon* leftWeapon) override;
  engine::Vec2 GetToPlayer() const;

  void ApproachToPlayer();
  void GetAwayFromPlayer();
  void RetrieveToMid();
  void WaitForRevive();

 protected:
  void FixedUpdate() override;

 private:
  void Push(engine::Vec2 force);
  float Speed() const;
  FightingStyle style_ = FightingStyle::ApproachToPlayer;
};

}  // namespace brawlix
