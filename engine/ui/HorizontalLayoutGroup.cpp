/*
 * Lays out a row in two passes, widths first and then heights, each turning measured sizes into
 * positions written to the children. Widths compete for the same room, so the first pass totals
 * all of them before placing anyone; the second treats each child alone. PreferredSize repeats the
 * measuring without placing anything.
 */
#include "engine/ui/HorizontalLayoutGroup.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"

namespace engine {

void HorizontalLayoutGroup::ApplyLayout() {
  auto children = LayoutChildren();
  if (children.empty()) return;
  AlongMainAxis(children);
  AlongCrossAxis(children);
}

void HorizontalLayoutGroup::AlongMainAxis(const std::vector<RectTransform*>& children) {
  float size = rectTransform()->rect().width;
  float totalMin = padding.horizontal(), totalPreferred = padding.horizontal(), totalFlexible = 0;
  std::vector<ChildSizes> sizes;
  for (RectTransform* c : children) {
    sizes.push_back(SizesOf(c, 0, childControlWidth, childForceExpandWidth));
    totalMin += sizes.back().min;
    totalPreferred += sizes.back().preferred;
    totalFlexible += sizes.back().flexible;
  }
  // ApplyLayout has already returned for an empty list; with no children the unsigned size() - 1
  // would wrap to a huge gap.
  float gaps = spacing * static_cast<float>(children.size() - 1);
  totalMin += gaps;
  totalPreferred += gaps;

  float pos = padding.left;
  float flexMultiplier = 0;
  float surplus = size - totalPreferred;
  // Room beyond the preferred total is split by flexible weight: 100 spare units with weights 1
  // and 3 add 25 and 75.
  if (surplus > 0) {
    if (totalFlexible == 0)
      pos = StartOffset(0, totalPreferred - padding.horizontal());
    else
      flexMultiplier = surplus / totalFlexible;
  }
  // Short of the preferred total, children shrink towards min by one common fraction: two with min
  // 50 and preferred 100 in a width of 150 get 0.5, so 75 each. Below the minimum it clamps to 0
  // and the row overflows.
  float minMaxLerp = totalMin != totalPreferred ? math::Clamp01((size - totalMin) / (totalPreferred - totalMin)) : 0;
  float align = AnchorFractionX(childAlignment);
  for (size_t i = 0; i < children.size(); ++i) {
    const ChildSizes& s = sizes[i];
    float childSize = math::Lerp(s.min, s.preferred, minMaxLerp) + s.flexible * flexMultiplier;
    if (childControlWidth) {
      SetChildAlongAxis(children[i], 0, pos, childSize);
    } else {
      float inCell = (childSize - children[i]->rect().width) * align;
      SetChildAlongAxis(children[i], 0, pos + inCell);
    }
    pos += childSize + spacing;
  }
}

void HorizontalLayoutGroup::AlongCrossAxis(const std::vector<RectTransform*>& children) {
  float size = rectTransform()->rect().height;
  float inner = size - padding.vertical();
  float align = AnchorFractionFromTop(childAlignment);
  for (RectTransform* c : children) {
    ChildSizes s = SizesOf(c, 1, childControlHeight, childForceExpandHeight);
    // min beats the available room: at height 100 with padding 10 + 10, a preferred 120 is cut to
    // 80, but a min of 90 stays 90.
    float required = std::max(s.min, std::min(inner, s.flexible > 0 ? size : s.preferred));
    float start = StartOffset(1, required);
    if (childControlHeight) {
      SetChildAlongAxis(c, 1, start, required);
    } else {
      float inCell = (required - c->rect().height) * align;
      SetChildAlongAxis(c, 1, start + inCell);
    }
  }
}

Vec2 HorizontalLayoutGroup::PreferredSize() const {
  auto children = LayoutChildren();
  Vec2 out{padding.horizontal(), 0};
  for (RectTransform* c : children) {
    out.x += SizesOf(c, 0, childControlWidth, false).preferred;
    out.y = std::max(out.y, SizesOf(c, 1, childControlHeight, false).preferred);
  }
  if (!children.empty()) out.x += spacing * static_cast<float>(children.size() - 1);
  out.y += padding.vertical();
  return out;
}

}  // namespace engine
