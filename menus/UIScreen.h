#pragma once
// A panel of the screen stack. Its wiped items slide in from their rest positions, its popped
// items scale in; the animators (UIScreenEvent, PopUpEvent) drive them.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "menus/MenuScreenName.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

namespace brawlix {

class AnimatedButton;

class UIScreen : public engine::Component {
 public:
  MenuScreenName screenName = MenuScreenName::NotInMenu;
  bool isPopUp = false;
  engine::Ref<engine::Image> bgMask;
  engine::Ref<AnimatedButton> backButton;
  std::vector<engine::Ref<engine::RectTransform>> wipedList;
  std::vector<engine::Vec2> wipedPosList;
  std::vector<engine::Ref<engine::RectTransform>> poppedList;
  engine::Event<> openedEvent;
  engine::Event<> closedEvent;
  float popStepTime = 0.25f;

  engine::Image* BgMask() const { return bgMask.Get(); }
  std::vector<engine::Ref<engine::RectTransform>>& WipedList() { return wipedList; }
  std::vector<engine::Vec2>& WipedPosList() { return wipedPosList; }
  std::vector<engine::Ref<engine::RectTransform>>& PoppedList() { return poppedList; }
  engine::Event<>& OpenedEvent() { return openedEvent; }
  engine::Event<>& ClosedEvent() { return closedEvent; }
  float PopStepTime() const { return popStepTime; }

  // Scene start: items at rest, the screen off (a pop-up at scale 0 with a clear background).
  void OnGameStart();
  void OnOpened();
  void OnClosed();
  // Puts a pop-up's background back under the screen.
  void MaskBack();
  bool IsOpen() const { return open_; }

 private:
  bool open_ = false;
};

}  // namespace brawlix
