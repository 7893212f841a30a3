#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* Graphic::rectTransform() const {
  if (!rect_) rect_ = RectTransform::Of(gameObject());
  return rect_.Get();
}

Canvas* Graphic::canvas() const { return gameObject()->GetComponentInParent<Canvas>(true); }

}  // namespace engine
