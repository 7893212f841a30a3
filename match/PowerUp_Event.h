#pragma once
// The in-fight bar of four power-up buttons. Grows with the power-ups; for now the random-weapon
// button's availability.
#include "foundation/Singleton.h"

namespace brawlix {

class PowerUp_Event : public Singleton<PowerUp_Event> {
 public:
  bool randomWeaponActive = false;
  void ActiveRandomWeaponItem(bool state) { randomWeaponActive = state; }
};

}  // namespace brawlix
