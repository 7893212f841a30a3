/*
 * Moves the warm-up screen between its pages and applies the joystick-side choice. NextTab and the
 * page-button clicks share currentTab, which decides what the next click does; reaching 2 raises
 * the canvas layers, and clicking back to 1 lowers them. A side choice goes to the match, if one
 * exists, and to the player's persistent data.
 */
#include "tutorial/TutorialWarmUp.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "match/IngameController.h"
#include "menus/HiddenStuffs.h"
#include "menus/MessageBox.h"
#include "profile/PlayerPersistentData.h"
#include "tutorial/Tutorial.h"

namespace brawlix {
namespace {

void Layers(CanvasLayer ingame, CanvasLayer carried) {
  if (Tutorial* t = Tutorial::Instance()) t->SetCanvasLayer(ingame, carried, carried);
}

}  // namespace

// Leaves currentTab at 0, so the first NextTab shows page 1.
void TutorialWarmUp::Start() { ShowPage(2); }

void TutorialWarmUp::ShowPage(int index) {
  if (tab) tab->SingleShow(index, true);
}

void TutorialWarmUp::NextTab(bool& isEnd) {
  ++currentTab;
  // From 1 the count becomes 2: the layers rise but the visible page stays.
  if (currentTab > 1) {
    isEnd = true;
    Layers(CanvasLayer::UI, CanvasLayer::BeyondUI);
    return;
  }
  ShowPage(currentTab);
  isEnd = false;
}

bool TutorialWarmUp::ClickAction(engine::PointerEventData*, engine::GameObject* clicked) {
  if (!clicked) return true;
  if (clicked->CompareTag("FirstItem")) {
    auto* rt = engine::RectTransform::Of(clicked);
    const int i = rt ? rt->GetSiblingIndex() : 0;
    // Picking the current side again changes nothing; sibling 0 means Right and stores true.
    if (i != currentJoystick) {
      currentJoystick = i;
      if (joystickSide) joystickSide->SingleShow(i, true);
      const HorizontalDirection side = i == 0 ? HorizontalDirection::Right : HorizontalDirection::Left;
      if (auto* ingame = IngameController::Instance()) ingame->JoystickSide(side);
      PlayerPersistentData::SetSettingOption(SettingOption::JoystickSide, i == 0);
    }
  } else if (clicked->CompareTag("SecondItem")) {
    switch (currentTab) {
      case 0:
        // Page 0 holds until the message box's NextAction returns true.
        if (MessageBox* box = MessageBox::Instance(); box && box->NextAction()) {
          box->TurnOff();
          ShowPage(1);
          currentTab = 1;
        }
        break;
      case 1:
        currentTab = 2;
        Layers(CanvasLayer::UI, CanvasLayer::BeyondUI);
        ShowPage(2);
        break;
      case 2:
        currentTab = 1;
        Layers(CanvasLayer::Default, CanvasLayer::LowUI);
        ShowPage(1);
        break;
      default:
        ShowPage(currentTab);
        break;
    }
  }
  return true;
}

}  // namespace brawlix
