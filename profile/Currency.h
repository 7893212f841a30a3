#pragma once
#include <cstdint>

namespace brawlix {

// What a price is paid in; Money is a real-money store purchase.
enum class Currency : int32_t { Gold = 0, Diamond = 1, Money = 2 };

}  // namespace brawlix
