#pragma once
// The heal power-up: 35 % of the maximum at once, shown as a heal number even when nothing was
// missing.
#include "engine/core/Object.h"
#include "match/EffectControl.h"

namespace engine {
class SkeletonAnimation;
}

namespace brawlix {

class Heal : public EffectControl {
 public:
  static constexpr int HEAL_PERCENT_OF_100 = 35;
  engine::Ref<engine::SkeletonAnimation> effect;

  void OnUse() override;
};

}  // namespace brawlix
