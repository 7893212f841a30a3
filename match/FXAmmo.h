#pragma once
// A pooled impact effect (flash, dust, stun stars); its look animates itself.
#include "match/Ammo.h"

namespace brawlix {

class FXAmmo : public Ammo {
 protected:
  void LiveAction() override;
};

}  // namespace brawlix
