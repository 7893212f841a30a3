/*
 * Checks a text counter by stepping a headless runtime frame by frame and comparing what it shows
 * with what is expected, and when it reports its end. Make builds the counter on an inactive
 * object, Cast starts it with a callback for the end, and Run advances frames until enough
 * unscaled time has passed. The records `shown`, `ends` and `endedAt` belong to the fixture and
 * pile up across calls within a test, so a test that loops over cases clears the first two itself.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "match/Counting.h"

namespace {

// A counter on its own (inactive) object, stepped by a headless runtime at 60 frames a second.
class CountingWorld : public ::testing::Test {
 protected:
  // The time scale is global, so a test that slowed or stopped the clock would otherwise pass it
  // on to the next one.
  void TearDown() override { engine::Time::SetTimeScale(1); }

  brawlix::Counting* Make(int from, int to, brawlix::CountingStep clock,
                          brawlix::TextFormat format = brawlix::TextFormat::Simple) {
    auto* go = engine::GameObject::Create("Counter");
    go->SetActive(false);
    auto* c = go->AddComponent<brawlix::Counting>();
    c->startValue = from;
    c->endValue = to;
    c->countingType = clock;
    c->format = format;
    return c;
  }
  // Runs real seconds, noting every change of the shown text and when the count ended.
  void Run(brawlix::Counting* c, double seconds) {
    double until = engine::Time::unscaledTime() + seconds;
    // The small margin keeps rounding in the summed frame times from adding a frame.
    while (engine::Time::unscaledTime() < until - 1e-9) {
      rt.Frame();
      if (!c->Shown().empty() && (shown.empty() || shown.back() != c->Shown())) shown.push_back(c->Shown());
    }
  }
  void CastCounting(brawlix::Counting* c) {
    c->Cast([this] {
      ++ends;
      endedAt = engine::Time::unscaledTime();
    });
  }

  engine::Runtime rt;
  std::vector<std::string> shown;
  int ends = 0;
  double endedAt = -1;
};

TEST_F(CountingWorld, CountdownsTakeTheirTimeOnTheirClock) {
  struct Case {
    brawlix::CountingStep clock;
    float timeScale;
    double expectedSeconds;
  };
  // A count from 3 to 0 takes three steps of one second. At scale 0.25 a game second lasts four
  // real ones, so the game clock needs 3 * 4 = 12, while the real clock stays at 3 even at scale
  // 0.
  for (Case k : {Case{brawlix::CountingStep::RealTime, 1, 3}, Case{brawlix::CountingStep::TimeScaler, 1, 3},
                 Case{brawlix::CountingStep::TimeScaler, 0.25f, 12}, Case{brawlix::CountingStep::RealTime, 0.25f, 3},
                 Case{brawlix::CountingStep::RealTime, 0, 3}}) {
    SCOPED_TRACE(::testing::Message() << "clock " << static_cast<int>(k.clock) << " scale " << k.timeScale);
    shown.clear();
    ends = 0;
    engine::Time::SetTimeScale(k.timeScale);
    auto* c = Make(3, 0, k.clock);
    double start = engine::Time::unscaledTime();
    CastCounting(c);
    // The extra second would expose a trailing "0" or a second call of the callback.
    Run(c, k.expectedSeconds + 1);
    EXPECT_EQ(shown, (std::vector<std::string>{"3", "2", "1"}));
    ASSERT_EQ(ends, 1);
    EXPECT_NEAR(endedAt - start, k.expectedSeconds, 0.05);
    engine::Destroy(c->gameObject());
  }
}

TEST_F(CountingWorld, GameClockCountdownStopsAtTimeScaleZero) {
  engine::Time::SetTimeScale(0);
  auto* c = Make(3, 0, brawlix::CountingStep::TimeScaler);
  CastCounting(c);
  Run(c, 5);
  EXPECT_EQ(shown, (std::vector<std::string>{"3"}));
  EXPECT_EQ(ends, 0);
}

TEST_F(CountingWorld, PauseMidWaitRepeatsNoValueAndResumeGoesOn) {
  auto* c = Make(3, 0, brawlix::CountingStep::RealTime);
  CastCounting(c);
  Run(c, 1.5);  // 3 then 2 shown; paused inside the wait after the 2
  c->Pause();
  Run(c, 4);
  EXPECT_EQ(shown, (std::vector<std::string>{"3", "2"}));
  EXPECT_EQ(ends, 0);
  double resumed = engine::Time::unscaledTime();
  c->Resume();
  Run(c, 3);
  EXPECT_EQ(shown, (std::vector<std::string>{"3", "2", "1"}));
  ASSERT_EQ(ends, 1);
  // The next value shows at once after the resume, then one whole step before the end.
  EXPECT_NEAR(endedAt - resumed, 1.0, 0.05);
}

TEST_F(CountingWorld, CountsUpShowsMinutesAndRecastsFromTheStart) {
  auto* c = Make(0, 100, brawlix::CountingStep::TimeScaler, brawlix::TextFormat::MM_SS);
  c->Cast(nullptr);
  // Half a second past the step keeps the check away from the moment the text changes; 75 seconds
  // read as 01:15.
  Run(c, 75.5);
  EXPECT_EQ(c->Shown(), "01:15");
  // Switching the object off ends the running count, so the next Cast begins at startValue again.
  c->gameObject()->SetActive(false);
  c->Cast(nullptr);
  Run(c, 0.1);
  EXPECT_EQ(c->Shown(), "00:00");
  // Minutes wrap at the hour: 3661 seconds are 61 minutes and 1 second, shown as 01:01.
  for (auto [seconds, text] : {std::pair{75, "01:15"}, std::pair{3600, "00:00"}, std::pair{3661, "01:01"},
                               std::pair{59, "00:59"}, std::pair{600, "10:00"}})
    EXPECT_EQ(brawlix::Counting::FormatMMSS(seconds), text) << seconds;
}

TEST_F(CountingWorld, EqualEndsNeverEndAndDynamicNeverStarts) {
  auto* same = Make(5, 5, brawlix::CountingStep::RealTime);
  same->fixedString = " s";
  CastCounting(same);
  auto* dynamic = Make(3, 0, brawlix::CountingStep::Dynamic);
  int dynamicEnds = 0;
  dynamic->Cast([&] { ++dynamicEnds; });
  // Run notes the texts of `same` only, but its frames step the whole runtime, so `dynamic` gets
  // the same three seconds.
  Run(same, 3);
  EXPECT_EQ(same->Shown(), "5 s");
  EXPECT_EQ(ends, 0);
  EXPECT_EQ(dynamic->Shown(), "");
  EXPECT_EQ(dynamicEnds, 0);
}

TEST_F(CountingWorld, CastOnARunningCounterOnlyReplacesTheCallback) {
  auto* c = Make(3, 0, brawlix::CountingStep::RealTime);
  int first = 0;
  double start = engine::Time::unscaledTime();
  c->Cast([&] { ++first; });
  Run(c, 1.5);
  CastCounting(c);
  Run(c, 2);
  EXPECT_EQ(shown, (std::vector<std::string>{"3", "2", "1"}));
  EXPECT_EQ(first, 0);
  EXPECT_EQ(ends, 1);
  // Measured from the first Cast: a restart at 1.5 seconds would have ended near 4.5.
  EXPECT_NEAR(endedAt - start, 3.0, 0.05);
}

}  // namespace
