/*
 * Moves the stick between two mirrored rest places by rewriting anchors. Start records the built
 * layout, Place works out either side from that record, and LateUpdate changes sides when Covers
 * finds the fighter under the current place but not under the other.
 */
#include "fighters/JoystickSide.h"

#include "engine/core/Math.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "fighters/Player.h"

namespace brawlix {

// Place computes from these values and not from the current anchors, so repeated moves don't
// drift. It needs Start to have run first.
void JoystickSide::Start() {
  if (area) {
    leftMin_ = area->anchorMin().x;
    leftMax_ = area->anchorMax().x;
  }
  if (base) baseX_ = base->anchorMin().x;
}

void JoystickSide::Place(bool right) {
  onRight_ = right;
  if (engine::RectTransform* a = area.Get()) {
    engine::Vec2 lo = a->anchorMin(), hi = a->anchorMax();
    // Mirroring swaps the two edges, which keeps the minimum below the maximum: an area from 0 to
    // 0.4 becomes 0.6 to 1.
    a->SetAnchors({right ? 1 - leftMax_ : leftMin_, lo.y}, {right ? 1 - leftMin_ : leftMax_, hi.y});
  }
  if (engine::RectTransform* b = base.Get()) {
    float x = right ? 1 - baseX_ : baseX_;
    b->SetAnchors({x, b->anchorMin().y}, {x, b->anchorMax().y});
  }
}

bool JoystickSide::Covers(bool right) const {
  engine::Camera* cam = engine::Camera::main();
  Player* p = Player::instance.Get();
  engine::RectTransform* b = base.Get();
  if (!cam || !p || !b) return false;
  engine::Rect r = b->GetWorldRect();
  engine::Vec2 centre = r.center();
  // The two rest places mirror each other about the screen's middle.
  if (right != onRight_) centre.x = static_cast<float>(engine::Camera::viewWidth()) - centre.x;
  // Half the base's width times the clearance: a base 200 wide with 1.35 reaches 135 from its
  // centre.
  float reach = r.width * 0.5f * clearance;
  for (engine::Rigidbody2D* body : {p->Head(), p->Hip()}) {
    if (!body) continue;
    engine::Vec3 s = cam->WorldToScreenPoint({body->position().x, body->position().y, 0});
    if (engine::Vec2::Distance({s.x, s.y}, centre) <= reach) return true;
  }
  return false;
}

void JoystickSide::LateUpdate() {
  if (joystick && joystick->pressed()) return;
  // Moves only to a side that is free, so a fighter between the two never makes it flicker.
  if (Covers(onRight_) && !Covers(!onRight_)) Place(!onRight_);
}

}  // namespace brawlix
