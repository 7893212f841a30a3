#pragma once
// An on-screen stick. This object's rectangle is the touch area (give it a raycast-target image,
// transparent if need be); `background` is the stick's base inside it and `handle` the knob
// inside the base. Pressing in the area (the base jumps to the press when floating) and dragging
// moves the knob; Direction() is the knob's offset in base radii: length at most 1, zero inside
// the dead zone and after release. On desktop the arrow keys and WASD give the same direction
// while no finger holds the stick, and so does a game controller's left stick.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

class RectTransform;

class Joystick : public Component,
                 public IPointerDownHandler,
                 public IInitializePotentialDragHandler,
                 public IDragHandler,
                 public IPointerUpHandler {
 public:
  Ref<RectTransform> background;
  Ref<RectTransform> handle;
  // Knob travel in base radii.
  float handleRange = 1;
  // Offsets shorter than this (in base radii) read as no input.
  float deadZone = 0.1f;
  // The base moves to where the area is pressed, and back to its rest place on release.
  bool floating = true;
  // Arrow keys and WASD feed Direction() while the stick is not held.
  bool keyboard = true;
  // So does a game controller's left stick (when no key is down).
  bool gamepad = true;

  Vec2 Direction() const;
  float Horizontal() const { return Direction().x; }
  float Vertical() const { return Direction().y; }
  // Held by a pointer.
  bool pressed() const { return pointerId_ != kNone; }
  // The stick's own (pointer) input, without the keyboard.
  Vec2 stickInput() const { return input_; }

  void OnPointerDown(PointerEventData& e) override;
  void OnInitializePotentialDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void Start() override;
  void OnDisable() override;

  // Direction from the keyboard (arrows / WASD) as the render module's input reports it.
  static Vec2 KeyboardDirection();

 private:
  static constexpr int kNone = -1000;
  void Follow(Vec2 screen);
  void Reset();

  Vec2 input_{};
  int pointerId_ = kNone;
  Vec2 restPosition_{};
  bool restKnown_ = false;
};

}  // namespace engine
