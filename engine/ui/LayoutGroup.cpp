/*
 * Keeps a list of enabled groups and runs their layouts from the outermost inwards, since an outer
 * group may set the size an inner one divides up. The other methods are the shared steps of a
 * concrete group: collect the children, ask each for its sizes, find where the content starts and
 * write positions back. Axis 0 runs from the left and axis 1 from the top, although the canvas
 * itself has y up.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {
std::vector<LayoutGroup*>& Registry() {
  static std::vector<LayoutGroup*> list;
  return list;
}
int Depth(const Transform* t) {
  int d = 0;
  for (; t->parent(); t = t->parent()) ++d;
  return d;
}
float Axis(Vec2 v, int axis) { return axis == 0 ? v.x : v.y; }
}  // namespace

// Adds a RectTransform to the object if it has none.
RectTransform* LayoutGroup::rectTransform() const { return RectTransform::Of(gameObject()); }

void LayoutGroup::OnEnable() { Registry().push_back(this); }
void LayoutGroup::OnDisable() {
  auto& r = Registry();
  r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

void LayoutGroup::ApplyAll() {
  // Works on a copy, so the registration order is kept and a group enabled or disabled during a
  // layout does not disturb the loop.
  auto groups = Registry();
  std::stable_sort(groups.begin(), groups.end(),
                   [](LayoutGroup* a, LayoutGroup* b) { return Depth(a->transform()) < Depth(b->transform()); });
  for (LayoutGroup* g : groups)
    if (g->isActiveAndEnabled()) g->ApplyLayout();
}

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
  std::vector<RectTransform*> out;
  for (Transform* c : transform()->children()) {
    GameObject* go = c->gameObject();
    if (!go->activeSelf() || go->IsDestroying()) continue;
    auto* rt = go->GetComponent<RectTransform>();
    if (!rt) continue;
    // A disabled LayoutElement does not exempt its child from layout.
    if (auto* le = go->GetComponent<LayoutElement>(); le && le->enabled() && le->ignoreLayout) continue;
    out.push_back(rt);
  }
  return out;
}

float LayoutGroup::StartOffset(int axis, float required) const {
  Vec2 size = rectTransform()->rect().size();
  float withPadding = required + (axis == 0 ? padding.horizontal() : padding.vertical());
  // Width 400, padding 10 + 10 and content 180 leave 200; centred, the content starts at 10 + 100
  // = 110. The surplus goes negative when content is too large, and centred content then sticks
  // out on both sides.
  float surplus = Axis(size, axis) - withPadding;
  float align = axis == 0 ? AnchorFractionX(childAlignment) : AnchorFractionFromTop(childAlignment);
  return (axis == 0 ? padding.left : padding.top) + surplus * align;
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos, float size) {
  // With both anchors on the top-left corner, sizeDelta is the size itself and anchoredPosition is
  // the pivot's offset from that corner. For pos 10, size 40 and pivot 0.5 this gives x = 30, or y
  // = -30 because y points up.
  child->SetAnchors({0, 1}, {0, 1});
  Vec2 sd = child->sizeDelta();
  Vec2 ap = child->anchoredPosition();
  Vec2 pv = child->pivot();
  if (axis == 0) {
    sd.x = size;
    ap.x = pos + size * pv.x;
  } else {
    sd.y = size;
    ap.y = -pos - size * (1 - pv.y);
  }
  child->SetSizeDelta(sd);
  child->SetAnchoredPosition(ap);
}

// The size is read before the anchors are replaced; after that a stretched child would report only
// its sizeDelta.
void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos) {
  // Keeps the child's current size even if it was stretched before.
  SetChildAlongAxis(child, axis, pos, Axis(child->rect().size(), axis));
}

LayoutGroup::ChildSizes LayoutGroup::SizesOf(RectTransform* child, int axis, bool controlSize, bool forceExpand) {
  ChildSizes s;
  if (!controlSize) {
    s.min = s.preferred = Axis(child->rect().size(), axis);
  } else {
    if (auto* g = child->gameObject()->GetComponent<Graphic>(); g && g->enabled())
      s.preferred = Axis(g->PreferredSize(), axis);
    if (auto* le = child->gameObject()->GetComponent<LayoutElement>(); le && le->enabled()) {
      if (Axis(le->minSize, axis) >= 0) s.min = Axis(le->minSize, axis);
      if (Axis(le->preferredSize, axis) >= 0) s.preferred = Axis(le->preferredSize, axis);
      if (Axis(le->flexibleSize, axis) >= 0) s.flexible = Axis(le->flexibleSize, axis);
    }
    // Keeps min <= preferred, which callers rely on when they interpolate between the two.
    s.preferred = std::max(s.preferred, s.min);
  }
  if (forceExpand) s.flexible = std::max(s.flexible, 1.0f);
  return s;
}

}  // namespace engine
