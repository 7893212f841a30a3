#pragma once
// The small bar floating over a fighter's head. It hears of health changes only through the
// event bus: the player's bar listens to PlayerHPChanged from its first activation; an enemy
// bar listens to the event of the enemy it is given for each wave.
#include <any>

#include "engine/core/Object.h"
#include "foundation/EventDispatcher.h"
#include "foundation/EventID.h"
#include "match/IHPChange.h"
#include "match/UIFollower.h"

namespace engine {
class Transform;
}

namespace brawlix {

class StickmanControl;

class UIHealthBar2 : public UIFollower, public IHPChange {
 public:
  EventID registeredEvent = EventID::None;
  // The bar graphic; its horizontal scale is the health fraction.
  engine::Ref<engine::Transform> healthBar;
  // The listener on the bus, kept so that it can be removed.
  EventCallback _OnReceiveEventRef;

  // Follows this enemy and listens to its health, starting full.
  void OnVisible(StickmanControl* enemy);
  void OnHPChanged(float hpPercent) override;
  // An enemy bar stops listening; the player's bar keeps its listener.
  void OnInvisible() override;
  void RemoveListener();
  bool IsListening() const { return listening_; }

 protected:
  void Awake() override;

 private:
  void Register(EventID id);
  void MakeListener();
  bool listening_ = false;
};

}  // namespace brawlix
