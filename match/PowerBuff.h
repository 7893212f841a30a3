#pragma once
// The power buff: the player's damage goes up (270) for `duration` seconds of game time, with an
// aura looping meanwhile. A second use while it runs changes nothing.
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "match/EffectControl.h"

namespace engine {
class SkeletonAnimation;
}

namespace brawlix {

class PowerBuff : public EffectControl {
 public:
  std::vector<engine::Ref<engine::SkeletonAnimation>> effects;
  // Authored with the player's fighter.
  float duration = 10;
  bool isUsing = false;

  void OnUse() override;
  void OnExpired() override;

 private:
  engine::Routine Expire();
};

}  // namespace brawlix
