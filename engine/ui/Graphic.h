#pragma once
// Base of everything the UI draws (Image, Text): a colour, whether it catches pointer hits, and
// how it draws itself into its rectangle. Graphics draw in hierarchy order, so later siblings and
// children cover earlier ones; the topmost raycast target under a pointer gets its events.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class Canvas;
class RectTransform;
class DrawList;

class Graphic : public Component {
 public:
  Color color() const { return color_; }
  void SetColor(Color c) { color_ = c; }
  // The colour's alpha, for fades.
  float alpha() const { return color_.a; }
  void SetAlpha(float a) { color_.a = a; }
  // Catches pointer hits (even when fully transparent, as in common engines).
  bool raycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool on) { raycastTarget_ = on; }

  RectTransform* rectTransform() const;
  Canvas* canvas() const;

  // Draws into the rectangle; the list's transform already maps this object's local space to
  // the screen, and its tint carries canvas-group fades.
  virtual void Draw(DrawList& list) = 0;
  // Finer hit test in local space, after the rectangle test passed.
  virtual bool HitTest(Vec2 /*local*/) const { return true; }
  // Size the content asks for, in canvas units (layout groups that control sizes read it).
  virtual Vec2 PreferredSize() const { return {}; }

 private:
  Color color_ = Color::White();
  bool raycastTarget_ = true;
  mutable Ref<RectTransform> rect_;
  mutable Ref<Canvas> canvas_;
  mutable unsigned long long canvasStamp_ = 0;
};

}  // namespace engine
