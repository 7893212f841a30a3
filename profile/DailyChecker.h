#pragma once
#include <cstdint>

namespace brawlix {

// Which daily time stamp; the member name is part of the stamp's key.
enum class DailyChecker : int32_t { DailyReward = 0, Spin = 1, Training = 2 };

inline const char* DailyCheckerName(DailyChecker c) {
  switch (c) {
    case DailyChecker::DailyReward:
      return "DailyReward";
    case DailyChecker::Spin:
      return "Spin";
    case DailyChecker::Training:
      return "Training";
  }
  return "";
}

}  // namespace brawlix
