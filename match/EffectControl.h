#pragma once
// A power-up's effect on the player's fighter, one component per power-up.
#include "engine/core/Component.h"

namespace brawlix {

class EffectControl : public engine::Component {
 public:
  virtual void OnUse() {}
  virtual void OnExpired() {}
};

}  // namespace brawlix
