#pragma once
// A scroll view: dragging moves `content` inside the view rectangle (the viewport, or this
// object's own rectangle) along the enabled axes. On release it keeps moving with the drag's
// velocity, slowing by decelerationRate per second (inertia), and an over-scrolled content springs
// back (Elastic) or is never let past the edges (Clamped). Normalised positions run 0..1 from the
// left / bottom edge of the content. Runs in unscaled time, so it scrolls while the game is paused.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/Rect.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

class RectTransform;

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
 public:
  enum class MovementType { Unrestricted, Elastic, Clamped };

  Ref<RectTransform> content;
  Ref<RectTransform> viewport;  // null: this object's rectangle
  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  float elasticity = 0.1f;  // seconds to spring back
  bool inertia = true;
  float decelerationRate = 0.135f;  // velocity kept after one second
  float scrollSensitivity = 60;     // canvas units per wheel step
  // Fired with normalizedPosition whenever the content or the bounds moved.
  Event<Vec2> onValueChanged;

  Vec2 velocity() const { return velocity_; }
  void SetVelocity(Vec2 v) { velocity_ = v; }
  // Stops inertial movement (the content stays where it is).
  void StopMovement() { velocity_ = {}; }
  bool dragging() const { return dragging_; }

  Vec2 normalizedPosition() const { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }
  void SetNormalizedPosition(Vec2 v);
  float horizontalNormalizedPosition() const;
  void SetHorizontalNormalizedPosition(float v) { SetNormalizedPosition(v, 0); }
  float verticalNormalizedPosition() const;
  void SetVerticalNormalizedPosition(float v) { SetNormalizedPosition(v, 1); }
  // Moves the content (axes that do not scroll keep their value).
  void SetContentAnchoredPosition(Vec2 position);

  RectTransform* viewRect() const;

  void OnInitializePotentialDrag(PointerEventData& e) override;
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;
  void OnScroll(PointerEventData& e) override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  void UpdateBounds() const;
  // How far the content must move to be back within the view (zero when it is).
  Vec2 CalculateOffset(Vec2 delta) const;
  void SetNormalizedPosition(float v, int axis);
  static float RubberDelta(float overStretching, float viewSize);

  Vec2 velocity_{};
  bool dragging_ = false;
  bool scrolling_ = false;
  Vec2 pointerStartLocal_{};
  Vec2 contentStart_{};
  mutable Rect viewBounds_{}, contentBounds_{};
  Rect prevViewBounds_{}, prevContentBounds_{};
  Vec2 prevPosition_{};
  bool hasPrev_ = false;
};

}  // namespace engine
