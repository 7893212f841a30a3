#pragma once
#include <cstdint>

namespace brawlix {

// Kind of impact effect; also the offset of its pool partition after the class's first one.
enum class CollisionFX : int32_t { Impulse = 0, Dust = 1, Stun = 2, Blood = 3 };

inline const char* CollisionFXName(CollisionFX fx) {
  switch (fx) {
    case CollisionFX::Impulse:
      return "Impulse";
    case CollisionFX::Dust:
      return "Dust";
    case CollisionFX::Stun:
      return "Stun";
    case CollisionFX::Blood:
      return "Blood";
  }
  return "";
}

}  // namespace brawlix
