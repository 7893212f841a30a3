#include "match/HealthBar_GridItemEvent.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

// The size adapter is a menu widget; until it is built this item has nothing to refit.

namespace brawlix {

void HealthBar_GridItemEvent::StickmanIconAdapter() {
  // The image size adapters arrive with the menu widgets; until then the icons keep their size.
  engine::Log::Warning("Dont implement yet!");
}

}  // namespace brawlix
