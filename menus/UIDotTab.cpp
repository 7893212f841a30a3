/*
 * Keeps the row of dots in step with the grid's pages. Each page message first brings the number
 * of shown dots up to date, then moves the highlight; surplus dots are hidden and reused, not
 * destroyed.
 */
#include "menus/UIDotTab.h"

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/ui/Image.h"

namespace brawlix {

void UIDotTab::OnPageChanged(PageChangedMessage m) {
  int e = m.lastPageIndex;
  if (e != currentActiveIndex) {
    // Grows the pool until index e exists: with two dots and e = 3, dots 2 and 3 are made.
    while (dotTemplate && static_cast<int>(dotList.size()) <= e) {
      engine::GameObject* dot = engine::Instantiate(*dotTemplate, transform());
      engine::Image* img = dot ? dot->GetComponent<engine::Image>() : nullptr;
      if (!img) break;
      dotList.emplace_back(img);
    }
    int n = static_cast<int>(dotList.size());
    if (e < currentActiveIndex) {
      // Only the difference is switched: going from last page 3 to 1 hides dots 2 and 3.
      for (int i = e + 1; i <= currentActiveIndex && i < n; ++i)
        if (i >= 0 && dotList[static_cast<size_t>(i)]) dotList[static_cast<size_t>(i)]->gameObject()->SetActive(false);
    } else {
      for (int i = currentActiveIndex + 1; i <= e && i < n; ++i)
        if (i >= 0 && dotList[static_cast<size_t>(i)]) dotList[static_cast<size_t>(i)]->gameObject()->SetActive(true);
    }
    currentActiveIndex = e;
  }
  // An empty grid posts page -1 of -1: no dot to colour.
  auto dot = [this](int i) -> engine::Image* {
    return i >= 0 && i < static_cast<int>(dotList.size()) ? dotList[static_cast<size_t>(i)].Get() : nullptr;
  };
  // The old dot is reset before the new one turns white, so an unchanged page ends up white.
  if (engine::Image* d = dot(currentIndex)) d->SetColor(originalColor);
  if (engine::Image* d = dot(m.currentPageIndex)) d->SetColor(engine::Color::White());
  currentIndex = m.currentPageIndex;
}

int UIDotTab::VisibleDots() const {
  int n = 0;
  for (auto& d : dotList)
    if (d && d->gameObject()->activeSelf()) ++n;
  return n;
}

}  // namespace brawlix
