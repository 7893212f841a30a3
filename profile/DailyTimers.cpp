/*
 * Answers what is due now by comparing the profile's stamps with the device clock. RewardDue,
 * RefillAdSpins and FreeSpinSecondsLeft all read through Stamp, so a future stamp is corrected
 * before it is compared.
 */
#include "profile/DailyTimers.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/platform/Clock.h"
#include "profile/PlayerPersistentData.h"

namespace brawlix {

engine::DateTime DailyTimers::Stamp(DailyChecker checker) {
  engine::DateTime stamp = PlayerPersistentData::GetSavedDaily(checker);
  engine::DateTime now = engine::Clock::Now();
  if (stamp > now) {
    engine::Log::Warning("Profile: the {} stamp {} lies in the future; it counts as now", DailyCheckerName(checker),
                         stamp.ToString());
    // Stored as well as returned, so the next read finds a normal stamp and the wait starts from
    // now.
    PlayerPersistentData::SaveDaily(checker, now);
    return now;
  }
  return stamp;
}

bool DailyTimers::RewardDue() {
  if (PlayerPersistentData::RewardDay() > kCalendarDays) return false;
  // Day numbers are compared, not hours: a claim just before midnight leaves the next one due just
  // after it.
  return Stamp(DailyChecker::DailyReward).DayNumber() < engine::Clock::Now().DayNumber();
}

bool DailyTimers::RefillAdSpins(int perDay) {
  if (Stamp(DailyChecker::Spin).DayNumber() >= engine::Clock::Now().DayNumber()) return false;
  PlayerPersistentData::SetDailySpinTime(perDay);
  return true;
}

int DailyTimers::FreeSpinSecondsLeft() {
  long long since = engine::Clock::Now().epoch - Stamp(DailyChecker::Spin).epoch;
  // 100 seconds after the stamp 28700 are left; after 30000 seconds the negative rest becomes 0.
  return static_cast<int>(std::clamp<long long>(kFreeSpinSeconds - since, 0, kFreeSpinSeconds));
}

std::string DailyTimers::HoursMinutesSeconds(int seconds) {
  seconds = std::max(0, seconds);
  return fmt::format("{:02}:{:02}:{:02}", seconds / 3600, seconds % 3600 / 60, seconds % 60);
}

}  // namespace brawlix
