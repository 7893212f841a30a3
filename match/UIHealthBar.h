#pragma once
// A slider health display (the player's bar in the corner of the screen). It listens to
// `registeredEvent` from its first activation when one is set; an enemy's bar dims its
// portraits when that enemy dies.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "foundation/EventDispatcher.h"
#include "foundation/EventID.h"
#include "match/HealthBarListener.h"

namespace engine {
class Image;
}

namespace brawlix {

class HiddenStuffs;

class UIHealthBar : public engine::Component, public HealthBarListener {
 public:
  // The slider: a horizontally filled image whose fill is the health fraction.
  engine::Ref<engine::Image> healthBar;
  // The bar's switchable states.
  engine::Ref<HiddenStuffs> hider;
  // Dimmed when the enemy dies.
  std::vector<engine::Ref<engine::Image>> targetDisplays;

  static constexpr float kDeadAlpha = 0.3f;

  void OnHPChanged(float hpPercent) override;
  // Stops listening and hides the bar.
  void OnInvisible() override;

 protected:
  void Awake() override;
};

}  // namespace brawlix
