#pragma once
// Base of the layout groups: places the active children of its object inside its rectangle.
// Layouts run once per frame before drawing (and before pointer events are routed); a disabled
// group places nothing, so its children keep their last positions and can be moved freely.
// Children are anchored to the group's top-left corner, as common engines do.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/UiTypes.h"

namespace engine {

class RectTransform;

class LayoutGroup : public Component {
 public:
  RectOffset padding;
  TextAnchor childAlignment = TextAnchor::UpperLeft;

  // Places the children now.
  virtual void ApplyLayout() = 0;
  RectTransform* rectTransform() const;

  // Applies every enabled group in the loaded scenes, outer groups first.
  static void ApplyAll();

  void OnEnable() override;
  void OnDisable() override;

 protected:
  // Active children that take part (not ignoring layout).
  std::vector<RectTransform*> LayoutChildren() const;
  // Offset from the top or left edge for content of that size on an axis (0 x, 1 y).
  float StartOffset(int axis, float requiredSpaceWithoutPadding) const;
  // pos is from the left (axis 0) or the top (axis 1) edge of the group.
  static void SetChildAlongAxis(RectTransform* child, int axis, float pos, float size);
  static void SetChildAlongAxis(RectTransform* child, int axis, float pos);
  // Sizes a child asks for on an axis: min, preferred and flexible.
  struct ChildSizes {
    float min = 0, preferred = 0, flexible = 0;
  };
  static ChildSizes SizesOf(RectTransform* child, int axis, bool controlSize, bool forceExpand);
};

}  // namespace engine
