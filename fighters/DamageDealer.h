#pragma once
// Pushes its fighter's head away from whatever tagged "Enemy Dealer" it touches.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace brawlix {

class StickmanControl;

class DamageDealer : public engine::Component {
 public:
  engine::Ref<StickmanControl> stickman;
  float scale = 1;

 protected:
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
};

}  // namespace brawlix
