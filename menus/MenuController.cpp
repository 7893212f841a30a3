/*
 * Awake settles the stored profile before it reads anything from it: the wipe comes first, then
 * the profileSetUp hook, then the tutorial and boost values. The boost badge is filled in once per
 * arrival and is not counted down here.
 */
#include "menus/MenuController.h"

#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Text.h"
#include "menus/AsyncLoad.h"
#include "menus/MenuProfile.h"
#include "menus/Traveler.h"

namespace brawlix {

std::string MenuController::BoostTimeText(int seconds) {
  // Whole hours are dropped, so exactly 3600 seconds shows 00:00.
  int r = seconds % 3600;
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d:%02d", r / 60, r % 60);
  return buf;
}

std::string MenuController::BoostStatsText(float stack) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "+%.1f%%", static_cast<double>(stack));
  return buf;
}

void MenuController::Awake() {
  if (MenuProfile::FirstTime()) {
    engine::Prefs::DeleteAll();
    // DeleteAll also erases the mark left by the first call, so it is set again here; otherwise
    // the next arrival would look like a first launch and wipe the profile once more.
    MenuProfile::FirstTime();
    // The wipe took the ownership strings with it; they are written again after it.
    AsyncLoad::WriteOwnershipStrings();
  }
  if (profileSetUp) profileSetUp();
  // States 0 to 2 get the canvas, 3 and 4 do not.
  if (MenuProfile::TutorialState() <= 2) {
    if (engine::Templates::Find("Tutorial Canvas")) {
      engine::GameObject* tutorial = engine::Instantiate(std::string("Tutorial Canvas"));
      if (tutorial)
        if (Traveler* t = Traveler::Instance()) tutorial->transform()->SetParent(t->transform(), false);
    }
  }
  int t = MenuProfile::TrainingBoostTime();
  if (t <= 0) {
    if (boosterIcon) boosterIcon->SetActive(false);
    if (boosterDurationTxt) boosterDurationTxt->gameObject()->SetActive(false);
    if (boosterDurationStats) boosterDurationStats->gameObject()->SetActive(false);
  } else {
    if (boosterDurationTxt) boosterDurationTxt->SetText(BoostTimeText(t));
    if (boosterDurationStats) boosterDurationStats->SetText(BoostStatsText(MenuProfile::TrainingBoostStack()));
  }
}

}  // namespace brawlix
