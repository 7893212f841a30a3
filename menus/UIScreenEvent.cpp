#include "menus/UIScreenEvent.h"

#include "engine/core/Log.h"
#include "menus/UIScreen.h"
#include "menus/UIScreenManager.h"

namespace brawlix {

void UIScreenEvent::ScreenOn(UIScreen* screen) {
  if (!screen) {
    engine::Log::Warning("Something wrong!");
    return;
  }
  screen->Show();
  if (auto* m = UIScreenManager::Instance()) m->Add(screen);
}

void UIScreenEvent::SceneOff(UIScreen* screen) {
  if (!screen) return;
  screen->Hide();
  if (auto* m = UIScreenManager::Instance(); m && m->GetCurrent() == screen) m->Remove();
}

}  // namespace brawlix
