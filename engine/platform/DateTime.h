#pragma once
// A moment on the device's local calendar and wall clock. `epoch` (Unix seconds) is the moment;
// the fields are how the local time zone shows it. Build one with FromLocal or FromEpoch.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct DateTime {
  int year = 1970;
  int month = 1;  // 1..12
  int day = 1;    // 1..31
  int hour = 0;
  int minute = 0;
  int second = 0;
  std::int64_t epoch = 0;

  // Out-of-range fields carry over (day 32 of January is February 1st).
  static DateTime FromLocal(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
  static DateTime FromEpoch(std::int64_t epoch);

  // Local midnight of the same day.
  DateTime Date() const;
  DateTime AddSeconds(std::int64_t seconds) const;
  // The same wall-clock time `days` calendar days later (a day over a DST change is 23 or 25 hours).
  DateTime AddDays(int days) const;
  // Days since 1970-01-01 of the local calendar date; the time of day plays no part.
  std::int64_t DayNumber() const;
  // Calendar days from `from` to `to`: 23:59 to 00:01 the next day is 1.
  static std::int64_t DaysBetween(const DateTime& from, const DateTime& to);

  // "2024-01-31 23:59:59"
  std::string ToString() const;
  // "2027-01-04T23:59:00" (or with a space for the T) on the local calendar; nothing for any
  // other text or a field out of its range (no carry-over here: 25:00 is a typo, not tomorrow).
  static std::optional<DateTime> Parse(std::string_view text);

  bool operator==(const DateTime& other) const { return epoch == other.epoch; }
  auto operator<=>(const DateTime& other) const { return epoch <=> other.epoch; }
};

}  // namespace engine
