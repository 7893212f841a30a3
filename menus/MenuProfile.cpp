/*
 * Answers the menus' questions about the profile without keeping a copy, so each call asks
 * PlayerPersistentData or the current shop catalogue again.
 */
#include "menus/MenuProfile.h"

#include "profile/PlayerPersistentData.h"
#include "profile/ShopInfo.h"
#include "profile/TutorialState.h"
#include "profile/WeaponInfo.h"

namespace brawlix {

using P = PlayerPersistentData;

int MenuProfile::GetUsedItem(LoadingItem item) { return P::GetUsedItem(item); }
// Asking has an effect: the first true is used up, and a second call on the same profile answers
// false.
bool MenuProfile::FirstTime() { return P::FirstTime(); }
int MenuProfile::TutorialState() { return static_cast<int>(P::TutorialState()); }
int MenuProfile::TrainingBoostTime() { return P::TrainingBoostTime(); }
float MenuProfile::TrainingBoostStack() { return P::TrainingBoostStack(); }
void MenuProfile::AddPlayCountSinceLastRateUs() { P::SetPlayCountSinceLastRateUs(P::PlayCountSinceLastRateUs() + 1); }
int MenuProfile::PlayCountSinceLastRateUs() { return P::PlayCountSinceLastRateUs(); }
int MenuProfile::Gold() { return P::Gold(); }
int MenuProfile::Diamond() { return P::Diamond(); }

MenuProfile::WeaponLook MenuProfile::GetWeaponInfo(int weaponId) {
  WeaponLook look;
  // An id the catalogue does not know keeps the defaults, type None and one piece, so callers need
  // no null check.
  if (const WeaponInfo* info = ShopInfo::Current().GetWeaponInfo(weaponId)) {
    look.weaponType = info->weaponType;
    look.usingNumber = info->usingNumber;
  }
  return look;
}

}  // namespace brawlix
