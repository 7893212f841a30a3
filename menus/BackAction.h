#pragma once
// The back action (Escape, the phone's back key, the browser's back): in a fight it opens the
// pause and closes it again; in the menus it closes the pop-up or the screen on top as its own
// close or back button would; on the main menu it asks before quitting, where a game can quit
// (not in a browser). One lives for the whole run, across scene loads.
#include "engine/core/Component.h"

namespace brawlix {

class BackAction : public engine::Component {
 public:
  static BackAction* Ensure();
  static BackAction* Instance();

  // What one press of back does now.
  void Back();

 protected:
  void Awake() override;
  void OnDestroy() override;
  void Update() override;
};

}  // namespace brawlix
