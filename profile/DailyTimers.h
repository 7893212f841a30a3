#pragma once
// The two time-gated features' clocks, read from the profile's stamps on the device's local
// calendar: the daily reward is due once per calendar day after the last claim, the wheel's spins
// for ads refill on a new calendar day, and a free spin comes eight hours after the last one.
//
// A stamp that lies in the future (the clock was once set ahead, then put right) is pulled back
// to now when it is read, so nothing stays locked until that far-off day has come.
#include <string>

#include "engine/platform/DateTime.h"
#include "profile/DailyChecker.h"

namespace brawlix {

class DailyTimers {
 public:
  // Seconds between two free spins.
  static constexpr int kFreeSpinSeconds = 28800;
  // Days of the reward calendar; RewardDay 8 means all of them were paid.
  static constexpr int kCalendarDays = 7;

  // The stored stamp, never later than now.
  static engine::DateTime Stamp(DailyChecker checker);
  // The next day of the calendar can be claimed: it is not complete and the last claim was on
  // an earlier calendar day.
  static bool RewardDue();
  // On a calendar day later than the last free spin the spins for ads are topped up to `perDay`;
  // true when they were.
  static bool RefillAdSpins(int perDay);
  // Whole seconds until the next free spin, 0 .. kFreeSpinSeconds; 0 means it is free now.
  static int FreeSpinSecondsLeft();
  // Hours, minutes and seconds of a count, each with two digits or more: 28799 is "07:59:59".
  static std::string HoursMinutesSeconds(int seconds);
};

}  // namespace brawlix
