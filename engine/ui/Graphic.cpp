/*
 * Looks up a graphic's rectangle and canvas on first use and keeps them, searching for the canvas
 * again only when the topology stamp has changed.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* Graphic::rectTransform() const {
  if (!rect_) rect_ = RectTransform::Of(gameObject());
  return rect_.Get();
}

Canvas* Graphic::canvas() const {
  const unsigned long long stamp = Canvas::TopologyStamp();
  if (canvasStamp_ != stamp) {
    canvas_ = gameObject()->GetComponentInParent<Canvas>(true);
    canvasStamp_ = stamp;
  }
  return canvas_.Get();
}

}  // namespace engine
