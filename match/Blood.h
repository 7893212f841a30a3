#pragma once
// A pooled blood spray stuck to a limb. It keeps the world rotation it was placed with, so the
// spray points where the hit sent it however the limb turns afterwards.
#include "engine/core/Math.h"
#include "match/Ammo.h"

namespace engine {
class ParticleSystem;
}

namespace brawlix {

class Blood : public Ammo {
 public:
  engine::Ref<engine::ParticleSystem> particle;
  // World rotation to keep, taken each time the spray is placed and shown.
  engine::Vec3 initRot{};

 protected:
  void OnEnable() override;
  void LiveAction() override;
};

}  // namespace brawlix
