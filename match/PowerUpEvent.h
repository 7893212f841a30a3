#pragma once
// The in-fight bar of four power-up buttons, one per PowerUp in order. Collision damage unlocks
// the random weapon when the player's weapon is knocked out of a hand.
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "foundation/PowerUp.h"
#include "menus/EventHolder.h"

namespace brawlix {

class PowerUpItem;

class PowerUpEvent : public EventHolder {
 public:
  std::vector<engine::Ref<PowerUpItem>> powerUps;

  // The bar of the loaded scene, if any.
  static PowerUpEvent* Instance();

  void LoadItems();
  bool ClickAction(engine::PointerEventData* eventData, engine::GameObject* clicked) override;
  void ActiveRandomWeaponItem(bool state);
  // The button's place in screen fractions (the tutorial's pointer goes there).
  engine::Vec2 GetAnchorPosition(PowerUp powerUp) const;

 protected:
  void Awake() override;
  void Start() override { LoadItems(); }
  void OnDestroy() override;

 private:
  static inline engine::Ref<PowerUpEvent> instance;
};

}  // namespace brawlix
