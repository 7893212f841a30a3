#pragma once
// The shield power-up (also the revive's): the player is immune while "shield" plays, and no
// longer once its track has moved on to the empty animation.
#include "engine/core/Object.h"
#include "match/EffectControl.h"

namespace engine {
class SkeletonAnimation;
class TrackEntry;
}  // namespace engine

namespace brawlix {

class Shield : public EffectControl {
 public:
  engine::Ref<engine::SkeletonAnimation> effect;

  void OnUse() override;
  void OnExpired() override;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void OnEntryEnd(engine::TrackEntry* entry);
  bool watching_ = false;
};

}  // namespace brawlix
