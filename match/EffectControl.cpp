/*
 * Finds the owning Player among the parents on first use and keeps the reference for later calls.
 */
#include "match/EffectControl.h"

#include "fighters/Player.h"

namespace brawlix {

Player* EffectControl::Owner() {
  if (!owner_) owner_ = GetComponentInParent<Player>(true);
  return owner_.Get();
}

}  // namespace brawlix
