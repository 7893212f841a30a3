#pragma once
#include <cstdint>

namespace brawlix {

// Which third mission a level rates: no power-up used, enough headshots, or a win in time.
enum class Mission3 : int32_t { DontUseItem = 0, Headshot = 1, CompleteLevelInTime = 2 };
inline constexpr int kMission3Count = 3;

}  // namespace brawlix
