/*
 * Recentres the joystick handle when the pointer is released.
 */
#include "fighters/SmartJoystick.h"

#include "engine/ui/RectTransform.h"

namespace brawlix {

void SmartJoystick::OnPointerUp(engine::PointerEventData&) {
  if (handle) handle->SetAnchoredPosition({0, 0});
}

}  // namespace brawlix
