#include "match/Blood.h"

#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"

namespace brawlix {

void Blood::OnEnable() {
  initRot = transform()->eulerAngles();
  // A reused spray starts over: the emitter plays by itself only on its very first enable.
  if (particle) {
    particle->Stop(true);
    particle->Play();
  }
}

void Blood::LiveAction() { transform()->SetEulerAngles(initRot); }

}  // namespace brawlix
