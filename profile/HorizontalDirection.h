#pragma once
#include <cstdint>

namespace brawlix {

// A side of the screen.
enum class HorizontalDirection : int32_t { Right = 1, Left = -1 };

}  // namespace brawlix
