#pragma once
#include <cstdint>

namespace brawlix {

// Whom a screen follower follows.
enum class TargetType : int32_t { Player = 0, Enemy = 1 };

}  // namespace brawlix
