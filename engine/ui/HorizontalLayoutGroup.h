#pragma once
// Places children side by side, left to right, with spacing and padding. With childControlWidth
// it also sets their widths (preferred size plus a share of the room left by flexible children);
// otherwise each keeps its width. childForceExpand spreads children over the free room.
#include "engine/ui/LayoutGroup.h"

namespace engine {

class HorizontalLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0;
  bool childControlWidth = false;
  bool childControlHeight = false;
  bool childForceExpandWidth = false;
  bool childForceExpandHeight = false;

  void ApplyLayout() override;
  // Width and height the row needs (sum of preferred widths, tallest preferred height).
  Vec2 PreferredSize() const;

 private:
  void AlongMainAxis(const std::vector<RectTransform*>& children);
  void AlongCrossAxis(const std::vector<RectTransform*>& children);
};

}  // namespace engine
