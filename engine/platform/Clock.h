#pragma once
// The device's local date and time. Tests and debug tools set or advance it; a set clock stands
// still until advanced, a started one runs on with the run's real-time clock (which headless runs
// simulate, so a scripted headless run lives through hours in seconds).
#include <cstdint>

#include "engine/platform/DateTime.h"

namespace engine {

class Clock {
 public:
  static DateTime Now();
  // Freezes the clock at `when`.
  static void Set(const DateTime& when);
  // The clock reads `when` now and runs on with Time::realtimeSinceStartup().
  static void Start(const DateTime& when);
  // Moves the clock on (or back, if negative). On the system clock this adds an offset.
  static void Advance(std::int64_t seconds);
  // Back to the device clock with no offset.
  static void UseSystem();
  static bool IsSystem();
};

}  // namespace engine
