#include "menus/MenuProfile.h"

#include "engine/platform/Prefs.h"
#include "profile/PlayerPersistentData.h"

namespace brawlix {

int MenuProfile::GetUsedItem(LoadingItem item) { return PlayerPersistentData::GetUsedItem(item); }

// Until the profile service has these readers, the menu reads the stored values by their keys.
bool MenuProfile::FirstTime() {
  if (engine::Prefs::GetInt("FirstTime", 0) != 0) return false;
  engine::Prefs::SetInt("FirstTime", 1);
  return true;
}
int MenuProfile::TutorialState() { return engine::Prefs::GetInt("Tutorial", 0); }
int MenuProfile::TrainingBoostTime() { return engine::Prefs::GetInt("TrainingBoostTime", 0); }
float MenuProfile::TrainingBoostStack() { return engine::Prefs::GetFloat("TrainingBoostStack", 0); }
void MenuProfile::AddPlayCountSinceLastRateUs() {
  engine::Prefs::SetInt("PlayCountSinceLastRateUs", PlayCountSinceLastRateUs() + 1);
}
int MenuProfile::PlayCountSinceLastRateUs() { return engine::Prefs::GetInt("PlayCountSinceLastRateUs", 0); }
int MenuProfile::Gold() { return engine::Prefs::GetInt("Gold", 0); }
int MenuProfile::Diamond() { return engine::Prefs::GetInt("Diamond", 0); }

MenuProfile::WeaponLook MenuProfile::GetWeaponInfo(int weaponId) {
  // Shop weapon ids follow the weapon types until the catalogue says otherwise; gloves come in pairs.
  WeaponLook look;
  if (weaponId > 0 && weaponId <= kWeaponTypeCount) look.weaponType = static_cast<WeaponType>(weaponId);
  if (look.weaponType == WeaponType::Glove) look.usingNumber = 2;
  return look;
}

}  // namespace brawlix
