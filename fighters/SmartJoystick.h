#pragma once
// Sits beside the on-screen joystick: a release puts the handle back in the middle.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/EventHandlers.h"

namespace engine {
class RectTransform;
}

namespace brawlix {

class SmartJoystick : public engine::Component, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
 public:
  engine::Ref<engine::RectTransform> handle;

  void OnPointerDown(engine::PointerEventData&) override {}
  void OnPointerUp(engine::PointerEventData& e) override;
};

}  // namespace brawlix
