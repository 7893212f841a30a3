/*
 * Turns one pointer's press and drags into a direction. A press claims pointerId_, may move the
 * base, then runs Follow; drags of that pointer run Follow again, and its release or a disable
 * runs Reset. Follow writes input_, which Direction returns while the stick is held.
 */
#include "engine/ui/Joystick.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Input.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Vec2 Joystick::KeyboardDirection() {
  // Diagonals are as long as straight moves.
  return Vec2::ClampMagnitude(Input::KeyboardDirection(), 1);
}

// A held stick wins even at zero, then any pressed key. With gamepad on, its stick is the answer
// even when centred.
Vec2 Joystick::Direction() const {
  if (pressed()) return input_;
  if (keyboard)
    if (Vec2 keys = KeyboardDirection(); keys.SqrMagnitude() > 0) return keys;
  if (gamepad) return Input::GamepadStick();
  return input_;
}

void Joystick::Start() {
  if (RectTransform* bg = background.Get()) {
    restPosition_ = bg->anchoredPosition();
    restKnown_ = true;
  }
}

void Joystick::OnPointerDown(PointerEventData& e) {
  if (pressed()) return;  // one finger steers
  pointerId_ = e.pointerId;
  RectTransform* bg = background.Get();
  RectTransform* area = RectTransform::Of(gameObject());
  if (floating && bg && bg->parentRect()) {
    // Covers a background set after Start: its rest place must be saved before the base moves.
    if (!restKnown_) {
      restPosition_ = bg->anchoredPosition();
      restKnown_ = true;
    }
    // Centre the base on the press, kept inside the area.
    RectTransform* parent = bg->parentRect();
    Vec2 local;
    if (parent->WorldToLocal(e.position, local)) {
      Rect pr = parent->rect();
      Vec2 half = bg->rect().size() * 0.5f;
      // Capping half at half the area keeps the bounds in order for std::clamp: a base 300 wide in
      // an area 200 wide gets the area's centre as both bounds.
      if (parent == area) {
        local.x = std::clamp(local.x, pr.x + std::min(half.x, pr.width * 0.5f),
                             pr.xMax() - std::min(half.x, pr.width * 0.5f));
        local.y = std::clamp(local.y, pr.y + std::min(half.y, pr.height * 0.5f),
                             pr.yMax() - std::min(half.y, pr.height * 0.5f));
      }
      Vec2 ap = bg->anchoredPosition();
      // localPosition is the pivot, so the rectangle's centre is added to compare centre with
      // centre.
      Vec2 centreNow = bg->transform()->localPosition().xy() + bg->rect().center();
      bg->SetAnchoredPosition(ap + (local - centreNow));
    }
  }
  Follow(e.position);
}

void Joystick::OnInitializePotentialDrag(PointerEventData& e) {
  // The knob follows from the first pixel.
  e.useDragThreshold = false;
}

void Joystick::OnDrag(PointerEventData& e) {
  if (e.pointerId != pointerId_) return;
  Follow(e.position);
}

void Joystick::OnPointerUp(PointerEventData& e) {
  if (e.pointerId != pointerId_) return;
  Reset();
}

void Joystick::OnDisable() { Reset(); }

// Offsets are divided by the base's radii: on a base 200 wide, 50 to the right reads 0.5, and 150
// is cut from 1.5 to 1.
void Joystick::Follow(Vec2 screen) {
  RectTransform* bg = background.Get();
  if (!bg) bg = RectTransform::Of(gameObject());
  Vec2 local;
  if (!bg->WorldToLocal(screen, local)) return;
  Rect r = bg->rect();
  Vec2 radius = r.size() * 0.5f;
  if (radius.x <= 0 || radius.y <= 0) return;
  Vec2 d = local - r.center();
  Vec2 in{d.x / radius.x, d.y / radius.y};
  float m = in.Magnitude();
  if (m < deadZone)
    in = {};
  else if (m > 1)
    in = in / m;
  input_ = in;
  if (RectTransform* h = handle.Get())
    h->SetAnchoredPosition({in.x * radius.x * handleRange, in.y * radius.y * handleRange});
}

// Without a known rest place the base stays where it is.
void Joystick::Reset() {
  pointerId_ = kNone;
  input_ = {};
  if (RectTransform* h = handle.Get()) h->SetAnchoredPosition({});
  if (floating && restKnown_)
    if (RectTransform* bg = background.Get()) bg->SetAnchoredPosition(restPosition_);
}

}  // namespace engine
