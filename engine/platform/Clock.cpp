#include "engine/platform/Clock.h"

#include <cmath>
#include <ctime>
#include <mutex>

#include "engine/core/RunEnd.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

struct ClockState {
  std::mutex mutex;
  bool fixed = false;
  std::int64_t fixedEpoch = 0;
  // A started clock: fixedEpoch at run time startedAt.
  bool running = false;
  double startedAt = 0;
  std::int64_t offset = 0;
};

ClockState& State() {
  static ClockState s;
  return s;
}

// A clock started or set for one run (its --now, a test's moment) is the device's again after it.
const ResetAtRunEnd resetClock{[] { Clock::UseSystem(); }};

}  // namespace

DateTime Clock::Now() {
  ClockState& s = State();
  std::int64_t epoch;
  {
    std::lock_guard lock(s.mutex);
    // Frame deltas add up to a hair under the whole second; that hair is not a second late.
    if (s.running)
      epoch = s.fixedEpoch + static_cast<std::int64_t>(std::floor(Time::realtimeSinceStartup() - s.startedAt + 1e-6));
    else
      epoch = s.fixed ? s.fixedEpoch : static_cast<std::int64_t>(std::time(nullptr)) + s.offset;
  }
  return DateTime::FromEpoch(epoch);
}

void Clock::Set(const DateTime& when) {
  ClockState& s = State();
  std::lock_guard lock(s.mutex);
  s.fixed = true;
  s.running = false;
  s.fixedEpoch = when.epoch;
  s.offset = 0;
}

void Clock::Start(const DateTime& when) {
  ClockState& s = State();
  std::lock_guard lock(s.mutex);
  s.fixed = false;
  s.running = true;
  s.fixedEpoch = when.epoch;
  s.startedAt = Time::realtimeSinceStartup();
  s.offset = 0;
}

void Clock::Advance(std::int64_t seconds) {
  ClockState& s = State();
  std::lock_guard lock(s.mutex);
  if (s.fixed || s.running)
    s.fixedEpoch += seconds;
  else
    s.offset += seconds;
}

void Clock::UseSystem() {
  ClockState& s = State();
  std::lock_guard lock(s.mutex);
  s.fixed = false;
  s.running = false;
  s.offset = 0;
}

bool Clock::IsSystem() {
  ClockState& s = State();
  std::lock_guard lock(s.mutex);
  return !s.fixed && !s.running;
}

}  // namespace engine
