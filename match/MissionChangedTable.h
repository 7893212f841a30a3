#pragma once
#include <cstdint>

namespace brawlix {

// What happened in the current fight, for the level's third mission.
struct MissionChangedTable {
  bool isAlreadyUsedItem = false;
  int32_t headshotTime = 0;
  int32_t completingSecond = 0;
};

}  // namespace brawlix
