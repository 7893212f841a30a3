/*
 * Converts between local calendar fields and Unix seconds through the C library, so the zone rules
 * come from mktime and localtime_r. FromLocal and FromEpoch both end in FromTm, which keeps the
 * fields and the epoch from one conversion. Calendar steps go through FromLocal and elapsed time
 * through FromEpoch, while day counts use the date fields alone.
 */
#include "engine/platform/DateTime.h"

#include <fmt/core.h>

#include <charconv>
#include <ctime>

namespace engine {
namespace {

DateTime FromTm(const std::tm& t, std::int64_t epoch) {
  return DateTime{t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec, epoch};
}

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's days_from_civil).
std::int64_t DaysFromCivil(std::int64_t y, int m, int d) {
  // Years start in March here, which puts the leap day last; January and February count towards
  // the year before.
  y -= m <= 2;
  // Rounds down for negative years too: -1 gives (-1 - 399) / 400 = -1, where plain division would
  // give 0.
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const std::int64_t yoe = y - era * 400;
  // Day of the March-based year: March 1st gives 0, April 1st (153 + 2) / 5 = 31.
  const std::int64_t doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // 1970-01-01 has era 4 and doe 135080: 584388 + 135080 - 719468 = 0.
  return era * 146097 + doe - 719468;
}

}  // namespace

DateTime DateTime::FromLocal(int year, int month, int day, int hour, int minute, int second) {
  std::tm t{};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = hour;
  t.tm_min = minute;
  t.tm_sec = second;
  t.tm_isdst = -1;                            // let the zone decide
  const std::time_t epoch = std::mktime(&t);  // normalises the fields in place
  return FromTm(t, epoch);
}

DateTime DateTime::FromEpoch(std::int64_t epoch) {
  const std::time_t e = static_cast<std::time_t>(epoch);
  std::tm t{};
  localtime_r(&e, &t);
  return FromTm(t, epoch);
}

DateTime DateTime::Date() const { return FromLocal(year, month, day); }

DateTime DateTime::AddSeconds(std::int64_t seconds) const { return FromEpoch(epoch + seconds); }

// January 30th plus 3 days passes day 33, which mktime turns into February 2nd.
DateTime DateTime::AddDays(int days) const { return FromLocal(year, month, day + days, hour, minute, second); }

std::int64_t DateTime::DayNumber() const { return DaysFromCivil(year, month, day); }

std::int64_t DateTime::DaysBetween(const DateTime& from, const DateTime& to) {
  return to.DayNumber() - from.DayNumber();
}

std::string DateTime::ToString() const {
  return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", year, month, day, hour, minute, second);
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
  // YYYY-MM-DDTHH:MM:SS: fixed widths, fixed separators.
  if (text.size() != 19 || text[4] != '-' || text[7] != '-' || (text[10] != 'T' && text[10] != ' ') ||
      text[13] != ':' || text[16] != ':')
    return std::nullopt;
  int f[6] = {};
  const int at[6] = {0, 5, 8, 11, 14, 17}, width[6] = {4, 2, 2, 2, 2, 2};
  for (int i = 0; i < 6; ++i) {
    std::string_view part = text.substr(at[i], width[i]);
    for (char c : part)
      if (c < '0' || c > '9') return std::nullopt;
    std::from_chars(part.data(), part.data() + part.size(), f[i]);
  }
  // February allows 29 here; the leap test below refuses it in other years, such as 2100.
  static constexpr int kMonthDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (f[0] < 1970 || f[1] < 1 || f[1] > 12 || f[2] < 1 || f[2] > kMonthDays[f[1] - 1] || f[3] > 23 || f[4] > 59 ||
      f[5] > 59)
    return std::nullopt;
  const bool leap = (f[0] % 4 == 0 && f[0] % 100 != 0) || f[0] % 400 == 0;
  if (f[1] == 2 && f[2] == 29 && !leap) return std::nullopt;
  return FromLocal(f[0], f[1], f[2], f[3], f[4], f[5]);
}

}  // namespace engine
