#pragma once
// Opens and closes pop-ups: scaled in over a dimmed background, never put on the stack, never
// touching the currency pane or the banner. Unscaled time throughout.
#include "foundation/Singleton.h"
#include "menus/MenuScreenName.h"

namespace brawlix {

class UIScreen;

class PopUpEvent : public Singleton<PopUpEvent> {
 public:
  float popUpDuration = 0.3f;
  float fadeDuration = 0.2f;
  float fadeValue = 0.7f;
  float wipeDuration = 0.25f;
  float popDuration = 0.2f;

  void OnOpenClick(MenuScreenName name);
  void OnOpenClick(UIScreen* screen) { PopUpOn(screen); }
  void PopUpOn(UIScreen* screen);
  void OnExitClick(UIScreen* screen) { PopUpOff(screen); }
  void PopUpOff(UIScreen* screen);
  void InstantExit(UIScreen* screen);
};

}  // namespace brawlix
