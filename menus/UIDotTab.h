#pragma once
// One dot per page, the current one white; dots are made as pages appear and hidden as they go.
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "menus/PageChangedReceiver.h"

namespace engine {
class Image;
struct Template;
}  // namespace engine

namespace brawlix {

class UIDotTab : public PageChangedReceiver {
 public:
  std::vector<engine::Ref<engine::Image>> dotList;
  const engine::Template* dotTemplate = nullptr;
  engine::Color originalColor{1, 1, 1, 0.35f};
  int currentIndex = 0;
  int currentActiveIndex = -1;

  void OnPageChanged(PageChangedMessage m) override;
  // Dots shown now.
  int VisibleDots() const;
};

}  // namespace brawlix
