/*
 * Keeps keyboard, mouse, touch and gamepad state in one shared State, turning reported changes
 * into held flags, one-frame flags and a queue of pointer events. The Simulate calls only append
 * to a pending list; BeginFrame clears what belonged to the last frame and replays that list
 * through the same On handlers that take device reports. BeginFrame must therefore run before the
 * frame's device reports, or it would wipe their one-frame flags. There is no locking, so all
 * calls belong on one thread.
 */
#include "engine/render/Input.h"

#include <SDL_keycode.h>

#include <algorithm>
#include <unordered_set>

namespace engine {
namespace {

struct Finger {
  long long key;
  Touch touch;
};

// One queued synthetic change. By kind, code holds a keycode, a button number or a finger id;
// fields a kind does not use keep their defaults.
struct Pending {
  enum class Kind { Key, Move, Button, Finger } kind;
  int code = 0;
  bool down = false;
  Vec2 position;
  TouchPhase phase = TouchPhase::Began;
};

// held, mouse, buttons, pad and stick last until a report changes them; the down and up sets, the
// Down and Up arrays and events cover one frame.
struct State {
  std::unordered_set<int> held, down, up;
  Vec2 mouse;
  bool buttons[3] = {false, false, false};
  bool buttonsDown[3] = {false, false, false};
  bool buttonsUp[3] = {false, false, false};
  std::vector<Finger> fingers;
  std::vector<PointerEvent> events;
  std::vector<Pending> pending;
  bool pad[static_cast<int>(GamepadButton::Count)] = {};
  bool padDown[static_cast<int>(GamepadButton::Count)] = {};
  Vec2 stick;
};

State& S() {
  static State s;
  return s;
}

// Tries ids from 0 upwards, so gaps are reused: with 0 and 2 taken, the next finger gets 1. A
// lifted finger blocks its id until BeginFrame drops it.
int FreeFingerId() {
  for (int id = 0;; ++id) {
    bool used = false;
    for (const Finger& f : S().fingers)
      if (f.touch.fingerId == id) used = true;
    if (!used) return id;
  }
}

}  // namespace

int Input::ToKeycode(Key key) {
  switch (key) {
    case Key::Left:
      return SDLK_LEFT;
    case Key::Right:
      return SDLK_RIGHT;
    case Key::Up:
      return SDLK_UP;
    case Key::Down:
      return SDLK_DOWN;
    case Key::W:
      return SDLK_w;
    case Key::A:
      return SDLK_a;
    case Key::S:
      return SDLK_s;
    case Key::D:
      return SDLK_d;
    case Key::Space:
      return SDLK_SPACE;
    case Key::Escape:
      return SDLK_ESCAPE;
    case Key::Back:
      return SDLK_AC_BACK;
    case Key::Return:
      return SDLK_RETURN;
    case Key::Backspace:
      return SDLK_BACKSPACE;
    case Key::Tab:
      return SDLK_TAB;
    case Key::LeftShift:
      return SDLK_LSHIFT;
    case Key::RightShift:
      return SDLK_RSHIFT;
    case Key::Unknown:
      break;
  }
  return SDLK_UNKNOWN;
}

bool Input::GetKey(Key key) { return GetKeyCode(ToKeycode(key)); }
bool Input::GetKeyDown(Key key) { return GetKeyCodeDown(ToKeycode(key)); }
bool Input::GetKeyUp(Key key) { return S().up.count(ToKeycode(key)) > 0; }
bool Input::GetKeyCode(int code) { return S().held.count(code) > 0; }
bool Input::GetKeyCodeDown(int code) { return S().down.count(code) > 0; }
// Mouse buttons count as keys here; touches and gamepad buttons do not.
bool Input::anyKeyDown() { return !S().down.empty() || S().buttonsDown[0] || S().buttonsDown[1] || S().buttonsDown[2]; }

// Opposite keys cancel out, and Left together with A still counts once. Diagonals are not
// normalised: Up and Right give (1, 1), about 1.41 long.
Vec2 Input::KeyboardDirection() {
  Vec2 d;
  if (GetKey(Key::Left) || GetKey(Key::A)) d.x -= 1;
  if (GetKey(Key::Right) || GetKey(Key::D)) d.x += 1;
  if (GetKey(Key::Down) || GetKey(Key::S)) d.y -= 1;
  if (GetKey(Key::Up) || GetKey(Key::W)) d.y += 1;
  return d;
}

Vec2 Input::mousePosition() { return S().mouse; }
bool Input::GetMouseButton(int b) { return b >= 0 && b < 3 && S().buttons[b]; }
bool Input::GetMouseButtonDown(int b) { return b >= 0 && b < 3 && S().buttonsDown[b]; }
bool Input::GetMouseButtonUp(int b) { return b >= 0 && b < 3 && S().buttonsUp[b]; }

int Input::touchCount() { return static_cast<int>(S().fingers.size()); }
Touch Input::GetTouch(int index) {
  // An index outside the list gives a default Touch (id 0, phase Began), so bound the index by
  // touchCount() first.
  if (index < 0 || index >= touchCount()) return {};
  return S().fingers[static_cast<size_t>(index)].touch;
}

const std::vector<PointerEvent>& Input::pointerEvents() { return S().events; }
std::vector<PointerEvent> Input::TakePointerEvents() {
  std::vector<PointerEvent> out;
  // Hands the buffer over without copying and leaves the queue empty, so pointerEvents() then
  // shows only what arrives later.
  out.swap(S().events);
  return out;
}

void Input::SimulateKey(Key key, bool down) { SimulateKeyCode(ToKeycode(key), down); }
void Input::SimulateKeyCode(int code, bool down) { S().pending.push_back({Pending::Kind::Key, code, down, {}, {}}); }
void Input::SimulateMouseMove(Vec2 p) { S().pending.push_back({Pending::Kind::Move, 0, false, p, {}}); }
void Input::SimulateMouseButton(int button, bool down, Vec2 p) {
  S().pending.push_back({Pending::Kind::Button, button, down, p, {}});
}
void Input::SimulateTouch(int fingerId, TouchPhase phase, Vec2 p) {
  S().pending.push_back({Pending::Kind::Finger, fingerId, false, p, phase});
}

// Held keys and buttons vanish without an up flag or Up event, and queued Simulate calls are
// dropped too.
void Input::Reset() { S() = State{}; }

Vec2 Input::GamepadStick() {
  // Pads rest a little off centre: a fifth of the travel reads as none, the rest is stretched
  // to keep the full range.
  constexpr float kDeadZone = 0.2f;
  const Vec2 v = S().stick;
  const float length = v.Magnitude();
  // Also keeps a zero length away from the division below.
  if (length <= kDeadZone) return {};
  // A length of 0.6 becomes (0.6 - 0.2) / 0.8 = 0.5. The cap handles corners, where both axes at 1
  // give a length of 1.41.
  const float scaled = std::min(1.0f, (length - kDeadZone) / (1 - kDeadZone));
  return v * (scaled / length);
}
bool Input::GetGamepadButton(GamepadButton b) {
  int i = static_cast<int>(b);
  return i >= 0 && i < static_cast<int>(GamepadButton::Count) && S().pad[i];
}
bool Input::GetGamepadButtonDown(GamepadButton b) {
  int i = static_cast<int>(b);
  return i >= 0 && i < static_cast<int>(GamepadButton::Count) && S().padDown[i];
}
void Input::OnGamepadButton(GamepadButton b, bool down) {
  int i = static_cast<int>(b);
  if (i < 0 || i >= static_cast<int>(GamepadButton::Count)) return;
  // Set only on the change from up to down. A release in the same frame leaves it set, so a quick
  // tap is still seen.
  if (down && !S().pad[i]) S().padDown[i] = true;
  S().pad[i] = down;
}
void Input::OnGamepadStick(Vec2 leftStick) { S().stick = {leftStick.x, -leftStick.y}; }

void Input::BeginFrame() {
  State& s = S();
  s.down.clear();
  s.up.clear();
  for (int b = 0; b < 3; ++b) s.buttonsDown[b] = s.buttonsUp[b] = false;
  for (bool& b : s.padDown) b = false;
  s.events.clear();
  // Lifted fingers are gone; the others stand still until they move again.
  s.fingers.erase(std::remove_if(s.fingers.begin(), s.fingers.end(),
                                 [](const Finger& f) {
                                   return f.touch.phase == TouchPhase::Ended || f.touch.phase == TouchPhase::Canceled;
                                 }),
                  s.fingers.end());
  for (Finger& f : s.fingers) {
    f.touch.phase = TouchPhase::Stationary;
    f.touch.deltaPosition = {};
  }
  std::vector<Pending> pending;
  // Taken out before the replay, so the loop walks a list that no later Simulate call can grow.
  pending.swap(s.pending);
  for (const Pending& p : pending) {
    switch (p.kind) {
      case Pending::Kind::Key:
        OnKey(p.code, p.down, false);
        break;
      case Pending::Kind::Move:
        OnMouseMove(p.position);
        break;
      case Pending::Kind::Button:
        OnMouseButton(p.code, p.down, p.position);
        break;
      case Pending::Kind::Finger:
        // Id 0 becomes key -1 and id 2 becomes -3. Negative keys mark synthetic fingers, and
        // OnFinger reverses the sum to give back the requested id.
        OnFinger(-1 - p.code, p.phase, p.position);
        break;
    }
  }
}

void Input::OnKey(int code, bool down, bool repeat) {
  State& s = S();
  if (repeat) return;
  if (down) {
    // insert tells whether the key was new, so a second press while held raises no down flag.
    // Likewise, releasing a key that is not held raises no up flag.
    if (s.held.insert(code).second) s.down.insert(code);
  } else if (s.held.erase(code)) {
    s.up.insert(code);
  }
}

void Input::OnMouseMove(Vec2 p) {
  State& s = S();
  s.mouse = p;
  // A drag carries the id its button's Down event had, left before right before middle: with right
  // and middle held, moves report -2.
  int id = s.buttons[0] ? -1 : s.buttons[1] ? -2 : s.buttons[2] ? -3 : -1;
  s.events.push_back({PointerEvent::Type::Move, id, p});
}

void Input::OnMouseButton(int button, bool down, Vec2 p) {
  // InputSystem passes -1 for other buttons; such a report changes nothing, not even the mouse
  // position.
  if (button < 0 || button > 2) return;
  State& s = S();
  s.mouse = p;
  // A repeated state still updates the position above, but queues no event.
  if (s.buttons[button] == down) return;
  s.buttons[button] = down;
  (down ? s.buttonsDown : s.buttonsUp)[button] = true;
  s.events.push_back({down ? PointerEvent::Type::Down : PointerEvent::Type::Up, -1 - button, p});
}

void Input::OnFinger(long long key, TouchPhase phase, Vec2 p) {
  State& s = S();
  auto it = std::find_if(s.fingers.begin(), s.fingers.end(), [&](const Finger& f) { return f.key == key; });
  if (phase == TouchPhase::Began) {
    if (it == s.fingers.end()) {
      // Synthetic fingers ask for their id (encoded as -1 - id); real ones get the lowest free.
      int id = key < 0 ? static_cast<int>(-1 - key) : FreeFingerId();
      s.fingers.push_back({key, {id, p, {}, TouchPhase::Began}});
      s.events.push_back({PointerEvent::Type::Down, id, p});
    }
    return;
  }
  // Moves and lifts of a finger with no recorded start are ignored, such as one still touching
  // after Reset().
  if (it == s.fingers.end()) return;
  Touch& t = it->touch;
  // Adds up over the frame, so it must run before position is overwritten: moves from x = 10 to 14
  // to 20 give 10.
  t.deltaPosition += p - t.position;
  t.position = p;
  if (phase == TouchPhase::Moved) {
    // A finger that landed this frame keeps Began even if it also moves, so GetTouch still shows
    // its start.
    if (t.phase != TouchPhase::Began) t.phase = TouchPhase::Moved;
    s.events.push_back({PointerEvent::Type::Move, t.fingerId, p});
  } else if (phase == TouchPhase::Ended || phase == TouchPhase::Canceled) {
    // The entry stays listed until the next BeginFrame so that GetTouch can report the end. A tap
    // within one frame shows only this phase there, while the event queue holds both Down and Up.
    t.phase = phase;
    s.events.push_back({PointerEvent::Type::Up, t.fingerId, p});
  }
}

}  // namespace engine
