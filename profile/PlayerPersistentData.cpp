#include "profile/PlayerPersistentData.h"

#include <string>

#include "engine/platform/Prefs.h"

namespace brawlix {

int PlayerPersistentData::GetUsedItem(LoadingItem item) {
  return engine::Prefs::GetInt(std::string(LoadingItemName(item)) + "used", 0);
}

void PlayerPersistentData::SetUsedItem(LoadingItem item, int id) {
  engine::Prefs::SetInt(std::string(LoadingItemName(item)) + "used", id);
}

}  // namespace brawlix
