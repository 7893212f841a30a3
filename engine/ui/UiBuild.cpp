/*
 * Turns plain values into UI objects: Node creates and places a rectangle, and AddLabel puts a
 * Text on a rectangle that already exists, so Node's result can go straight into it.
 */
#include "engine/ui/UiBuild.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

RectTransform* Node(const std::string& name, Transform* parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 pos,
                    Vec2 size) {
  RectTransform* rt = RectTransform::Create(name, parent);
  rt->SetAnchors(anchorMin, anchorMax);
  rt->SetPivot(pivot);
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(pos);
  return rt;
}

Text* AddLabel(RectTransform* rt, const std::string& text, float size, Color color, TextAnchor align, bool bold,
               std::optional<TextShadow> shadow) {
  auto* t = rt->gameObject()->AddComponent<Text>();
  t->SetText(text);
  t->SetFontSize(size);
  t->SetColor(color);
  t->SetAlignment(align);
  t->SetBold(bold);
  t->SetRaycastTarget(false);
  // Without a shadow the Text keeps its own default, a clear shadow colour, which means none.
  if (shadow) t->SetShadow(shadow->offset, shadow->color);
  return t;
}

}  // namespace engine
