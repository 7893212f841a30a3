#pragma once
#include <cstdint>

namespace brawlix {

// State of one day's slot on the daily reward screen; indexes the slot's switchable parts.
enum class DailyClaim : int32_t { Claimed = 0, Claiming = 1, Unclaim = 2 };

}  // namespace brawlix
