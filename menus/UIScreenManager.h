#pragma once
// The screens of a scene, by name, and the stack of the ones shown.
#include <vector>

#include "engine/core/Object.h"
#include "foundation/Singleton.h"
#include "menus/Ingame_ScreenName.h"

namespace brawlix {

class UIScreen;

class UIScreenManager : public Singleton<UIScreenManager> {
 public:
  std::vector<engine::Ref<UIScreen>> screens;
  std::vector<engine::Ref<UIScreen>> stack;

  UIScreen* GetScreen(Ingame_ScreenName name) const;
  void Add(UIScreen* screen);
  void Remove();
  UIScreen* GetCurrent() const;
  int screenDepth() const { return static_cast<int>(stack.size()); }
};

}  // namespace brawlix
