/*
 * Looks up a scene's screens by name and keeps the open ones on a stack. Start puts the listed
 * screens at rest, pushes the main one as the bottom entry and then fills the grids. After that
 * UIScreenEvent pushes and pops as screens open and close, and GetCurrent tells it which screen is
 * on top.
 */
#include "menus/UIScreenManager.h"

#include <cassert>

#include "engine/core/Log.h"
#include "menus/GridItemEvent.h"
#include "menus/SelectChapterGridItemEvent.h"
#include "menus/UIScreen.h"
#include "menus/UIScreenEvent.h"
#include "profile/ShopGridItemEvent.h"

namespace brawlix {

UIScreen* UIScreenManager::At(int i) const {
  // A name's enum value is its index here. A bad one stops a build with asserts on; with NDEBUG
  // the caller gets null.
  assert(i >= 0 && static_cast<size_t>(i) < screens.size() && "screen list is authored in name order");
  return i >= 0 && static_cast<size_t>(i) < screens.size() ? screens[static_cast<size_t>(i)].Get() : nullptr;
}

UIScreen* UIScreenManager::GetScreen(MenuScreenName name) const { return At(static_cast<int>(name)); }
UIScreen* UIScreenManager::GetScreen(IngameScreenName name) const { return At(static_cast<int>(name)); }

void UIScreenManager::Add(UIScreen* screen) {
  screenStack_.emplace_back(screen);
  screenStackShow.emplace_back(screen);
}

void UIScreenManager::Remove() {
  if (screenStack_.empty()) return;
  screenStack_.pop_back();
  if (!screenStackShow.empty()) screenStackShow.pop_back();
}

UIScreen* UIScreenManager::GetCurrent() const {
  if (screenStack_.empty()) return screens.empty() ? nullptr : screens[0].Get();
  UIScreen* top = screenStack_.back().Get();
  // The private stack decides what is current; a mismatch with the shown copy is only logged.
  if (screenStackShow.empty() || screenStackShow.back().Get() != top) {
    UIScreen* shown = screenStackShow.empty() ? nullptr : screenStackShow.back().Get();
    engine::Log::Warning("Something wrong! The screen stack's top '{}' is not the shown stack's top '{}'",
                         top ? top->gameObject()->name() : "(gone)", shown ? shown->gameObject()->name() : "(none)");
  }
  return top;
}

bool UIScreenManager::isOnMenu() const {
  UIScreen* main = nullptr;
  if (auto* e = UIScreenEvent::Instance(); e && e->menuScreen) main = e->menuScreen.Get();
  if (!main && !screens.empty()) main = screens[0].Get();
  return GetCurrent() == main;
}

void UIScreenManager::GridItemLoad() {
  // A catalogue without its loader set is passed over, and the grids below still load.
  if (ShopGridItemEvent::catalogLoader) ShopGridItemEvent::LoadJson();
  if (SelectChapterGridItemEvent::chapterReader) SelectChapterGridItemEvent::LoadJson();
  for (auto& g : eventHolderList)
    if (g) g->LoadItems();
}

void UIScreenManager::Start() {
  for (auto& s : screens)
    if (s) s->OnGameStart();
  // The main screen opens the stack. In the gameplay scene that is the heads-up screen, not
  // element 0 (the settings screen), so a fight does not start paused behind its settings.
  UIScreen* main = nullptr;
  if (auto* e = UIScreenEvent::Instance(); e && e->menuScreen) main = e->menuScreen.Get();
  if (!main && !screens.empty()) main = screens[0].Get();
  if (main) {
    // This has to follow the loop above, since OnGameStart switches screens off, the main one
    // included if it is listed.
    main->gameObject()->SetActive(true);
    Add(main);
  }
  GridItemLoad();
}

}  // namespace brawlix
