#pragma once
// A plain clickable control: onClick on a click (press and release on it), a small press-in scale
// for feedback, and nothing while not interactable (itself or through a CanvasGroup).
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

class Button : public Component, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
 public:
  Event<> onClick;
  bool interactable = true;
  // Scale while pressed (1 for none).
  float pressedScale = 0.94f;

  bool IsInteractable() const;

  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void OnPointerClick(PointerEventData& e) override;
  void OnDisable() override;

 private:
  bool pressed_ = false;
  float restScale_ = 1;
};

}  // namespace engine
