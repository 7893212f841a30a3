#pragma once
#include <cstdint>

namespace brawlix {

// The way the tutorial's pointing hand points.
enum class CursorDirection : int32_t { Up = 0, Left = 1, Down = 2, Right = 3 };

}  // namespace brawlix
