/*
 * Signed vertical direction: multiplying an offset by Down negates it.
 */
#pragma once
#include <cstdint>

namespace brawlix {

enum class VerticalDirection : int32_t { Down = -1, Up = 1 };

}  // namespace brawlix
