/*
 * Turns a horizontal drag into a page choice. The start handler stores the pointer position and
 * clears a counter, each drag event raises it, and the end handler divides the distance by it to
 * decide between snapping back and turning pages. Swipes, arrows and the reset all finish in
 * SetCurrentPage, which announces the page.
 */
#include "menus/WipeList_GridItemEvent.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "foundation/EventDispatcher.h"
#include "menus/PageChangedMessage.h"

namespace brawlix {

void WipeList_GridItemEvent::ComputePageWidth() {
  if (!horiGridProp) return;
  engine::GridLayoutGroup* g = horiGridProp.Get();
  float c = g->cellSize.x, s = g->spacing.x, l = g->padding.left, r = g->padding.right;
  // With a cell of 300, spacing 20 and margins of 10 each, a fixed page is 340 wide, otherwise
  // 320.
  pageWidth = wipingType == Constrain::FixedPageWipe ? c + l + r + s : c + s;
}

void WipeList_GridItemEvent::SetCurrentPage(int v) {
  // While this is posted currentPage_ still holds the old page; the message carries the new one
  // and the last page's index.
  if (auto* bus = EventDispatcher::Instance()) bus->PostEvent(postEventID, PageChangedMessage{v, GetPageNumber() - 1});
  currentPage_ = v;
}

// Counts drag events, not seconds.
void WipeList_GridItemEvent::OnDrag(engine::PointerEventData&) { timeDelta += 1; }

void WipeList_GridItemEvent::DragStartAction(engine::PointerEventData& e) {
  GridItemEvent::DragStartAction(e);
  initPos = e.position.x;
  timeDelta = 0;
}

void WipeList_GridItemEvent::DragEndAction(engine::PointerEventData& e) {
  GridItemEvent::DragEndAction(e);
  if (wipingType != Constrain::FixedPageWipe || !horiGrid) return;
  // No drag move between begin and end: no speed to read, so it snaps back.
  float a = timeDelta > 0 ? (initPos - e.position.x) / timeDelta : 0;
  if (std::fabs(a) < minValueToSwipe) {
    SetCurrentPage(scrollEvent->BackToNearestPage(horiGrid.Get(), pageWidth, currentPage_));
    return;
  }
  // With limits 12 and 60, 900 units left over 10 moves is 90 per move, cut to 60, so w is 600.
  float w = std::copysign(std::clamp(std::fabs(a), minValueToSwipe, maxValueToSwipe), a) * timeDelta;
  SetCurrentPage(scrollEvent->ChangePage(horiGrid.Get(), w, pageWidth, currentPage_));
}

void WipeList_GridItemEvent::ChangePage(HorizontalDirection direction) {
  if (scroll) scroll->StopMovement();
  SetCurrentPage(scrollEvent->ChangePageWithAmount(horiGrid.Get(), static_cast<int>(direction), pageWidth,
                                                   pagePerScreen, GetPageNumber(), currentPage_));
}

void WipeList_GridItemEvent::InstantToFirstPage() {
  if (horiGrid) horiGrid->SetAnchoredPosition({0, horiGrid->anchoredPosition().y});
  SetCurrentPage(0);
}

}  // namespace brawlix
