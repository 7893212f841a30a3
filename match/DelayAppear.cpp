/*
 * Freezes the skeleton through its time scale on enabling, and a routine restores normal speed
 * after the random wait.
 */
#include "match/DelayAppear.h"

#include "engine/core/Random.h"
#include "engine/render/SkeletonAnimation.h"

namespace brawlix {

void DelayAppear::OnEnable() {
  if (!spine) return;
  spine->timeScale = 0;
  StartRoutine(Appear(engine::Random::Range(kMinDelay, kMaxDelay)));
}

engine::Routine DelayAppear::Appear(float delay) {
  co_await engine::Seconds(delay);
  // The skeleton may be destroyed during the wait.
  if (spine) spine->timeScale = 1;
}

}  // namespace brawlix
