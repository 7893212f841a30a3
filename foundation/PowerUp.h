#pragma once
#include <cstdint>

namespace brawlix {

// The four in-fight power-ups. The value indexes the bar's buttons, the player's effects,
// the stored stock and the power-up sounds.
enum class PowerUp : int32_t {
  Shield = 0,
  Heal = 1,
  PowerBuff = 2,
  RandomWeapon = 3,
};

}  // namespace brawlix
