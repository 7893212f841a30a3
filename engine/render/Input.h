#pragma once
// Keyboard, mouse and touch state for the frame, fed from SDL events by InputSystem (windowed
// runs) or synthetically (tests, bots). Positions are screen points (origin bottom-left, y up;
// see Camera.h). "Down"/"Up" queries are true for the one frame in which the change arrived.
//
// Pointer events (mouse buttons and fingers, with moves) are also kept in order in a per-frame
// queue for the UI's event system: pointer id -1/-2/-3 for the left/right/middle mouse button
// (-1 for a plain mouse move), 0, 1, ... for fingers.
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class Key {
  Unknown,
  Left,
  Right,
  Up,
  Down,
  W,
  A,
  S,
  D,
  Space,
  Escape,
  // The phone's back key (Android's AC_BACK).
  Back,
  Return,
  Backspace,
  Tab,
  LeftShift,
  RightShift,
};

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// A game controller's buttons by their place on the pad (SDL's game controller layout).
enum class GamepadButton {
  South,
  East,
  West,
  North,
  Back,
  Guide,
  Start,
  LeftStick,
  RightStick,
  LeftShoulder,
  RightShoulder,
  DpadUp,
  DpadDown,
  DpadLeft,
  DpadRight,
  Count
};

struct Touch {
  int fingerId = 0;
  Vec2 position;
  Vec2 deltaPosition;
  TouchPhase phase = TouchPhase::Began;
};

struct PointerEvent {
  enum class Type { Down, Move, Up };
  Type type = Type::Move;
  int pointerId = -1;
  Vec2 position;
};

class Input {
 public:
  static bool GetKey(Key key);
  static bool GetKeyDown(Key key);
  static bool GetKeyUp(Key key);
  // By SDL keycode (SDLK_*), for keys the enum does not name.
  static bool GetKeyCode(int sdlKeycode);
  static bool GetKeyCodeDown(int sdlKeycode);
  static bool anyKeyDown();
  // Arrow keys and WASD as a direction with components in {-1, 0, 1}.
  static Vec2 KeyboardDirection();

  static Vec2 mousePosition();
  // 0 left, 1 right, 2 middle.
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);

  static int touchCount();
  static Touch GetTouch(int index);

  // Game controllers (every connected pad counts as one): the left stick with y up, zero inside
  // its dead zone and at most 1 long, and the buttons, held or pressed this frame.
  static Vec2 GamepadStick();
  static bool GetGamepadButton(GamepadButton button);
  static bool GetGamepadButtonDown(GamepadButton button);

  // This frame's pointer events in arrival order; TakePointerEvents hands them over once.
  static const std::vector<PointerEvent>& pointerEvents();
  static std::vector<PointerEvent> TakePointerEvents();

  // Synthetic input: applied at the start of the next frame, in order, like real events.
  static void SimulateKey(Key key, bool down);
  static void SimulateKeyCode(int sdlKeycode, bool down);
  static void SimulateMouseMove(Vec2 position);
  static void SimulateMouseButton(int button, bool down, Vec2 position);
  static void SimulateTouch(int fingerId, TouchPhase phase, Vec2 position);

  // Forgets all state and queued input.
  static void Reset();

  // For InputSystem: starts a frame (clears the one-frame flags, applies synthetic input)...
  static void BeginFrame();
  // ...then reports what SDL delivered.
  static void OnKey(int sdlKeycode, bool down, bool repeat);
  static void OnMouseMove(Vec2 position);
  static void OnMouseButton(int button, bool down, Vec2 position);
  // fingerKey: the platform's finger id; fingers get small ids in order of arrival.
  static void OnFinger(long long fingerKey, TouchPhase phase, Vec2 position);
  // A pad's button, or its left stick (x and y from -1 to 1, y down as SDL gives it).
  static void OnGamepadButton(GamepadButton button, bool down);
  static void OnGamepadStick(Vec2 leftStick);

  static int ToKeycode(Key key);
};

}  // namespace engine
