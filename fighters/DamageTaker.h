#pragma once
// Turns contacts of the opposing side on a limb segment into damage. The hit routine grows here.
#include "engine/core/Component.h"

namespace brawlix {

class DamageTaker : public engine::Component {
 public:
  // Multiplier of incoming damage; 0 makes the segment immune.
  float damagedScale = 1;
  float DamagedScale() const { return damagedScale; }
};

}  // namespace brawlix
