#pragma once
// Shared paging settings and the page moves: every move tweens the grid's anchored x to
// -(page x pageWidth) in unscaled time. Each operation returns the page to record as current.
#include "engine/core/Easing.h"

namespace engine {
class RectTransform;
}

namespace brawlix {

class ScrollEvent {
 public:
  engine::Ease pageScrollEase = engine::Ease::OutCubic;
  float defaultDuration = 0.3f;
  float maxDuration = 0.5f;
  float durationScale = 0.1f;

  int ChangePage(engine::RectTransform* baseGrid, float wipeValue, float pageWidth, int currentPage) const;
  int ChangePageWithDuration(engine::RectTransform* baseGrid, int dir, float duration, float pageWidth,
                             int currentPage) const;
  int ChangeToPage(engine::RectTransform* baseGrid, int pageIndex, float duration, float pageWidth,
                   int currentPage) const;
  int BackToNearestPage(engine::RectTransform* baseGrid, float pageWidth, int currentPage) const;
  int ChangePageWithAmount(engine::RectTransform* baseGrid, int dir, float pageWidth, int pageChangeAmount,
                           int totalPageNumber, int currentPage) const;

 private:
  void MoveTo(engine::RectTransform* baseGrid, int page, float duration, float pageWidth) const;
  static void SwipeSound();
};

}  // namespace brawlix
