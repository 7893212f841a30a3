#include "engine/render/VirtualGamepad.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

VirtualGamepad::VirtualGamepad() {
  // SDL drops a pad's presses while no window has the keyboard's focus, as a window of a
  // virtual display under test often has not; a software pad presses regardless.
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0) {
    Log::Warning("No virtual game controller: {}", SDL_GetError());
    return;
  }
  deviceIndex_ = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                           SDL_CONTROLLER_BUTTON_MAX, 0);
  if (deviceIndex_ >= 0) joystick_ = SDL_JoystickOpen(deviceIndex_);
  if (!joystick_) Log::Warning("No virtual game controller: {}", SDL_GetError());
}

VirtualGamepad::~VirtualGamepad() {
  if (joystick_) SDL_JoystickClose(joystick_);
  if (deviceIndex_ >= 0) SDL_JoystickDetachVirtual(deviceIndex_);
  SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
}

void VirtualGamepad::SetButton(GamepadButton button, bool down) {
  // The virtual pad's buttons are numbered as SDL's controller buttons, in GamepadButton's order.
  if (joystick_) SDL_JoystickSetVirtualButton(joystick_, static_cast<int>(button), down ? 1 : 0);
}

void VirtualGamepad::SetStick(Vec2 v) {
  if (!joystick_) return;
  auto axis = [](float f) { return static_cast<Sint16>(std::clamp(f, -1.0f, 1.0f) * 32767.0f); };
  SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_LEFTX, axis(v.x));
  SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_LEFTY, axis(-v.y));
}

}  // namespace engine
