/*
 * Holds one question with its two actions and runs at most one of them, chosen by the tag of the
 * tapped object. Open stores the pair before showing the pop-up; ClickAction empties it, closes
 * the pop-up and runs the choice at once or when closedEvent fires.
 */
#include "menus/ConfirmInfoLoad.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "menus/PopUpEvent.h"
#include "menus/UIScreen.h"

namespace brawlix {

void ConfirmInfoLoad::Load(const std::string& text, std::function<void()> accept, std::function<void()> cancel,
                           bool waitForPopDown) {
  if (message) message->SetText(text);
  acceptAction = std::move(accept);
  cancelAction = std::move(cancel);
  isWaitingForPopDown = waitForPopDown;
}

void ConfirmInfoLoad::Open(const std::string& text, std::function<void()> accept, std::function<void()> cancel,
                           bool waitForPopDown) {
  Load(text, std::move(accept), std::move(cancel), waitForPopDown);
  if (auto* p = PopUpEvent::Instance(); p && confirmPopUp) p->OnOpenClick(confirmPopUp.Get());
}

bool ConfirmInfoLoad::ClickAction(engine::PointerEventData*, engine::GameObject* clicked) {
  if (!clicked) return true;
  const bool accept = clicked->CompareTag("FirstItem");
  const bool cancel = clicked->CompareTag("SecondItem");
  if (!accept && !cancel) return true;
  // Whatever was tapped, the pair is spent: one answer per question.
  std::function<void()> run = accept ? std::move(acceptAction) : std::move(cancelAction);
  // Cleared before anything runs, so an action that loads the next question does not have its new
  // callbacks wiped.
  acceptAction = nullptr;
  cancelAction = nullptr;
  UIScreen* popUp = confirmPopUp.Get();
  if (auto* p = PopUpEvent::Instance(); p && popUp) p->OnExitClick(popUp);
  if (!run) return true;
  // Only an accept can wait for the pop-up to close; a cancel runs straight away.
  if (accept && isWaitingForPopDown && popUp) {
    engine::Ref<UIScreen> ref(popUp);
    // Shared, so copies of the handler hold the same action and the first one to run empties it
    // for the rest.
    auto once = std::make_shared<std::function<void()>>(std::move(run));
    popUp->closedEvent += [ref, once] {
      auto action = std::move(*once);
      *once = nullptr;
      // The action already sits in a local, because resetting the event may destroy this handler
      // together with its captures.
      if (ref) ref->closedEvent = engine::Event<>();
      if (action) action();
    };
    return true;
  }
  run();
  return true;
}

}  // namespace brawlix
