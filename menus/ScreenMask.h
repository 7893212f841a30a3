#pragma once
// The overlay chapter selection lifts a chapter card onto and zooms into the level screen.
// Its tweens run in game time.
#include <functional>

#include "engine/core/Object.h"
#include "engine/ui/EventHandlers.h"
#include "foundation/Hiderton.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

namespace brawlix {

class ScreenMask : public Hiderton<ScreenMask>,
                   public engine::IPointerClickHandler,
                   public engine::IPointerDownHandler,
                   public engine::IPointerExitHandler {
 public:
  engine::Ref<engine::Image> image;
  engine::Ref<engine::RectTransform> itemTransform;
  engine::Ref<engine::RectTransform> tempBg;
  // One-shot: a tap on the first chapter card while the tutorial waits for it.
  std::function<void()> tutorialClick;

  void OnChosen(engine::RectTransform* item, engine::Component* committer, std::function<void()> callback);
  void OnUnchosen();
  void OnUsed(std::function<void()> callback);
  // Spreads a copy of the card's background over the screen, then opens the level screen.
  void OnOpened(engine::RectTransform* bg, bool autoOpened);
  void DestroyTempBG();

  void OnPointerClick(engine::PointerEventData& e) override;
  void OnPointerDown(engine::PointerEventData&) override {}
  void OnPointerExit(engine::PointerEventData&) override {}
};

}  // namespace brawlix
