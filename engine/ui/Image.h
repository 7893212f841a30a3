#pragma once
// A coloured shape filling its rectangle: a plain or rounded rectangle, an ellipse, or an icon
// drawn by a callback in vector strokes. Filled images show only part of the shape: a horizontal
// or vertical share, or a pie sweep (Radial360) from fillOrigin, clockwise or not. An optional
// outline and a soft drop shadow give panels and buttons some depth. The tessellated shape is
// kept until the rectangle or a shape setting changes.
#include <functional>
#include <vector>

#include "engine/render/Rect.h"
#include "engine/render/ShapeMesh.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Image : public Graphic {
 public:
  enum class Shape { Rect, RoundedRect, Ellipse, Icon };
  enum class Type { Simple, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial360 };
  // fillOrigin values per method.
  enum OriginHorizontal { Left = 0, Right = 1 };
  enum OriginVertical { Bottom = 0, Top = 1 };
  enum Origin360 { FromBottom = 0, FromRight = 1, FromTop = 2, FromLeft = 3 };
  // Draws the icon into rect (local units; the list maps them to the screen) in the image's colour.
  using IconDrawer = std::function<void(DrawList& list, Rect rect, Color color)>;

  Shape shape() const { return shape_; }
  void SetShape(Shape s) { shape_ = s; }
  // Corner radius of RoundedRect in canvas units.
  float cornerRadius() const { return cornerRadius_; }
  void SetCornerRadius(float r) { cornerRadius_ = r; }
  void SetRoundedRect(float radius) {
    shape_ = Shape::RoundedRect;
    cornerRadius_ = radius;
  }
  // Sets the shape to Icon.
  void SetIcon(IconDrawer drawer);
  const IconDrawer& icon() const { return icon_; }

  Type type() const { return type_; }
  void SetType(Type t) { type_ = t; }
  FillMethod fillMethod() const { return fillMethod_; }
  void SetFillMethod(FillMethod m) { fillMethod_ = m; }
  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float a) { fillAmount_ = math::Clamp01(a); }
  int fillOrigin() const { return fillOrigin_; }
  void SetFillOrigin(int o) { fillOrigin_ = o; }
  bool fillClockwise() const { return fillClockwise_; }
  void SetFillClockwise(bool cw) { fillClockwise_ = cw; }

  // Outline drawn inside the edge; width 0 for none.
  void SetOutline(float width, Color c) {
    outlineWidth_ = width;
    outlineColor_ = c;
  }
  // Soft shadow under the shape: offset in canvas units, blur in pixels.
  void SetShadow(Vec2 offset, float blurPixels, Color c) {
    shadowOffset_ = offset;
    shadowBlur_ = blurPixels;
    shadowColor_ = c;
  }

  void Draw(DrawList& list) override;
  bool HitTest(Vec2 local) const override;

  // The outline of the visible (filled) part in local units, as drawn; empty when nothing shows.
  std::vector<Vec2> VisibleOutline(float pixelsPerUnit = 1) const;

 private:
  struct MeshKey {
    Rect rect;
    Shape shape = Shape::Rect;
    float radius = 0, amount = 1, outline = 0;
    Type type = Type::Simple;
    FillMethod method = FillMethod::Radial360;
    int origin = 0, segments = 0;
    bool clockwise = true;
    bool operator==(const MeshKey&) const = default;
  };
  void Ring(Rect r, int segments, std::vector<Vec2>& out) const;
  void ApplyFill(Rect r, std::vector<Vec2>& ring) const;
  int Segments(Rect r, float pixelsPerUnit) const;
  void Rebuild(const MeshKey& key);

  Shape shape_ = Shape::Rect;
  float cornerRadius_ = 16;
  IconDrawer icon_;
  Type type_ = Type::Simple;
  FillMethod fillMethod_ = FillMethod::Radial360;
  float fillAmount_ = 1;
  int fillOrigin_ = 0;
  bool fillClockwise_ = true;
  float outlineWidth_ = 0;
  Color outlineColor_ = Color::Black();
  Vec2 shadowOffset_{};
  float shadowBlur_ = 0;
  Color shadowColor_ = Color::Clear();

  bool meshValid_ = false;
  MeshKey key_;
  ShapeMesh shapeMesh_;  // the whole shape (shadow, unfilled images)
  ShapeMesh fillMesh_;   // the visible part of a partly filled image
  ShapeMesh outlineMesh_;
  ShapeMesh shadowRim_;  // the shadow's soft edge alone, for shapes that hide its inside
};

}  // namespace engine
