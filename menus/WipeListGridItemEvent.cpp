/*
 * Turns horizontal drags and arrow presses on a paged grid into page changes. The start of a drag
 * stores its position and zeroes a counter, OnDrag adds one per move, and the end divides the
 * distance by that count to get a speed. The speed chooses between snapping back and swiping.
 * scrollEvent is handed the grid and the page width, so ComputePageWidth has to run first, and the
 * page it returns goes through SetCurrentPage.
 */
#include "menus/WipeListGridItemEvent.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "foundation/EventDispatcher.h"
#include "menus/PageChangedMessage.h"

namespace brawlix {

void WipeListGridItemEvent::ComputePageWidth() {
  if (!horizontalGridProp) return;
  engine::GridLayoutGroup* g = horizontalGridProp.Get();
  float c = g->cellSize.x, s = g->spacing.x, l = g->padding.left, r = g->padding.right;
  // With cell 600, paddings 20 and 20 and spacing 10, a FixedPageWipe page is 650 wide; otherwise
  // it is 610.
  pageWidth = wipingType == Constrain::FixedPageWipe ? c + l + r + s : c + s;
}

void WipeListGridItemEvent::SetCurrentPage(int v) {
  // The post comes before the store, so currentPage() still gives the old page while PostEvent
  // runs. The second value is the last page's index.
  if (auto* bus = EventDispatcher::Instance()) bus->PostEvent(postEventID, PageChangedMessage{v, GetPageNumber() - 1});
  currentPage_ = v;
}

void WipeListGridItemEvent::OnDrag(engine::PointerEventData&) { timeDelta += 1; }

void WipeListGridItemEvent::DragStartAction(engine::PointerEventData& e) {
  GridItemEvent::DragStartAction(e);
  initPos = e.position.x;
  timeDelta = 0;
}

void WipeListGridItemEvent::DragEndAction(engine::PointerEventData& e) {
  GridItemEvent::DragEndAction(e);
  if (wipingType != Constrain::FixedPageWipe || !horizontalGrid) return;
  // No drag move between begin and end: no speed to read, so it snaps back.
  float a = timeDelta > 0 ? (initPos - e.position.x) / timeDelta : 0;
  if (std::fabs(a) < minValueToSwipe) {
    SetCurrentPage(scrollEvent->BackToNearestPage(horizontalGrid.Get(), pageWidth, currentPage_));
    return;
  }
  // Only the speed is clamped, then it becomes a signed distance again: 300 units to the left in 3
  // moves is speed 100, cut to 60, so w is 180.
  float w = std::copysign(std::clamp(std::fabs(a), minValueToSwipe, maxValueToSwipe), a) * timeDelta;
  SetCurrentPage(scrollEvent->ChangePage(horizontalGrid.Get(), w, pageWidth, currentPage_));
}

void WipeListGridItemEvent::ChangePage(HorizontalDirection direction) {
  if (scroll) scroll->StopMovement();
  SetCurrentPage(scrollEvent->ChangePageWithAmount(horizontalGrid.Get(), static_cast<int>(direction), pageWidth,
                                                   pagePerScreen, GetPageNumber(), currentPage_));
}

void WipeListGridItemEvent::InstantToFirstPage() {
  // Only x goes back to 0; the grid keeps its height.
  if (horizontalGrid) horizontalGrid->SetAnchoredPosition({0, horizontalGrid->anchoredPosition().y});
  SetCurrentPage(0);
}

}  // namespace brawlix
