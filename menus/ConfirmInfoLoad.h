#pragma once
// The yes/no pop-up every gold or diamond purchase passes. The remembered actions are handed out
// once: a second tap on accept while the pop-up closes finds nothing left to run.
#include <functional>
#include <string>

#include "engine/core/Object.h"
#include "foundation/Hiderton.h"
#include "menus/EventHolder.h"

namespace engine {
class Text;
}

namespace brawlix {

class UIScreen;

class ConfirmInfoLoad : public EventHolder {
 public:
  engine::Ref<engine::Text> message;
  engine::Ref<UIScreen> confirmPopUp;
  std::function<void()> acceptAction;
  std::function<void()> cancelAction;
  bool isWaitingForPopDown = false;

  // The panel registered with the carrier's hidden panels (null when there is none).
  static ConfirmInfoLoad* Instance() { return Hiderton<ConfirmInfoLoad>::Instance(); }

  void Load(const std::string& text, std::function<void()> accept, std::function<void()> cancel, bool waitForPopDown);
  // Loads and opens the pop-up.
  void Open(const std::string& text, std::function<void()> accept, std::function<void()> cancel, bool waitForPopDown);
  bool ClickAction(engine::PointerEventData* e, engine::GameObject* clicked) override;
};

}  // namespace brawlix
