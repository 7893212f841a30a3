/*
 * Turns edge sensing on or off by enabling or disabling each listed detector, skipping empty
 * references.
 */
#include "fighters/WallController.h"

#include "fighters/WallDetector.h"

namespace brawlix {

void WallController::ActiveAll() {
  for (auto& d : wallDetectors)
    if (d) d->SetEnabled(true);
}

void WallController::DeactivateAll() {
  for (auto& d : wallDetectors)
    if (d) d->SetEnabled(false);
}

}  // namespace brawlix
