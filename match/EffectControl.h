#pragma once
// A power-up's effect on the player's fighter, one component per power-up, started through
// Player::UsePowerUp.
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "match/Effect.h"

namespace brawlix {

class Player;

class EffectControl : public engine::Component {
 public:
  // By Effect: the animation each effect plays and where its object sits on the fighter.
  static inline const std::array<const char*, 5> EffectName = {"HP recover", "power buff", "shield", "weapon appear",
                                                               "weapon disappear"};
  static inline const std::array<engine::Vec2, 5> EffectPosition = {
      {{0, 0}, {0, 0}, {0, 0}, {0.13f, -0.79f}, {0.13f, -2.022f}}};

  virtual void OnUse() {}
  virtual void OnExpired() {}

 protected:
  // The fighter this effect sits on; null once it is gone.
  Player* Owner();

 private:
  engine::Ref<Player> owner_;
};

}  // namespace brawlix
