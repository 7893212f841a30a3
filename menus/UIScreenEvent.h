#pragma once
// Opens and closes screens on the stack (button targets live here).
#include "foundation/Singleton.h"

namespace brawlix {

class UIScreen;

class UIScreenEvent : public Singleton<UIScreenEvent> {
 public:
  // Shows a screen on top of the stack.
  void ScreenOn(UIScreen* screen);
  // Hides a screen and takes it off the stack.
  void SceneOff(UIScreen* screen);
};

}  // namespace brawlix
