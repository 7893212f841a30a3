/*
 * Checks DateTime's calendar arithmetic and parsing, and the ways Clock can run: set and standing
 * still, following the system, or started and moving with the runtime. A DateTime is built from
 * local time and holds epoch seconds, so its value depends on the process's time zone, which the
 * fixture pins before each test body. Most results are compared as local text, and where elapsed
 * time matters also as epoch seconds, since the two part ways when daylight saving changes. The
 * zone and the clock are both process-wide, so teardown puts them back for later tests.
 */
#include "engine/platform/Clock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "engine/core/Runtime.h"

using engine::Clock;
using engine::DateTime;

namespace {

// Runs each test in a chosen time zone and leaves the clock on the system time.
class ClockTest : public testing::Test {
 protected:
  void SetUp() override {
    // The value is copied into a string because the setenv below may invalidate the pointer getenv
    // returned.
    if (const char* tz = std::getenv("TZ")) savedTz_ = tz;
    UseZone("UTC0");
  }
  void TearDown() override {
    // An unset TZ is not the same as an empty one, so the optional remembers which it was and the
    // variable is removed again if it did not exist.
    if (savedTz_)
      setenv("TZ", savedTz_->c_str(), 1);
    else
      unsetenv("TZ");
    tzset();
    Clock::UseSystem();
  }
  static void UseZone(const char* tz) {
    setenv("TZ", tz, 1);
    // setenv changes only the environment; tzset makes the C library take the new zone over.
    tzset();
  }
  std::optional<std::string> savedTz_;
};

TEST_F(ClockTest, AdvanceCrossesMinuteMonthAndYearEnds) {
  struct Case {
    DateTime start;
    long long seconds;
    const char* expected;
  };
  // Built in the test body, after SetUp has chosen UTC. As static data these local times would be
  // converted in whatever zone the process started with.
  const Case cases[] = {
      {DateTime::FromLocal(2023, 12, 31, 23, 59, 30), 45, "2024-01-01 00:00:15"},
      {DateTime::FromLocal(2024, 2, 28, 23, 0, 0), 3600, "2024-02-29 00:00:00"},
      {DateTime::FromLocal(2023, 2, 28, 23, 0, 0), 3600, "2023-03-01 00:00:00"},
      {DateTime::FromLocal(2024, 1, 31, 12, 0, 0), 86400, "2024-02-01 12:00:00"},
      {DateTime::FromLocal(2024, 3, 1, 0, 0, 10), -20, "2024-02-29 23:59:50"},
      {DateTime::FromLocal(2024, 12, 31, 0, 0, 0), 86400LL * 365, "2025-12-31 00:00:00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start.ToString());
    Clock::Set(c.start);
    EXPECT_EQ(Clock::Now().ToString(), c.start.ToString()) << "a set clock stands still";
    Clock::Advance(c.seconds);
    EXPECT_EQ(Clock::Now().ToString(), c.expected);
    // The text could be right by a lucky conversion; the epoch shows that exactly the given
    // seconds were added, negative ones included.
    EXPECT_EQ(Clock::Now().epoch, c.start.epoch + c.seconds);
  }
}

TEST_F(ClockTest, AddDaysAndDateFollowTheCalendar) {
  struct Case {
    DateTime start;
    int days;
    const char* expected;
  };
  // The time of day is kept while the date moves. 2024 is a leap year, so the day before 1 March
  // is the 29th, and 366 days from 15 January lead to the same date in 2025.
  const Case cases[] = {
      {DateTime::FromLocal(2024, 1, 31, 8, 30, 0), 1, "2024-02-01 08:30:00"},
      {DateTime::FromLocal(2023, 12, 31, 23, 59, 59), 1, "2024-01-01 23:59:59"},
      {DateTime::FromLocal(2024, 3, 1), -1, "2024-02-29 00:00:00"},
      {DateTime::FromLocal(2025, 3, 1), -1, "2025-02-28 00:00:00"},
      {DateTime::FromLocal(2024, 1, 15), 366, "2025-01-15 00:00:00"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.start.AddDays(c.days).ToString(), c.expected) << c.start.ToString();
  EXPECT_EQ(DateTime::FromLocal(2024, 5, 6, 17, 45, 12).Date().ToString(), "2024-05-06 00:00:00");
  // FromLocal carries an overlarge day into the next month: 32 January becomes 1 February. Parse,
  // tested further down, refuses the same date.
  EXPECT_EQ(DateTime::FromLocal(2024, 1, 32).ToString(), "2024-02-01 00:00:00");
}

TEST_F(ClockTest, DaysBetweenCountsCalendarDatesNotElapsedTime) {
  struct Case {
    DateTime from, to;
    long long days;
  };
  // Two seconds across midnight count as 1 day, and nearly 24 hours within one date as 0. From 28
  // February 12:00 to 1 March 01:00 in 2024 is 37 hours, which dividing by 86400 would make 1
  // instead of 2. The last row gives a negative count for a reversed pair.
  const Case cases[] = {
      {DateTime::FromLocal(2023, 12, 31, 23, 59, 59), DateTime::FromLocal(2024, 1, 1, 0, 0, 1), 1},
      {DateTime::FromLocal(2024, 6, 1, 0, 0, 0), DateTime::FromLocal(2024, 6, 1, 23, 59, 59), 0},
      {DateTime::FromLocal(2024, 2, 28, 12), DateTime::FromLocal(2024, 3, 1, 1), 2},
      {DateTime::FromLocal(2023, 2, 28, 12), DateTime::FromLocal(2023, 3, 1, 1), 1},
      {DateTime::FromLocal(2024, 1, 1), DateTime::FromLocal(2025, 1, 1), 366},
      {DateTime::FromLocal(2024, 1, 2, 0, 30), DateTime::FromLocal(2024, 1, 1, 23, 30), -1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(DateTime::DaysBetween(c.from, c.to), c.days) << c.from.ToString() << " -> " << c.to.ToString();
}

TEST_F(ClockTest, DaylightSavingChangesKeepWallClockDays) {
  UseZone("EST5EDT,M3.2.0,M11.1.0");  // US Eastern: spring forward 2024-03-10, fall back 2024-11-03
  const DateTime spring = DateTime::FromLocal(2024, 3, 9, 12);
  EXPECT_EQ(spring.AddDays(1).ToString(), "2024-03-10 12:00:00");
  // Noon to noon across the spring change is 23 hours, so AddDays cannot simply add 86400 seconds;
  // in autumn it is 25.
  EXPECT_EQ(spring.AddDays(1).epoch - spring.epoch, 23 * 3600);
  const DateTime autumn = DateTime::FromLocal(2024, 11, 2, 12);
  EXPECT_EQ(autumn.AddDays(1).epoch - autumn.epoch, 25 * 3600);

  Clock::Set(DateTime::FromLocal(2024, 3, 10, 1, 30));
  // Advance counts elapsed seconds, unlike AddDays. The hour from 02:00 to 03:00 does not exist on
  // this date, so 01:30 plus one hour reads 03:30.
  Clock::Advance(3600);
  EXPECT_EQ(Clock::Now().ToString(), "2024-03-10 03:30:00");
  // This date lasts 25 hours, and the two times are 24 h 40 min apart, yet they share one calendar
  // date.
  EXPECT_EQ(DateTime::DaysBetween(DateTime::FromLocal(2024, 11, 3, 0, 10), DateTime::FromLocal(2024, 11, 3, 23, 50)),
            0);
}

TEST_F(ClockTest, SystemClockFollowsTheDeviceWithAnOptionalOffset) {
  // A date far in the past is set first, so the next check fails if UseSystem leaves any of it
  // behind.
  Clock::Set(DateTime::FromLocal(2000, 1, 1));
  Clock::UseSystem();
  // The two clocks are read one after the other, so a second may tick over in between.
  EXPECT_NEAR(static_cast<double>(Clock::Now().epoch), static_cast<double>(std::time(nullptr)), 2.0);
  Clock::Advance(86400);
  EXPECT_NEAR(static_cast<double>(Clock::Now().epoch), static_cast<double>(std::time(nullptr) + 86400), 2.0);
}

}  // namespace

namespace {

class ClockText : public ClockTest {};

TEST_F(ClockText, ParsesALocalTimeAndRefusesAnythingElse) {
  auto t = DateTime::Parse("2027-01-04T23:59:00");
  ASSERT_TRUE(t.has_value());
  EXPECT_EQ(t->ToString(), "2027-01-04 23:59:00");
  // A space is accepted in place of the T, and 29 February in a leap year.
  EXPECT_TRUE(DateTime::Parse("2024-02-29 08:00:05").has_value());
  // Besides wrong ranges, the list holds near misses: a sign where a digit belongs, single-digit
  // fields, a trailing Z, and a time before the epoch. 2027 is not a leap year, so its 29 February
  // is refused too.
  for (const char* bad : {"", "2027-01-04", "2027-13-01T00:00:00", "2027-02-29T00:00:00", "2027-01-32T00:00:00",
                          "2027-01-04T24:00:00", "2027-01-04T23:60:00", "2027-1-4T23:59:00", "+027-01-04T23:59:00",
                          "2027-01-04T23:59:00Z", "1969-12-31T23:59:59"})
    EXPECT_FALSE(DateTime::Parse(bad).has_value()) << bad;
}

TEST_F(ClockText, AStartedClockRunsOnWithTheRunClockAndCanBeMoved) {
  engine::RuntimeOptions options;
  options.headless = true;
  engine::Runtime rt(options);
  Clock::Start(DateTime::FromLocal(2027, 1, 4, 23, 59, 0));
  // 90 seconds from 23:59:00 pass midnight and give 00:00:30 on the next day. The time comes from
  // the runtime, so the test need not wait for it.
  rt.RunSeconds(90);
  EXPECT_EQ(Clock::Now().ToString(), "2027-01-05 00:00:30");
  Clock::Advance(-3600);
  EXPECT_EQ(Clock::Now().ToString(), "2027-01-04 23:00:30");
  EXPECT_FALSE(Clock::IsSystem());
}

}  // namespace
