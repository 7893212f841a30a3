/*
 * Stores the ownership first and then calls the hook, if one is installed.
 */
#include "profile/EquipableReward.h"

#include "profile/PlayerPersistentData.h"

namespace brawlix {

void EquipableReward::Grant(LoadingItem kind, int id, bool isNotInWheel) {
  PlayerPersistentData::SetShopItem(kind, id, isNotInWheel, true);
  if (shopCardChanged) shopCardChanged(kind, id);
}

}  // namespace brawlix
