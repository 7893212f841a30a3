/*
 * Polls the back keys every frame and gives a press to one taker in a fixed order: dropped during
 * a scene switch, then the top pop-up, then the pause screen in a fight, then the quit question or
 * the current menu screen's back button. A visible back button is pressed through OnPointerClick,
 * so its sound and callbacks run as for a tap. The object made by Ensure lives across scenes, and
 * Current holds the active instance.
 */
#include "menus/BackAction.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Input.h"
#include "engine/ui/PointerEventData.h"
#include "match/IngameController.h"
#include "menus/AnimatedButton.h"
#include "menus/AsyncLoad.h"
#include "menus/ConfirmInfoLoad.h"
#include "menus/EventHolder.h"
#include "menus/IngameScreenName.h"
#include "menus/PopUpEvent.h"
#include "menus/RateUsController.h"
#include "menus/Traveler.h"
#include "menus/UIScreen.h"
#include "menus/UIScreenEvent.h"
#include "menus/UIScreenManager.h"

namespace brawlix {
namespace {

// Returns a reference, so Awake and OnDestroy can set the pointer that Instance reads.
BackAction*& Current() {
  static BackAction* current = nullptr;
  return current;
}

bool Shown(UIScreen* s) { return s && s->IsOpen() && s->gameObject()->activeInHierarchy(); }

void Press(AnimatedButton* button) {
  engine::PointerEventData e;
  button->OnPointerClick(e);
}

// Closes a pop-up the way its own controls would: its close button, or its "no" answer.
bool ClosePopUp(UIScreen* popUp) {
  if (AnimatedButton* b = popUp->backButton.Get(); b && b->gameObject()->activeInHierarchy()) {
    Press(b);
    return true;
  }
  // Searches the children depth first with an explicit stack; a tagged item without an EventHolder
  // above it is passed over and the walk goes on.
  std::vector<engine::Transform*> open{popUp->transform()};
  while (!open.empty()) {
    engine::Transform* t = open.back();
    open.pop_back();
    if (t->gameObject()->CompareTag("SecondItem") && t->gameObject()->activeInHierarchy())
      if (auto* holder = t->gameObject()->GetComponentInParent<EventHolder>()) {
        holder->ClickAction(nullptr, t->gameObject());
        return true;
      }
    for (int i = 0; i < t->childCount(); ++i) open.push_back(t->GetChild(i));
  }
  // Last resort for a pop-up with neither control.
  if (auto* p = PopUpEvent::Instance()) p->OnExitClick(popUp);
  return true;
}

// The open pop-up drawn on top: the carried canvas's, then the confirmation, then the scene's.
UIScreen* TopPopUp() {
  if (Traveler* t = Traveler::Instance(); t && Shown(t->settingPopUp.Get())) return t->settingPopUp.Get();
  if (auto* r = RateUsController::Instance(); r && Shown(r->rateUs.Get())) return r->rateUs.Get();
  if (auto* c = ConfirmInfoLoad::Instance(); c && Shown(c->confirmPopUp.Get())) return c->confirmPopUp.Get();
  for (UIScreen* s : engine::FindObjectsOfType<UIScreen>())
    if (s->isPopUp && Shown(s)) return s;
  return nullptr;
}

// A browser build leaves the body empty, so back on the main screen does nothing there.
void AskToQuit() {
#ifndef __EMSCRIPTEN__
  if (auto* c = ConfirmInfoLoad::Instance())
    c->Open(
        "Quit the game?", [] { engine::Runtime::Get().Quit(); }, nullptr, false);
#endif
}

}  // namespace

BackAction* BackAction::Ensure() {
  if (BackAction* b = Instance()) return b;
  auto* go = engine::GameObject::Create("Back Action");
  engine::DontDestroyOnLoad(go);
  return go->AddComponent<BackAction>();
}

BackAction* BackAction::Instance() { return Current(); }

void BackAction::Awake() {
  if (!Current()) Current() = this;
}

void BackAction::OnDestroy() {
  // A second instance did not take the slot, so destroying it must not clear the first one's.
  if (Current() == this) Current() = nullptr;
}

void BackAction::Update() {
  // One Back per frame, even if both keys go down together.
  if (engine::Input::GetKeyDown(engine::Key::Escape) || engine::Input::GetKeyDown(engine::Key::Back)) Back();
}

void BackAction::Back() {
  if (auto* flow = AsyncLoad::Instance(); flow && flow->IsLoading()) return;
  if (UIScreen* popUp = TopPopUp()) {
    ClosePopUp(popUp);
    return;
  }
  UIScreenManager* screens = UIScreenManager::Instance();
  UIScreenEvent* events = UIScreenEvent::Instance();
  if (!screens || !events) return;
  UIScreen* top = screens->GetCurrent();
  // No current screen counts as the main one, so top is not null past the onMain return below.
  const bool onMain = !top || top == events->MenuScreen();
  // In a fight back opens or closes the pause screen and does not reach the quit question.
  if (IngameController::Instance()) {
    UIScreen* pause = screens->GetScreen(IngameScreenName::Setting);
    if (onMain && pause)
      events->OnOpenClick(pause);
    else if (top == pause)
      events->OnExitClick(pause);
    // The end screens and the revive offer have their own answers: back leaves them be.
    return;
  }
  if (onMain) {
    AskToQuit();
    return;
  }
  if (AnimatedButton* b = top->backButton.Get(); b && b->gameObject()->activeInHierarchy()) Press(b);
}

}  // namespace brawlix
