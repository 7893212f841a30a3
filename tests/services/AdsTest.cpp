/*
 * Runs the ad wrapper and the publisher bridge against a local ad service whose replies are
 * scripted. A test fills a ServiceScript, starts the services with it, and then moves time
 * forward: game time for retries and pacing, real time for ads that are on screen. Outcomes are
 * counted in callbacks, while the service's call log and the text log show what was asked of it.
 * Some tests leave an ad open and fire the service's events by hand to get orders a script cannot
 * give.
 */
#include <cmath>
#include <string>
#include <vector>

#include "ServicesFixture.h"
#include "services/LocalRemoteConfig.h"

using brawlix::ServiceReply;
using brawlix::ServiceScript;
using brawlix::ServiceStep;

namespace {

// Game-time gaps between the load calls of one kind, read from the service's call log.
std::vector<double> LoadGaps(const brawlix::LocalAdService& ads, const std::string& call) {
  std::vector<double> gaps;
  auto calls = ads.CallsNamed(call);
  // Starting at 1 pairs each call with the one before it, so n calls give n - 1 gaps, and an empty
  // or single-entry log gives none.
  for (size_t i = 1; i < calls.size(); ++i) gaps.push_back(calls[i].gameTime - calls[i - 1].gameTime);
  return gaps;
}

class AdsTest : public ServicesWorld {};

// Failures answer on the next frame, so the gaps are the back-off (to within a frame or two).
class RetrySchedule : public ServicesWorld, public ::testing::WithParamInterface<const char*> {};

// Runs once for interstitials and once for rewarded ads, since each kind keeps its own retry
// counter.
TEST_P(RetrySchedule, FailedLoadsRetryAfterTwoToTheAttemptSecondsCappedAtSixtyFour) {
  const std::string kind = GetParam();
  ServiceScript script;
  // Eight failures give eight waits, enough to reach the cap and see it hold twice more before the
  // ninth load succeeds.
  std::vector<ServiceStep> steps(8, ServiceStep{ServiceReply::Fail, 0});
  steps.push_back({ServiceReply::Answer, 0});
  script.Set("ads." + kind, steps);
  Start(script);
  // The waits add up to 254 seconds. The extra 5 cover the frames lost to each answer and would
  // also reveal a retry after the success.
  RunGame(2 + 4 + 8 + 16 + 32 + 64 + 64 + 64 + 5);
  auto gaps = LoadGaps(Ads(), kind);
  const double expected[] = {2, 4, 8, 16, 32, 64, 64, 64};
  ASSERT_EQ(gaps.size(), 8u);  // the ninth load succeeded: no more retries
  for (size_t i = 0; i < 8; ++i) EXPECT_NEAR(gaps[i], expected[i], 0.05) << "gap " << i;
  // The success must put the counter of the kind under test back to 0, or its next failure would
  // start with a long wait.
  EXPECT_EQ(kind == "load_rewarded" ? wrapper->reward.retryAttempt : wrapper->inter.retryAttempt, 0);
}

INSTANTIATE_TEST_SUITE_P(Kinds, RetrySchedule, ::testing::Values("load_interstitial", "load_rewarded"));

TEST_F(AdsTest, RetriesWaitWhileTheGameClockStopsAndASuccessResetsTheWait) {
  ServiceScript script;
  // Two failures, a success that can be shown, then one more failure to reveal whether the wait
  // started over.
  script.Set("ads.load_interstitial", {{ServiceReply::Fail, 0},
                                       {ServiceReply::Fail, 0},
                                       {ServiceReply::Answer, 0},
                                       {ServiceReply::Fail, 0},
                                       {ServiceReply::Answer, 0}});
  script.Set("ads.show_interstitial", ServiceReply::Answer, 0.2);
  Start(script);  // first load failed: a retry is due 2 s of game time later
  ASSERT_EQ(Ads().CallsNamed("load_interstitial").size(), 1u);
  engine::Time::SetTimeScale(0);
  // Ten real seconds are far more than the 2 second wait, so a retry timed by the real clock would
  // show up here.
  RunReal(10);
  EXPECT_EQ(Ads().CallsNamed("load_interstitial").size(), 1u) << "a paused game clock holds the retry";
  // The time scale has to be restored before RunGame, which waits for game time to pass.
  engine::Time::SetTimeScale(1);
  RunGame(2 + 4 + 1);  // second failure waits 4, then the third load succeeds
  ASSERT_EQ(Ads().CallsNamed("load_interstitial").size(), 3u);
  ASSERT_TRUE(wrapper->isAvailableInter());
  ASSERT_TRUE(wrapper->ShowInterstitial({}));
  RunReal(1);  // closed: the next load fails and waits 2 s again, not 8
  RunGame(3);
  auto gaps = LoadGaps(Ads(), "load_interstitial");
  ASSERT_EQ(gaps.size(), 4u);
  // Five loads give four gaps. The third spans the shown ad and says nothing about back-off; the
  // fourth is the wait after the new failure, 2 again because the success reset the count.
  EXPECT_NEAR(gaps[3], 2, 0.05);
}

// How one rewarded show ends, by the service's reply: exactly one outcome, and the right one.
struct RewardCase {
  const char* name;
  ServiceReply reply;
  int completed, failed;
};

class RewardedOutcome : public ServicesWorld, public ::testing::WithParamInterface<RewardCase> {};

// Counts both outcomes, so a missing callback, a doubled one and a wrong one each fail the test.
TEST_P(RewardedOutcome, GivesExactlyOneOutcome) {
  const RewardCase& c = GetParam();
  ServiceScript script;
  script.Set("ads.show_rewarded", c.reply);
  Start(script);
  ASSERT_TRUE(wrapper->isAvailableVideo());
  std::vector<std::string> order;
  int completed = 0, failed = 0;
  // The callbacks are passed as completed, start step, failed. Writing names into one list lets
  // the test check their order as well as their number.
  bridge->ShowRewardedAd([&] { ++completed, order.push_back("completed"); }, [&] { order.push_back("init"); },
                         [&] { ++failed, order.push_back("failed"); });
  RunReal(6);
  EXPECT_EQ(completed, c.completed);
  EXPECT_EQ(failed, c.failed);
  ASSERT_FALSE(order.empty());
  EXPECT_EQ(order.front(), "init") << "the start step runs first, even for an answer inside the show";
  // This line belongs to the case where no ad could be shown; an ad that was shown and then failed
  // must not raise that pop-up.
  EXPECT_FALSE(log.Contains("Failed Popup"));
}

// EverythingTwice must still count once, and RewardAfterHidden must pay although the close comes
// first. Never leaves both counts at 0 because the ad is still up when the test ends.
INSTANTIATE_TEST_SUITE_P(Replies, RewardedOutcome,
                         ::testing::Values(RewardCase{"Complete", ServiceReply::Answer, 1, 0},
                                           RewardCase{"EarlyClose", ServiceReply::Early, 0, 1},
                                           RewardCase{"DisplayFailure", ServiceReply::Fail, 0, 1},
                                           RewardCase{"RewardAfterHidden", ServiceReply::RewardAfterClose, 1, 0},
                                           RewardCase{"EverythingTwice", ServiceReply::Twice, 1, 0},
                                           RewardCase{"Synchronous", ServiceReply::Inside, 1, 0},
                                           RewardCase{"Never", ServiceReply::Never, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// Event orders a real service can produce, fired by hand on an ad that is up.
struct EventCase {
  const char* name;
  std::vector<std::pair<char, double>> events;  // 'R' reward, 'H' hidden, 'D' display failed; then wait s
  int completed, failed;
};

class RewardedEvents : public ServicesWorld, public ::testing::WithParamInterface<EventCase> {};

TEST_P(RewardedEvents, GiveExactlyOneOutcome) {
  ServiceScript script;
  script.Set("ads.show_rewarded", ServiceReply::Never);  // the ad stays up until the test says
  Start(script);
  int completed = 0, failed = 0;
  bridge->ShowRewardedAd([&] { ++completed; }, nullptr, [&] { ++failed; });
  brawlix::LocalAdService& ads = Ads();
  // Each event is fired and then followed by its own wait in real seconds, so a wait of 0 puts two
  // events back to back.
  for (auto [e, wait] : GetParam().events) {
    if (e == 'R') ads.rewardReceived.Invoke(RewardUnit());
    if (e == 'H') ads.rewardHidden.Invoke(RewardUnit());
    if (e == 'D') ads.rewardDisplayFailed.Invoke(RewardUnit(), -4205);
    RunReal(wait);
  }
  // A close without a reward is not settled at once, so the test waits until a late reward could
  // no longer change the result.
  RunReal(3);
  EXPECT_EQ(completed, GetParam().completed);
  EXPECT_EQ(failed, GetParam().failed);
  EXPECT_FALSE(wrapper->IsShowing());
}

// The two delayed cases sit on either side of the grace time: a reward 0.6 seconds after the close
// still completes the ad, while after 1.5 seconds the failure has been given and the reward is
// ignored. A display failure is final, so the later close and reward add nothing.
INSTANTIATE_TEST_SUITE_P(Orders, RewardedEvents,
                         ::testing::Values(EventCase{"HiddenTwice", {{'H', 0}, {'H', 0}}, 0, 1},
                                           EventCase{"HiddenTwiceAfterReward", {{'R', 0}, {'H', 0.1}, {'H', 0}}, 1, 0},
                                           EventCase{"RewardTwice", {{'R', 0}, {'R', 0}, {'H', 0}}, 1, 0},
                                           EventCase{"RewardWithinASecondOfHidden", {{'H', 0.6}, {'R', 0}}, 1, 0},
                                           EventCase{"RewardTooLateAfterHidden", {{'H', 1.5}, {'R', 0}}, 0, 1},
                                           EventCase{"DisplayFailureThenHidden", {{'D', 0}, {'H', 0}, {'R', 0}}, 0, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// The refusal has to come before the second request's start step, and must not replace the
// callbacks stored for the first. An interstitial is refused too, because both kinds share the one
// screen.
TEST_F(AdsTest, ASecondShowWhileAnAdIsUpIsRefusedAndTheFirstKeepsItsCallbacks) {
  ServiceScript script;
  script.Set("ads.show_rewarded", ServiceReply::Never);
  Start(script);
  int first = 0, second = 0, secondInit = 0;
  bridge->ShowRewardedAd([&] { ++first; });
  bridge->ShowRewardedAd([&] { ++second; }, [&] { ++secondInit; }, [&] { ++second; });
  EXPECT_FALSE(wrapper->ShowInterstitial({}));
  // These events end the ad that is up, so they must reach the first request alone.
  Ads().rewardReceived.Invoke(RewardUnit());
  Ads().rewardHidden.Invoke(RewardUnit());
  RunReal(2);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second + secondInit, 0);
  EXPECT_FALSE(log.Contains("Failed Popup"));
}

// Calls the wrapper directly, below the bridge: the false return is the only answer the caller
// gets.
TEST_F(AdsTest, NoRewardedAdLoadedReturnsFalseAndCallsNeither) {
  ServiceScript script;
  script.Set("ads.load_rewarded", ServiceReply::Fail);
  Start(script);
  int calls = 0;
  engine::Event<> done, failed;
  // Both events add to one counter, so a single check at the end covers either of them running.
  done += [&] { ++calls; };
  failed += [&] { ++calls; };
  EXPECT_FALSE(wrapper->ShowReward(done, failed));
  EXPECT_TRUE(log.Contains("Reward based video "));
  RunReal(3);
  EXPECT_EQ(calls, 0);
}

// The player watched it to the end: the reward is paid once even though the screen that asked
// is gone.
TEST_F(AdsTest, ARewardEarnedAfterTheRequestersSceneIsGoneIsStillPaidOnce) {
  ServiceScript script;
  script.Set("ads.show_rewarded", ServiceReply::Late);
  Start(script);
  int rewards = 0, failures = 0;
  bridge->ShowRewardedAd([&] { ++rewards; }, nullptr, [&] { ++failures; });
  // The late reply has not come after 2 seconds, so the scene is changed while the ad is still up.
  RunReal(2);
  EXPECT_EQ(rewards, 0);
  engine::SceneManager::LoadScene("Services B");
  RunReal(2);
  EXPECT_EQ(rewards, 1);
  EXPECT_EQ(failures, 0);
  EXPECT_TRUE(log.Contains("Rewarded ad ended after its scene was gone; paying its reward"));
  EXPECT_FALSE(wrapper->IsShowing()) << "the ad is over and the next one loads";
  RunReal(1);
  EXPECT_TRUE(wrapper->isAvailableVideo());
  // More time passes after the payment to catch a second one, for instance from the next ad
  // loading.
  RunReal(3);
  EXPECT_EQ(rewards, 1);
}

// ---- interstitial pacing ----

class PacingTest : public ServicesWorld {
 protected:
  // Asks for an interstitial at that game time; true when one showed. Its close runs the callback.
  bool AskAt(double gameTime, int* closes) {
    // The argument is a point on the game clock, not a delay, so calls within a test must use
    // rising times.
    RunGame(gameTime - engine::Time::time());
    // The pointer is captured by value because the close runs after this method has returned.
    return bridge->ShowInterstitialAd([closes] { ++*closes; });
  }
};

TEST_F(PacingTest, OneInterstitialPer45SecondsOfGameTime) {
  Start();
  int closes = 0;
  EXPECT_FALSE(AskAt(30, &closes)) << "none in the first 45 s after start";
  EXPECT_TRUE(AskAt(50, &closes));
  RunReal(2);
  EXPECT_EQ(closes, 1);
  // 80 is only 30 seconds after the ad at 50, while 96 is 46 seconds after it and so passes the 45
  // second limit.
  EXPECT_FALSE(AskAt(80, &closes)) << "a game 30 s later gets none";
  EXPECT_TRUE(AskAt(96, &closes));
  RunReal(2);
  EXPECT_EQ(closes, 2) << "a refused request never runs its callback";
  EXPECT_EQ(Ads().CallsNamed("show_interstitial").size(), 2u);
}

struct IntervalCase {
  const char* values;
  float interval;
  bool errorLine;
};

class RemoteInterval : public PacingTest, public ::testing::WithParamInterface<IntervalCase> {};

TEST_P(RemoteInterval, AMissingOrBadValueKeepsTheStoredIntervalAndZeroShowsEveryTime) {
  const IntervalCase& c = GetParam();
  ServiceScript script;
  script.remoteValues = c.values;
  Start(script);
  // The bridge and the pacing class must report the same interval, whether it was stored or
  // fetched.
  EXPECT_FLOAT_EQ(brawlix::AdPacing::TimeShowAds(), c.interval);
  EXPECT_FLOAT_EQ(brawlix::PublisherBridge::TimeShowAds(), c.interval);
  EXPECT_EQ(log.Contains("TimeOffsetShowAds: must be"), c.errorLine);
  int closes = 0;
  // Five seconds in, a 45 second interval still refuses, so an ad at this point proves that the
  // interval is 0.
  EXPECT_EQ(AskAt(5, &closes), c.interval == 0);
  if (c.interval == 0) {
    RunReal(2);
    EXPECT_TRUE(AskAt(engine::Time::time() + 0.1, &closes)) << "0: as soon as the next one has loaded";
  }
}

// A missing key is normal and logs nothing. Text or a negative number is reported and leaves 45 in
// place, while 0 is a valid value and not an error.
INSTANTIATE_TEST_SUITE_P(Values, RemoteInterval,
                         ::testing::Values(IntervalCase{R"({"Rate_Type": 0})", 45, false},
                                           IntervalCase{R"({"TimeOffsetShowAds": "soon"})", 45, true},
                                           IntervalCase{R"({"TimeOffsetShowAds": -5})", 45, true},
                                           IntervalCase{R"({"TimeOffsetShowAds": 0, "Rate_Type": 1})", 0, false}));

TEST_F(PacingTest, TheAdFreePackStopsInterstitialsAndTheBannerButNotRewardedAds) {
  Start();
  bridge->ShowBannerAd();
  ASSERT_TRUE(Ads().BannerVisible());
  brawlix::PublisherBridge::SetCanShowAd(0);
  bridge->ShowBannerAd();
  EXPECT_FALSE(Ads().BannerVisible()) << "the banner already up goes too";
  int closes = 0;
  // By 60 seconds the start-up pause of 45 is over, so the refusal comes from the pack and not
  // from pacing.
  EXPECT_FALSE(AskAt(60, &closes));
  int rewarded = 0;
  bridge->ShowRewardedAd([&] { ++rewarded; });
  RunReal(3);
  EXPECT_EQ(rewarded, 1);
  EXPECT_EQ(Ads().CallsNamed("show_interstitial").size(), 0u);
}

// ---- banner ----

TEST_F(AdsTest, TheBannerFollowsTheScreensRequestsWithOneBannerObject) {
  ServiceScript script;
  script.Set("ads.load_banner", ServiceReply::Answer, 3);  // loads after the menu is up
  Start(script);
  // The hide request arrives before there is a banner, so it has to be remembered until the load
  // finishes 3 seconds later.
  bridge->HideBannerAd();  // the main menu hides it
  RunReal(3);
  ASSERT_TRUE(wrapper->isAvailableBanner());
  EXPECT_FALSE(Ads().BannerVisible()) << "a banner loaded on the main menu stays hidden";
  bridge->ShowBannerAd();
  EXPECT_TRUE(Ads().BannerVisible());
  bridge->HideBannerAd();
  EXPECT_FALSE(Ads().BannerVisible());
  // A repeated initialization must keep the existing banner; a second object could stay on screen
  // after a hide.
  wrapper->InitializeBannerAds();
  EXPECT_EQ(Ads().BannersCreated(), 1);
  EXPECT_EQ(Ads().BannerParameters().at("adaptive_banner"), "true");
}

TEST_F(AdsTest, AClosedInterstitialRunsItsCallbacksOnceAndLoadsTheNextOnce) {
  ServiceScript script;
  script.Set("ads.show_interstitial", ServiceReply::Twice, 0.2);
  Start(script);
  ASSERT_EQ(Ads().CallsNamed("load_interstitial").size(), 1u);
  int closes = 0;
  engine::Event<> onClose;
  onClose += [&] { ++closes; };
  ASSERT_TRUE(wrapper->ShowInterstitial(onClose));
  RunReal(3);
  EXPECT_EQ(closes, 1);
  // One load at the start and one after the close. Acting on the repeated close event would make
  // it three.
  EXPECT_EQ(Ads().CallsNamed("load_interstitial").size(), 2u);
}

TEST_F(AdsTest, AnInterstitialClosedInsideTheShowCallClosesAfterTheCallerGoesOn) {
  ServiceScript script;
  script.Set("ads.show_interstitial", ServiceReply::Inside);
  Start(script);
  int closes = 0;
  // Gets past the first 45 seconds, in which the bridge would refuse the request.
  RunGame(46);
  ASSERT_TRUE(bridge->ShowInterstitialAd([&] { ++closes; }));
  EXPECT_EQ(closes, 0) << "the caller's step after a shown ad (a pause) comes before the close";
  RunReal(1);
  EXPECT_EQ(closes, 1);
}

// The show call has already returned true when the display fails, so a caller that paused for the
// ad depends on the close callback to go on.
TEST_F(AdsTest, AnInterstitialThatFailsToDisplayStillClosesOnce) {
  ServiceScript script;
  script.Set("ads.show_interstitial", ServiceReply::Fail);
  Start(script);
  int closes = 0;
  engine::Event<> onClose;
  onClose += [&] { ++closes; };
  ASSERT_TRUE(wrapper->ShowInterstitial(onClose));
  RunReal(2);
  EXPECT_EQ(closes, 1);
  EXPECT_FALSE(wrapper->IsShowing());
}

}  // namespace
