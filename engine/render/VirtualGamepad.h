#pragma once
// A game controller that exists only in software (SDL's virtual joystick with the standard
// controller layout): driven runs and tests press its buttons and tilt its left stick, and the
// InputSystem reads it as it reads a real pad. Needs SDL video (the InputSystem pumps events
// only then).
#include "engine/core/Math.h"
#include "engine/render/Input.h"

struct _SDL_Joystick;

namespace engine {

class VirtualGamepad {
 public:
  VirtualGamepad();
  ~VirtualGamepad();
  VirtualGamepad(const VirtualGamepad&) = delete;
  VirtualGamepad& operator=(const VirtualGamepad&) = delete;

  bool valid() const { return joystick_ != nullptr; }
  void SetButton(GamepadButton button, bool down);
  // x and y from -1 to 1, y up.
  void SetStick(Vec2 leftStick);

 private:
  _SDL_Joystick* joystick_ = nullptr;
  int deviceIndex_ = -1;
};

}  // namespace engine
