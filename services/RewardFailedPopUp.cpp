#include "services/RewardFailedPopUp.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "foundation/TravelerRefs.h"
#include "menus/UIScreen.h"
#include "menus/UIScreenManager.h"

namespace brawlix {
namespace {

// The pop-up's back button: the first button under it whose name says "Back".
engine::Button* FindBackButton(engine::GameObject* go) {
  if (go->name().find("Back") != std::string::npos)
    if (auto* b = go->GetComponent<engine::Button>()) return b;
  for (int i = 0; i < go->transform()->childCount(); ++i)
    if (auto* b = FindBackButton(go->transform()->GetChild(i)->gameObject())) return b;
  return nullptr;
}

}  // namespace

bool RewardFailedPopUp::Open() {
  TravelerRefs* refs = TravelerRefs::Instance();
  UIScreen* popUp = refs ? refs->rewardFailedPopUp.Get() : nullptr;
  if (!popUp) {
    engine::Log::Warning("Something wrong! No reward-failed pop-up to open ({})",
                         refs ? "TravelerRefs holds none" : "no TravelerRefs in the scene");
    return false;
  }
  if (engine::Button* back = FindBackButton(popUp->gameObject())) {
    back->onClick.Clear();
    engine::Ref<UIScreen> ref(popUp);
    back->onClick += [ref] {
      if (ref) Close(ref.Get());
    };
  }
  popUp->OnOpened();
  if (auto* manager = UIScreenManager::Instance()) manager->Add(popUp);
  return true;
}

void RewardFailedPopUp::Close(UIScreen* popUp) {
  // Only this pop-up closes: the stack is popped only when it is the one on top.
  if (auto* manager = UIScreenManager::Instance())
    if (manager->GetCurrent() == popUp) manager->Remove();
  popUp->OnClosed();
}

}  // namespace brawlix
