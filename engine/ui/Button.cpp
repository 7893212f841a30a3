/*
 * Turns left-button pointer events into a press-in scale and a click event. The pressed flag pairs
 * each shrink with one restore, whether a release or disabling ends it.
 */
#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

bool Button::IsInteractable() const { return interactable && CanvasGroup::IsInteractable(gameObject()); }

void Button::OnPointerDown(PointerEventData& e) {
  if (e.button != PointerButton::Left || !IsInteractable() || pressed_) return;
  pressed_ = true;
  Vec3 s = transform()->localScale();
  restScale_ = s.x;
  transform()->SetLocalScale({s.x * pressedScale, s.y * pressedScale, s.z});
}

void Button::OnPointerUp(PointerEventData&) {
  if (!pressed_) return;
  pressed_ = false;
  Vec3 s = transform()->localScale();
  // Only x is remembered, so y is restored by ratio: (2, 3) shrinks to (1.88, 2.82), and 2 / 1.88
  // brings 2.82 back to 3.
  float k = s.x != 0 ? restScale_ / s.x : 1;
  transform()->SetLocalScale({restScale_, s.y * k, s.z});
}

void Button::OnPointerClick(PointerEventData& e) {
  if (e.button != PointerButton::Left || !IsInteractable()) return;
  onClick.Invoke();
}

void Button::OnDisable() {
  if (!pressed_) return;
  PointerEventData none;
  OnPointerUp(none);
}

}  // namespace engine
