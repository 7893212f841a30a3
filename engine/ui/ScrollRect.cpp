/*
 * Moves a content rectangle inside a view in response to drags, wheel steps and a per-frame pass
 * that applies glide and spring-back. The pointer handlers place the content at once, while
 * LateUpdate carries on the motion when no drag is active, samples the drag's velocity and reports
 * changes. They share viewBounds_ and contentBounds_, both in the view's local space, so
 * UpdateBounds has to run before CalculateOffset and again after the content moves.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/SmoothDamp.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {
float& At(Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }
float At(const Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }
Rect Centered(Vec2 centre, Vec2 size) { return {centre.x - size.x * 0.5f, centre.y - size.y * 0.5f, size.x, size.y}; }
}  // namespace

RectTransform* ScrollRect::viewRect() const {
  if (RectTransform* v = viewport.Get()) return v;
  return RectTransform::Of(gameObject());
}

// Measures both rectangles in the view's local space. Going through world corners takes in any
// scale or rotation between content and view; the result is the axis-aligned box around the four
// corners.
void ScrollRect::UpdateBounds() const {
  RectTransform* view = viewRect();
  viewBounds_ = view->rect();
  RectTransform* c = content.Get();
  if (!c) {
    contentBounds_ = {};
    return;
  }
  // The content's corners in the view's space.
  Vec3 corners[4];
  c->GetWorldCorners(corners);
  // The view's placement is lazy, so it is brought up to date before its matrix is read.
  view->ForceUpdate();
  Mat4 toView = view->transform()->WorldToLocal();
  Vec2 mn{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()}, mx = -mn;
  for (Vec3 w : corners) {
    Vec2 p = toView.MultiplyPoint(w).xy();
    mn = {std::min(mn.x, p.x), std::min(mn.y, p.y)};
    mx = {std::max(mx.x, p.x), std::max(mx.y, p.y)};
  }
  Vec2 size = mx - mn, centre = (mn + mx) * 0.5f;
  // A content smaller than the view counts as view-sized, placed by its pivot.
  Vec2 excess = viewBounds_.size() - size;
  Vec2 pivot = c->pivot();
  for (int axis = 0; axis < 2; ++axis)
    if (At(excess, axis) > 0) {
      // Shifts the centre so that the enlarged box keeps the content's pivot side in place. With a
      // 300 wide view and content spanning -50..50 with pivot x 0, the excess is 200, the centre
      // moves from 0 to 100 and the box becomes -50..250: the left edge stays put.
      At(centre, axis) -= At(excess, axis) * (At(pivot, axis) - 0.5f);
      At(size, axis) = At(viewBounds_.size(), axis);
    }
  contentBounds_ = Centered(centre, size);
}

// Tests a move before it is made: delta is added to the measured content box, and the result is
// the correction to add on top. A view of 0..300 and content at 20..620 leave a gap of 20 on the
// left, so offset.x is -20. Axes that do not scroll get zero, and gaps within 0.001 are ignored as
// rounding noise.
Vec2 ScrollRect::CalculateOffset(Vec2 delta) const {
  Vec2 offset;
  if (movementType == MovementType::Unrestricted) return offset;
  Vec2 mn = contentBounds_.min() + delta, mx = contentBounds_.max() + delta;
  if (horizontal) {
    float minOffset = viewBounds_.xMin() - mn.x, maxOffset = viewBounds_.xMax() - mx.x;
    if (minOffset < -0.001f)
      offset.x = minOffset;
    else if (maxOffset > 0.001f)
      offset.x = maxOffset;
  }
  if (vertical) {
    float minOffset = viewBounds_.yMin() - mn.y, maxOffset = viewBounds_.yMax() - mx.y;
    if (maxOffset > 0.001f)
      offset.y = maxOffset;
    else if (minOffset < -0.001f)
      offset.y = minOffset;
  }
  return offset;
}

// Turns an overshoot into a damped one with the same sign, which grows ever more slowly and stays
// below viewSize. In a 300 unit view, pulling 100 past the edge gives (1 - 1 / 1.183) * 300, about
// 46.
float ScrollRect::RubberDelta(float over, float viewSize) {
  if (viewSize <= 0) return 0;
  return (1 - 1 / (std::abs(over) * 0.55f / viewSize + 1)) * viewSize * math::Sign(over);
}

void ScrollRect::SetContentAnchoredPosition(Vec2 position) {
  RectTransform* c = content.Get();
  if (!c) return;
  Vec2 cur = c->anchoredPosition();
  if (!horizontal) position.x = cur.x;
  if (!vertical) position.y = cur.y;
  if (position != cur) {
    c->SetAnchoredPosition(position);
    // Callers go on to use the cached bounds, so they must match the new position.
    UpdateBounds();
  }
}

float ScrollRect::horizontalNormalizedPosition() const {
  UpdateBounds();
  // With nothing hidden the division below would be by zero or nearly so, hence the answer is just
  // one end or the other.
  if (contentBounds_.width <= viewBounds_.width + 1e-4f) return viewBounds_.xMin() > contentBounds_.xMin() ? 1.0f : 0.0f;
  return (viewBounds_.xMin() - contentBounds_.xMin()) / (contentBounds_.width - viewBounds_.width);
}

float ScrollRect::verticalNormalizedPosition() const {
  UpdateBounds();
  if (contentBounds_.height <= viewBounds_.height + 1e-4f) return viewBounds_.yMin() > contentBounds_.yMin() ? 1.0f : 0.0f;
  return (viewBounds_.yMin() - contentBounds_.yMin()) / (contentBounds_.height - viewBounds_.height);
}

void ScrollRect::SetNormalizedPosition(Vec2 v) {
  SetNormalizedPosition(v.x, 0);
  SetNormalizedPosition(v.y, 1);
}

// Finds where the content's lower edge must lie and shifts the anchored position by the
// difference. With 300 units hidden, a view minimum of -150 and value 0.5, that edge belongs at
// -300. The value is not clamped, and the horizontal and vertical flags are not consulted. Content
// no larger than the view has nothing hidden, so value then makes no difference.
void ScrollRect::SetNormalizedPosition(float value, int axis) {
  RectTransform* c = content.Get();
  if (!c) return;
  UpdateBounds();
  float hidden = At(contentBounds_.size(), axis) - At(viewBounds_.size(), axis);
  float wantMin = At(viewBounds_.min(), axis) - value * hidden;
  Vec2 pos = c->anchoredPosition();
  float next = At(pos, axis) + wantMin - At(contentBounds_.min(), axis);
  if (std::abs(At(pos, axis) - next) > 0.01f) {
    At(pos, axis) = next;
    c->SetAnchoredPosition(pos);
    At(velocity_, axis) = 0;
    UpdateBounds();
  }
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& e) {
  if (e.button != PointerButton::Left) return;
  // Pressing on gliding content stops it, even if no drag follows.
  velocity_ = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
  if (e.button != PointerButton::Left || !isActiveAndEnabled() || !content) return;
  UpdateBounds();
  // Both starting points are kept so that OnDrag can work from the total pointer travel; summing
  // small steps would drift once the edge correction had altered a position.
  pointerStartLocal_ = {};
  viewRect()->WorldToLocal(e.position, pointerStartLocal_);
  contentStart_ = content->anchoredPosition();
  dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
  if (!dragging_ || e.button != PointerButton::Left || !isActiveAndEnabled() || !content) return;
  Vec2 local;
  if (!viewRect()->WorldToLocal(e.position, local)) return;
  UpdateBounds();
  Vec2 position = contentStart_ + (local - pointerStartLocal_);
  // Never further than the edge (Clamped), or only part of the way beyond it (Elastic).
  Vec2 offset = CalculateOffset(position - content->anchoredPosition());
  // This puts the content exactly on the edge. Elastic then gives back the damped part of the
  // overshoot, so a pull 100 too far in a 300 unit view ends about 46 past the edge.
  position += offset;
  if (movementType == MovementType::Elastic) {
    if (offset.x != 0) position.x -= RubberDelta(offset.x, viewBounds_.width);
    if (offset.y != 0) position.y -= RubberDelta(offset.y, viewBounds_.height);
  }
  SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& e) {
  if (e.button != PointerButton::Left) return;
  dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& e) {
  if (!isActiveAndEnabled() || !content) return;
  UpdateBounds();
  // Wheel up shows what is above (content moves down); a lone axis takes the larger wheel axis.
  Vec2 d{-e.scrollDelta.x, -e.scrollDelta.y};
  if (vertical && !horizontal) {
    if (std::abs(d.x) > std::abs(d.y)) d.y = d.x;
    d.x = 0;
  }
  if (horizontal && !vertical) {
    // On a horizontal-only view, wheel up moves the content right, towards its left end. The sign
    // is flipped because d already holds the negated wheel delta.
    if (std::abs(d.y) > std::abs(d.x)) d.x = -d.y;
    d.y = 0;
  }
  // Stays set until the end of the next LateUpdate, where it softens the spring.
  scrolling_ = true;
  Vec2 position = content->anchoredPosition() + d * scrollSensitivity;
  if (movementType == MovementType::Clamped) position += CalculateOffset(position - content->anchoredPosition());
  SetContentAnchoredPosition(position);
}

// Makes the next LateUpdate record a fresh baseline without firing onValueChanged.
void ScrollRect::OnEnable() { hasPrev_ = false; }

void ScrollRect::OnDisable() {
  dragging_ = false;
  scrolling_ = false;
  velocity_ = {};
}

// Moves the content first, then samples drag velocity, then compares with the previous frame. The
// sampling needs prevPosition_ from the last frame, so the baseline is stored only at the end.
void ScrollRect::LateUpdate() {
  RectTransform* c = content.Get();
  if (!c) return;
  UpdateBounds();
  float dt = Time::unscaledDeltaTime();
  Vec2 offset = CalculateOffset({});
  if (!dragging_ && (offset != Vec2{} || velocity_ != Vec2{}) && dt > 0) {
    Vec2 position = c->anchoredPosition();
    for (int axis = 0; axis < 2; ++axis) {
      if (movementType == MovementType::Elastic && At(offset, axis) != 0) {
        float speed = At(velocity_, axis);
        // A wheel step this frame triples the spring time, so the pull back does not cancel the
        // step at once.
        float smooth = scrolling_ ? elasticity * 3 : elasticity;
        // The target is the nearest edge. Glide velocity feeds into the spring through speed, so
        // content that coasts over the edge slows and returns without a jump.
        At(position, axis) = SmoothDamp(At(position, axis), At(position, axis) + At(offset, axis), speed, smooth, dt);
        if (std::abs(speed) < 1) speed = 0;
        At(velocity_, axis) = speed;
      } else if (inertia) {
        // Raising the rate to dt makes the decay independent of frame rate: at 0.135, two steps of
        // half a second each keep about 0.367, which together give 0.135.
        At(velocity_, axis) *= std::pow(decelerationRate, dt);
        if (std::abs(At(velocity_, axis)) < 1) At(velocity_, axis) = 0;
        At(position, axis) += At(velocity_, axis) * dt;
      } else {
        At(velocity_, axis) = 0;
      }
    }
    if (movementType == MovementType::Clamped) position += CalculateOffset(position - c->anchoredPosition());
    SetContentAnchoredPosition(position);
  }
  if (dragging_ && inertia && dt > 0) {
    Vec2 now = (c->anchoredPosition() - prevPosition_) / dt;
    // Blends towards the latest speed to even out jerky pointer input: a sixth of the way at 60
    // frames per second, and fully once a frame lasts 0.1 seconds or more.
    velocity_ = Vec2::Lerp(velocity_, now, std::min(dt * 10, 1.0f));
  }
  Vec2 pos = c->anchoredPosition();
  bool changed = !hasPrev_ || !(viewBounds_ == prevViewBounds_) || !(contentBounds_ == prevContentBounds_) || pos != prevPosition_;
  // pos was read before the listeners run, so if one of them moves the content, the next frame
  // sees a change and fires again.
  if (changed && hasPrev_) onValueChanged.Invoke(normalizedPosition());
  prevViewBounds_ = viewBounds_;
  prevContentBounds_ = contentBounds_;
  prevPosition_ = pos;
  hasPrev_ = true;
  scrolling_ = false;
}

}  // namespace engine
