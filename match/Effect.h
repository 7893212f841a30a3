#pragma once
#include <cstdint>

namespace brawlix {

// The animations the power-up effects play; indexes EffectControl's name and position tables.
enum class Effect : int32_t {
  HPRecover = 0,
  PowerBuff = 1,
  Shield = 2,
  WeaponAppear = 3,
  WeaponDisappear = 4,
};

}  // namespace brawlix
