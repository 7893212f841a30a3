#pragma once
// The only holder of persistent player state; every change is written to the store at once.
// Grows with the profile; for now the equipped items.
#include "foundation/Singleton.h"
#include "profile/LoadingItem.h"

namespace brawlix {

class PlayerPersistentData : public Singleton<PlayerPersistentData> {
 public:
  // Equipped id of the kind (default 0); key: Kind + "used".
  static int GetUsedItem(LoadingItem item);
  static void SetUsedItem(LoadingItem item, int id);
};

}  // namespace brawlix
