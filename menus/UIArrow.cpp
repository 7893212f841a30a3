/*
 * Asks the grid to turn a page and hides at the ends: with pages 0 to 2, the right arrow shows on
 * 0 and 1, the left on 1 and 2.
 */
#include "menus/UIArrow.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "menus/WipeListGridItemEvent.h"

namespace brawlix {

void UIArrow::ChangePage() {
  if (targetGridItemEvent) targetGridItemEvent->ChangePage(direction);
}

void UIArrow::OnPageChanged(PageChangedMessage m) {
  bool visible =
      direction == HorizontalDirection::Right ? m.currentPageIndex < m.lastPageIndex : m.currentPageIndex > 0;
  if (targetDisplay) targetDisplay->SetActive(visible);
  if (eventImg) eventImg->SetRaycastTarget(visible);
}

}  // namespace brawlix
