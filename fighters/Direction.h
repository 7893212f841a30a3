/*
 * Names four directions, with fixed numeric values from 0 to 3.
 */
#pragma once
#include <cstdint>

namespace brawlix {

enum class Direction : int32_t { Up = 0, Down = 1, Left = 2, Right = 3 };

}  // namespace brawlix
