#pragma once
// What the menus read and write of the player's profile, in one place, so the screens do not
// each reach into the store. Forwards to PlayerPersistentData and the shop catalogue.
#include "fighters/WeaponType.h"
#include "profile/LoadingItem.h"

namespace brawlix {

class MenuProfile {
 public:
  static int GetUsedItem(LoadingItem item);
  // True once, on a profile that was never started.
  static bool FirstTime();
  // TutorialState as its number (WarmUp 0 .. Done 4).
  static int TutorialState();
  static int TrainingBoostTime();
  static float TrainingBoostStack();
  static void AddPlayCountSinceLastRateUs();
  static int PlayCountSinceLastRateUs();
  static int Gold();
  static int Diamond();
  // Which weapon a shop weapon id puts in the hands, and whether it comes in pairs.
  struct WeaponLook {
    WeaponType weaponType = WeaponType::None;
    int usingNumber = 1;
  };
  static WeaponLook GetWeaponInfo(int weaponId);
};

}  // namespace brawlix
