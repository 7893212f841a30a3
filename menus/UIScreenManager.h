#pragma once
// The screens of a scene, by name, and the stack of the open ones (top = current).
#include <vector>

#include "engine/core/Object.h"
#include "foundation/Singleton.h"
#include "menus/IngameScreenName.h"
#include "menus/MenuScreenName.h"

namespace brawlix {

class GridItemEvent;
class UIScreen;

class UIScreenManager : public Singleton<UIScreenManager> {
 public:
  // Element 0 is the main screen in the menu scene; the gameplay scene lists its screens in
  // IngameScreenName order.
  std::vector<engine::Ref<UIScreen>> screens;
  std::vector<engine::Ref<GridItemEvent>> eventHolderList;
  // Bottom first, kept in step with the stack.
  std::vector<engine::Ref<UIScreen>> screenStackShow;

  UIScreen* GetScreen(MenuScreenName name) const;
  UIScreen* GetScreen(IngameScreenName name) const;
  void Add(UIScreen* screen);
  // Pops the top; an empty stack stays empty.
  void Remove();
  // The top, or the main screen when nothing is open.
  UIScreen* GetCurrent() const;
  bool isOnMenu() const;
  int screenDepth() const { return static_cast<int>(screenStack_.size()); }
  // Reads the catalogues, then builds every listed grid's items.
  void GridItemLoad();

 protected:
  void Start() override;

 private:
  UIScreen* At(int index) const;
  std::vector<engine::Ref<UIScreen>> screenStack_;
};

}  // namespace brawlix
