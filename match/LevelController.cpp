#include "match/LevelController.h"

#include "engine/core/Time.h"

namespace brawlix {

void LevelController::Update() {
  if (!playTimePaused_) playTime += engine::Time::deltaTime();
}

}  // namespace brawlix
