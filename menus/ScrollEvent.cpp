/*
 * Turns swipes and page requests into a tween of the grid and a page number for the caller to
 * store. ChangePage works out direction and duration, then passes through ChangePageWithDuration
 * to ChangeToPage, which handles the ends. No current page is kept here, so callers must record
 * the returned one.
 */
#include "menus/ScrollEvent.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTween.h"
#include "foundation/AudioController.h"

namespace brawlix {

void ScrollEvent::SwipeSound() {
  if (auto* audio = AudioController::Instance()) audio->Swipe();
}

void ScrollEvent::MoveTo(engine::RectTransform* baseGrid, int page, float duration, float pageWidth) const {
  // A very long swipe can push the computed duration below zero, so it is cut to an instant move.
  engine::UiTween::AnchorPosX(baseGrid, -static_cast<float>(page) * pageWidth, std::max(duration, 0.0f))
      .SetEase(pageScrollEase)
      .SetUpdate(true);
}

int ScrollEvent::ChangePage(engine::RectTransform* baseGrid, float w, float pageWidth, int currentPage) const {
  // A swipe value of exactly zero counts as forward.
  int d = w >= 0 ? 1 : -1;
  float duration = pageWidth != 0 ? maxDuration - durationScale * w / pageWidth : maxDuration;
  return ChangePageWithDuration(baseGrid, d, duration, pageWidth, currentPage);
}

int ScrollEvent::ChangePageWithDuration(engine::RectTransform* baseGrid, int d, float duration, float pageWidth,
                                        int currentPage) const {
  SwipeSound();
  return ChangeToPage(baseGrid, currentPage + d, duration, pageWidth, currentPage + d);
}

int ScrollEvent::ChangeToPage(engine::RectTransform* baseGrid, int p, float duration, float pageWidth, int k) const {
  if (!baseGrid || p < 0) return 0;
  int n = baseGrid->transform()->childCount();
  // Past the last page the grid stays put. With 5 pages, a request for page 5 moves nothing and
  // returns 4, while page 2 moves the grid and returns the caller's k.
  if (p < n) MoveTo(baseGrid, p, duration, pageWidth);
  if (p < 1) return 0;
  if (p >= n - 1) return std::max(n - 1, 0);
  return k;
}

int ScrollEvent::BackToNearestPage(engine::RectTransform* baseGrid, float pageWidth, int currentPage) const {
  if (!baseGrid || pageWidth == 0) return std::max(currentPage, 0);
  // An x of -740 with pages 500 wide gives 1.48, so page 1 is the nearest.
  int p = static_cast<int>(std::nearbyint(-baseGrid->anchoredPosition().x / pageWidth));
  return ChangeToPage(baseGrid, p, defaultDuration, pageWidth, currentPage);
}

int ScrollEvent::ChangePageWithAmount(engine::RectTransform* baseGrid, int d, float pageWidth, int amount, int total,
                                      int currentPage) const {
  SwipeSound();
  // Steps past an end stop there: from page 4 of 6, three pages forward gives 7, cut to 5. The
  // inner max keeps the upper bound from dropping below zero when total is 0.
  int p = std::clamp(currentPage + d * amount, 0, std::max(total - 1, 0));
  if (baseGrid) MoveTo(baseGrid, p, defaultDuration, pageWidth);
  return p;
}

}  // namespace brawlix
