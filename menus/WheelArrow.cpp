/*
 * Counts each peg and plays its click when an audio controller exists.
 */
#include "menus/WheelArrow.h"

#include "foundation/AudioController.h"

namespace brawlix {

void WheelArrow::PegPassed() {
  ++ticks;
  if (auto* audio = AudioController::Instance()) audio->SpinningClick();
}

}  // namespace brawlix
