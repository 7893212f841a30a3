#pragma once
// Tween shortcuts for UI objects (anchored position, size, scale, colour and alpha fades, canvas
// group fades, radial fill), keyed by the component so Tweens::Kill(component) stops them, and
// linked to its life so a destroyed object ends its tweens.
#include "engine/core/Math.h"
#include "engine/core/Tween.h"

namespace engine {

class CanvasGroup;
class Graphic;
class Image;
class RectTransform;

class UiTween {
 public:
  static TweenHandle AnchorPos(RectTransform* rt, Vec2 to, float duration);
  static TweenHandle AnchorPosX(RectTransform* rt, float to, float duration);
  static TweenHandle AnchorPosY(RectTransform* rt, float to, float duration);
  static TweenHandle SizeDelta(RectTransform* rt, Vec2 to, float duration);
  static TweenHandle Scale(RectTransform* rt, Vec3 to, float duration);
  static TweenHandle Color(Graphic* g, engine::Color to, float duration);
  static TweenHandle Fade(Graphic* g, float alpha, float duration);
  static TweenHandle Fade(CanvasGroup* g, float alpha, float duration);
  static TweenHandle FillAmount(Image* image, float to, float duration);
};

}  // namespace engine
