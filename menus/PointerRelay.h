#pragma once
// Passes the presses and taps on its object to the pointer holder above it. A card's parts carry
// one, so each part is a tappable object of its own (the UI dump lists it) while the holder above
// still decides what a tap does and still sees the drags that swipe its pages.
#include "engine/core/Component.h"
#include "engine/ui/EventHandlers.h"

namespace brawlix {

class EventHolder;

class PointerRelay : public engine::Component,
                     public engine::IPointerClickHandler,
                     public engine::IPointerDownHandler,
                     public engine::IPointerExitHandler {
 public:
  void OnPointerClick(engine::PointerEventData& e) override;
  void OnPointerDown(engine::PointerEventData& e) override;
  void OnPointerExit(engine::PointerEventData& e) override;

 private:
  EventHolder* Holder() const;
};

}  // namespace brawlix
