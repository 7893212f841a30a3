#pragma once
// The warm-up screen's holder: its pages (0 to 2) and the two joystick-side choices. Choices are
// tagged "FirstItem", the page buttons "SecondItem".
#include "engine/core/Object.h"
#include "menus/EventHolder.h"

namespace brawlix {

class HiddenStuffs;

class TutorialWarmUp : public EventHolder {
 public:
  engine::Ref<HiddenStuffs> tab;
  engine::Ref<HiddenStuffs> joystickSide;
  int currentTab = 0;
  int currentJoystick = 0;

  // The next page; isEnd once past the second, when the carrier and the tutorial go above the fight.
  void NextTab(bool& isEnd);
  bool ClickAction(engine::PointerEventData* e, engine::GameObject* clicked) override;

 protected:
  void Start() override;

 private:
  void ShowPage(int index);
};

}  // namespace brawlix
