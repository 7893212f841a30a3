/*
 * Creates a named rectangle under a parent, applies anchors and pivot before size and position,
 * and returns it so callers can add components to it.
 */
#include "content/UiNodes.h"

#include "engine/ui/RectTransform.h"

namespace content {

engine::RectTransform* Node(const std::string& name, engine::Transform* parent, engine::Vec2 anchorMin,
                            engine::Vec2 anchorMax, engine::Vec2 pivot, engine::Vec2 pos, engine::Vec2 size) {
  engine::RectTransform* rt = engine::RectTransform::Create(name, parent);
  rt->SetAnchors(anchorMin, anchorMax);
  rt->SetPivot(pivot);
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(pos);
  return rt;
}

}  // namespace content
