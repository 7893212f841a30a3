#pragma once
// The small bar floating over a fighter's head. It hears of health changes only through the
// event bus: the player's bar listens to PlayerHPChanged from its first activation; an enemy
// bar listens to the event of the enemy it is given for each wave.
#include "engine/core/Object.h"
#include "match/HealthBarListener.h"
#include "match/UIFollower.h"

namespace engine {
class Transform;
}

namespace brawlix {

class StickmanControl;

class UIHealthBar2 : public UIFollower, public HealthBarListener {
 public:
  // The bar graphic; its horizontal scale is the health fraction.
  engine::Ref<engine::Transform> healthBar;

  // Follows this enemy and listens to its health, starting full.
  void OnVisible(StickmanControl* enemy);
  void OnHPChanged(float hpPercent) override;
  // An enemy bar stops listening; the player's bar keeps its listener.
  void OnInvisible() override;

 protected:
  void Awake() override;
};

}  // namespace brawlix
