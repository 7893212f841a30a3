#include "menus/UIScreenManager.h"

#include <cassert>

#include "menus/UIScreen.h"

namespace brawlix {

UIScreen* UIScreenManager::GetScreen(Ingame_ScreenName name) const {
  auto i = static_cast<size_t>(name);
  assert(i < screens.size() && "screen list is authored in name order");
  return i < screens.size() ? screens[i].Get() : nullptr;
}

void UIScreenManager::Add(UIScreen* screen) { stack.emplace_back(screen); }

void UIScreenManager::Remove() {
  if (!stack.empty()) stack.pop_back();
}

UIScreen* UIScreenManager::GetCurrent() const { return stack.empty() ? nullptr : stack.back().Get(); }

}  // namespace brawlix
