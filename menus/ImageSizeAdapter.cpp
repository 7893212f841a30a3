/*
 * Derives an image's size from its parent's height.
 */
#include "menus/ImageSizeAdapter.h"

#include "engine/ui/RectTransform.h"

namespace brawlix {

void ImageSizeAdapter::ModifySize() {
  if (!imageRect || !parentRect) return;
  float h = parentRect->sizeDelta().y;
  bool fixedHeight = imageRect->anchorMin().y == imageRect->anchorMax().y;
  // With both vertical anchors equal, sizeDelta is the height itself; with stretched anchors it is
  // added to the anchored span, so 20 alone is enough.
  size_.y = fixedHeight ? h + 20 : 20;
  size_.x = xYScale * (h + 20);
  imageRect->SetSizeDelta(size_);
}

}  // namespace brawlix
