#pragma once
#include <cstdint>

namespace brawlix {

// Which side hurts a segment; also the colour of its damage numbers (None is the heal colour).
enum class CollideTag : int32_t { EnemyDealer = 0, PlayerDealer = 1, None = 2 };

inline const char* CollideTagName(CollideTag t) {
  switch (t) {
    case CollideTag::EnemyDealer: return "EnemyDealer";
    case CollideTag::PlayerDealer: return "PlayerDealer";
    case CollideTag::None: return "None";
  }
  return "";
}

// The tag DamageDealer reacts to.
struct ConstantString {
  static constexpr const char* EnemyDealer = "Enemy Dealer";
};

}  // namespace brawlix
