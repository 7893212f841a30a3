#pragma once
// Plays the UI with a game controller: a focus ring sits on one of the buttons a tap could reach
// (visible, on screen, not covered), the d-pad (or the left stick, while no on-screen stick is
// shown) moves it to the nearest button that way, and the south button (A on most pads) presses
// it as a tap at its middle would. Named shortcuts press a reachable button by name wherever
// the focus is: the east button (B) the first of backNames that can be reached, Start the first
// of pauseNames. The ring shows from the first pad input until the next touch or click; while it
// is hidden, A and the d-pad only bring it up, so nothing is pressed unseen.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/DrawListProvider.h"
#include "engine/render/Rect.h"

namespace engine {

class GameObject;

class GamepadFocus : public Component, public DrawListProvider {
 public:
  // The most recently enabled focus, or null.
  static GamepadFocus* current();

  std::vector<std::string> backNames{"Back", "Close", "Resume"};
  std::vector<std::string> pauseNames{"Pause", "Resume"};
  Color ringColor = Color::Hex(0xffd84a);

  // The focused button (null while the ring is hidden or nothing is reachable).
  GameObject* focused() const { return shown_ ? focus_.Get() : nullptr; }

  // What a tap could reach now, in hierarchy order, with each one's screen rectangle.
  struct Target {
    GameObject* object = nullptr;
    Rect rect;
  };
  static std::vector<Target> Reachable();

  void Update() override;
  void OnEnable() override;
  void OnDisable() override;

  int sortingLayerValue() const override { return 1 << 24; }  // over every canvas
  void Draw(DrawContext& ctx) override;

 private:
  void Move(Vec2 way, const std::vector<Target>& targets);
  void Press(GameObject* go, const Rect& rect);

  Ref<GameObject> focus_;
  Rect focusRect_{};
  bool shown_ = false;
  // The stick moves the focus once per push: it must come back to the middle before the next.
  bool stickHeld_ = false;
};

}  // namespace engine
