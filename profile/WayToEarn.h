#pragma once
#include <cstdint>

namespace brawlix {

// How a shop item is obtained.
enum class WayToEarn : int32_t {
  Available = 0,
  Gold = 1,
  Diamond = 2,
  Money = 3,
  Ads = 4,
  PassLevel = 5,
  StandAlone = 6
};

}  // namespace brawlix
