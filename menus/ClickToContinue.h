#pragma once
// A full-screen "tap to continue": its label pulses, and every tap runs the stored callback.
#include <functional>

#include "engine/core/Object.h"
#include "menus/EventHolder.h"
#include "menus/IActionCast.h"

namespace engine {
class Text;
}

namespace brawlix {

class ClickToContinue : public EventHolder, public IActionCast {
 public:
  std::function<void()> castCallback;
  engine::Ref<engine::Text> text;
  float duration = 0.8f;

  void Cast(std::function<void()> callback) override;
  bool ClickAction(engine::PointerEventData* e, engine::GameObject* clicked) override;
  void Down(engine::GameObject*) override {}

 protected:
  void OnEnable() override;
};

}  // namespace brawlix
