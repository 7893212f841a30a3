// The daily reward calendar, the wheel's prizes and the online reward's count, on a clock the
// tests set: when each is due, what it pays, and that nothing stored can make them pay wrongly,
// lock for good or crash.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "content/ShopCatalog.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Resources.h"
#include "profile/DailyCalendar.h"
#include "profile/DailyTimers.h"
#include "profile/OnlineStack.h"
#include "profile/PlayerPersistentData.h"
#include "profile/ShopGridItemEvent.h"
#include "profile/WheelPrizes.h"

using namespace brawlix;
using engine::Clock;
using engine::DateTime;
using P = PlayerPersistentData;

namespace {

// Fixes what the daily features take from outside: the time zone, the clock, the stored profile
// and the shop's catalogue. The zone and the clock belong to the whole process, so TearDown has to
// put both back for the tests that follow.
class DailyFeatures : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const char* tz = std::getenv("TZ")) savedTz_ = tz;
    // With no offset and no summer time, a local hour is the same everywhere the tests run. The C
    // library takes up the changed variable at tzset, here and in TearDown.
    setenv("TZ", "UTC0", 1);
    tzset();
    engine::Resources::SetAssetsRoot(BRAWLIX_SOURCE_DIR "/assets");
    engine::Prefs::UseMemory();
    content::EnsureShopCatalog();
  }
  void TearDown() override {
    Clock::UseSystem();
    // An empty string stands for a variable that was not set, so it is removed again and not set
    // to nothing.
    if (savedTz_.empty())
      unsetenv("TZ");
    else
      setenv("TZ", savedTz_.c_str(), 1);
    tzset();
  }
  static void At(int day, int hour, int minute, int second = 0) {
    Clock::Set(DateTime::FromLocal(2027, 1, day, hour, minute, second));
  }
  // Reads the slot from the profile and not from a wheel, as type:id, so it shows what a restart
  // would find. Gold with number 2 gives "0:2".
  static std::string Slot(int slot) {
    int id = 0;
    PrizeType type{};
    P::GetSpinInfo(slot, id, type);
    return std::to_string(static_cast<int>(type)) + ":" + std::to_string(id);
  }
  std::string savedTz_;
  engine::LogCapture quiet_;
};

TEST_F(DailyFeatures, AClaimAt2359IsDueAgainAt0001AndNotBefore) {
  At(4, 23, 59);
  ASSERT_TRUE(DailyTimers::RewardDue()) << "a fresh profile's stamp lies in 2017";
  ASSERT_TRUE(DailyCalendar::Claim(1));
  EXPECT_EQ(P::Gold(), 50);
  EXPECT_EQ(P::RewardDay(), 2);
  EXPECT_FALSE(DailyTimers::RewardDue());
  EXPECT_FALSE(DailyCalendar::Claim(1)) << "one claim a day";
  // Two minutes after the claim, but on another date: the reward goes by the calendar day, not by
  // 24 hours.
  At(5, 0, 1);
  EXPECT_TRUE(DailyTimers::RewardDue());
  // Days without a claim neither reset nor skip the calendar.
  At(20, 12, 0);
  // The calendar still stands on day 2 after more than two weeks, and day 2 pays one heal: 3 + 1 =
  // 4.
  ASSERT_TRUE(DailyCalendar::Claim(1));
  EXPECT_EQ(P::RewardDay(), 3);
  EXPECT_EQ(P::GetPowerUpAmount(PowerUp::Heal), 4);
}

TEST_F(DailyFeatures, EachDayPaysItsRewardAndTheDoubledClaimPaysTwice) {
  // The last five numbers are what the profile holds after the claim, not what was paid. Day 4
  // doubled gives 7 shields: the 3 from the start plus 2 times 2.
  struct Case {
    int day, times, gold, diamonds, heal, shield, powerBuff;
  };
  // Power-ups start at 3 each.
  const Case cases[] = {
      {1, 1, 50, 0, 3, 3, 3},  {1, 2, 100, 0, 3, 3, 3}, {2, 2, 0, 0, 5, 3, 3}, {3, 1, 100, 0, 3, 3, 3},
      {3, 2, 200, 0, 3, 3, 3}, {4, 2, 0, 0, 3, 7, 3},   {5, 2, 0, 4, 3, 3, 3}, {6, 1, 0, 0, 3, 3, 5},
      {7, 1, 200, 0, 3, 3, 3}, {7, 2, 400, 0, 3, 3, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("day " + std::to_string(c.day) + " x" + std::to_string(c.times));
    // A new store for each case sets the balances back to 0 and drops the last claim's stamp,
    // which would otherwise refuse the next claim on the same date.
    engine::Prefs::UseMemory();
    P::SetRewardDay(c.day);
    At(10, 9, 0);
    ASSERT_TRUE(DailyCalendar::Claim(c.times));
    EXPECT_EQ(P::RewardDay(), c.day + 1);
    EXPECT_EQ(P::Gold(), c.gold);
    EXPECT_EQ(P::Diamond(), c.diamonds);
    EXPECT_EQ(P::GetPowerUpAmount(PowerUp::Heal), c.heal);
    EXPECT_EQ(P::GetPowerUpAmount(PowerUp::Shield), c.shield);
    EXPECT_EQ(P::GetPowerUpAmount(PowerUp::PowerBuff), c.powerBuff);
    // Day 7 also gives a skin and a weapon. They are owned or not, so the doubled claim changes
    // the gold alone.
    EXPECT_EQ(P::HasShopItem(LoadingItem::Skin, 5), c.day == 7);
    EXPECT_EQ(P::HasShopItem(LoadingItem::Weapon, 13), c.day == 7);
  }
}

TEST_F(DailyFeatures, NothingIsDueAfterDaySeven) {
  P::SetRewardDay(7);
  At(10, 9, 0);
  ASSERT_TRUE(DailyCalendar::Claim(1));
  // Day 8 is a proper stored value that means the calendar is finished. It must not be read as
  // damage, or the rewards would start over.
  EXPECT_EQ(P::RewardDay(), 8);
  for (int day : {11, 12, 28}) {
    At(day, 9, 0);
    EXPECT_FALSE(DailyTimers::RewardDue()) << "January " << day;
    EXPECT_FALSE(DailyCalendar::Claim(2));
  }
  EXPECT_EQ(P::Gold(), 200);
}

TEST_F(DailyFeatures, AStoredDayOutsideTheCalendarReadsAsAFreshOne) {
  // The values lie outside 1 to 8 on both sides; 8 is left out because it means finished.
  for (int stored : {0, -3, 9, 100}) {
    SCOPED_TRACE(stored);
    engine::Prefs::UseMemory();
    // Written straight to the store, so that the reading side has to cope with the value.
    engine::Prefs::SetInt("RewardDay", stored);
    At(10, 9, 0);
    EXPECT_TRUE(DailyTimers::RewardDue());
    ASSERT_TRUE(DailyCalendar::Claim(1));
    EXPECT_EQ(P::Gold(), 50) << "day 1's reward";
    EXPECT_EQ(P::RewardDay(), 2);
  }
}

TEST_F(DailyFeatures, AStampInTheFutureCountsAsNowAndLocksNothingForYears) {
  At(10, 9, 0);
  P::SaveDaily(DailyChecker::DailyReward, DateTime::FromLocal(2031, 6, 1, 12, 0, 0));
  P::SaveDaily(DailyChecker::Spin, DateTime::FromLocal(2031, 6, 1, 12, 0, 0));
  EXPECT_FALSE(DailyTimers::RewardDue()) << "claimed today, as far as the game can tell";
  EXPECT_EQ(DailyTimers::FreeSpinSecondsLeft(), DailyTimers::kFreeSpinSeconds) << "at most eight hours";
  // Eight hours and one second after the first look. The count has run out although the stamp lay
  // in 2031, so the wait must run from the time of that look; cutting it to eight hours at every
  // read would never let it end.
  At(10, 17, 0, 1);
  EXPECT_EQ(DailyTimers::FreeSpinSecondsLeft(), 0);
  At(11, 0, 0);
  EXPECT_TRUE(DailyTimers::RewardDue());
}

TEST_F(DailyFeatures, AFreeSpinAtTenShowsItsCountdownAndIsFreeAgainAtSix) {
  // The fixed seed makes the draws the same in every run.
  engine::Rng rng(3);
  WheelPrizes wheel;
  wheel.Restore(rng);
  At(10, 10, 0);
  EXPECT_EQ(DailyTimers::FreeSpinSecondsLeft(), 0) << "a fresh profile's free spin is there at once";
  // A draw returns the slot it won, from 0 up, and -1 when it is refused.
  ASSERT_GE(wheel.DrawFree(rng), 0);
  // One second into the wait of 28800 leaves 28799, shown as 07:59:59.
  At(10, 10, 0, 1);
  EXPECT_EQ(DailyTimers::HoursMinutesSeconds(DailyTimers::FreeSpinSecondsLeft()), "07:59:59");
  EXPECT_EQ(wheel.DrawFree(rng), -1) << "no second free spin";
  At(10, 17, 59, 59);
  EXPECT_EQ(DailyTimers::HoursMinutesSeconds(DailyTimers::FreeSpinSecondsLeft()), "00:00:01");
  At(10, 18, 0);
  EXPECT_EQ(DailyTimers::FreeSpinSecondsLeft(), 0);
  // The same over midnight: eight hours, whatever the date.
  At(10, 20, 0);
  // From 20:00 the eight hours end at 04:00 on the next date, so this wait, unlike the daily
  // reward, must not end at midnight.
  ASSERT_GE(wheel.DrawFree(rng), 0);
  At(11, 3, 59, 59);
  EXPECT_EQ(DailyTimers::FreeSpinSecondsLeft(), 1);
  At(11, 4, 0);
  EXPECT_EQ(DailyTimers::FreeSpinSecondsLeft(), 0);
}

TEST_F(DailyFeatures, SpinsForAdsRefillOnANewDayUntilAFreeSpinIsUsedThatDay) {
  engine::Rng rng(5);
  WheelPrizes wheel;
  At(10, 8, 0);
  P::SetDailySpinTime(0);
  // No free spin has been used on this date yet, so the empty count may be filled up to 5.
  EXPECT_TRUE(DailyTimers::RefillAdSpins(5));
  EXPECT_EQ(P::DailySpinTime(), 5);
  ASSERT_GE(wheel.DrawForAd(rng), 0);
  EXPECT_EQ(P::DailySpinTime(), 4);
  ASSERT_GE(wheel.DrawFree(rng), 0);
  // The free spin has stamped today's date, and from then on the count stays as it is; otherwise
  // spent ad spins could be refilled again and again within the day.
  EXPECT_FALSE(DailyTimers::RefillAdSpins(5));
  EXPECT_EQ(P::DailySpinTime(), 4);
  P::SetDailySpinTime(0);
  EXPECT_EQ(wheel.DrawForAd(rng), -1) << "none left today";
  At(11, 8, 0);
  EXPECT_TRUE(DailyTimers::RefillAdSpins(5));
}

TEST_F(DailyFeatures, TenThousandSeededDrawsFollowTheWeights) {
  WheelPrizes wheel;
  wheel.weights = {30, 10, 15, 20, 3, 12, 15, 1};
  // With a fixed seed the counts are the same in every run, so the limits below cannot fail now
  // and then by chance.
  engine::Rng rng(20270104);
  const int n = 10000;
  int counts[WheelPrizes::kSlots] = {};
  for (int i = 0; i < n; ++i) ++counts[wheel.Roll(rng)];
  // The sum of the eight weights above; it has to be changed along with them.
  const double total = 106;
  for (int slot = 0; slot < WheelPrizes::kSlots; ++slot) {
    const double p = wheel.weights[static_cast<size_t>(slot)] / total;
    // The spread of a count over n independent draws. Slot 0 with weight 30 expects about 2830
    // hits with a sigma of 45, so 135 either way is allowed; slot 7 with weight 1 expects 94, give
    // or take 29.
    const double sigma = std::sqrt(n * p * (1 - p));
    EXPECT_NEAR(counts[slot], n * p, 3 * sigma) << "slot " << slot;
  }
}

TEST_F(DailyFeatures, WeightsAllZeroOrARarityOutsideTheGroupsNeverCrash) {
  WheelPrizes wheel;
  wheel.weights = {};
  engine::Rng rng(1);
  EXPECT_EQ(wheel.Roll(rng), 0) << "the first slot's prize";
  At(10, 9, 0);
  // Still pays with no weight anywhere: the draw falls to slot 0, whose prize is the 50 gold
  // checked next.
  EXPECT_EQ(wheel.DrawFree(rng), 0);
  EXPECT_EQ(P::Gold(), 50);
  const auto before = wheel.weights;
  // One rarity of each pair is outside the groups, first 0 and then 4. A refused call must leave
  // all the weights alone, also the one for the good rarity.
  EXPECT_FALSE(wheel.LoadChances(0, 2));
  EXPECT_FALSE(wheel.LoadChances(1, 4));
  EXPECT_EQ(wheel.weights, before);
  EXPECT_EQ(WheelPrizes::AlternativePrize(0).amount, 0) << "group None pays nothing";
  // A stored item of no rarity (the bare fists are group None) draws a new wheel.
  P::SetSpinInfo(4, 0, PrizeType::Weapon);
  // Takes the fists out of the owned items, so that the new wheel comes from the missing rarity
  // and not from ownership.
  P::SetShopItem(LoadingItem::Weapon, 0, true, false);
  wheel.Restore(rng);
  EXPECT_NE(Slot(4), "4:0");
}

TEST_F(DailyFeatures, AFreshProfileShowsTheStartingWheel) {
  WheelPrizes wheel;
  engine::Rng rng(1);
  wheel.Restore(rng);
  EXPECT_EQ(wheel.slots[4], (WheelPrize{PrizeType::Weapon, 1, 1, false}));
  EXPECT_EQ(wheel.slots[7], (WheelPrize{PrizeType::Skin, 1, 1, false}));
  // The starting wheel shows Heal in both power-up slots, with different amounts; a drawn wheel
  // has two different power-ups.
  EXPECT_EQ(wheel.slots[2], (WheelPrize{PrizeType::Item, static_cast<int>(PowerUp::Heal), 2, false}));
  EXPECT_EQ(wheel.slots[6], (WheelPrize{PrizeType::Item, static_cast<int>(PowerUp::Heal), 1, false}));
  // Knife and Ninja are both Common.
  EXPECT_EQ(wheel.weights[4], 3);
  EXPECT_EQ(wheel.weights[7], 3);
}

TEST_F(DailyFeatures, AStoredStandInComesBackAsThatStandInNotAsASkin) {
  P::SetSpinInfo(4, 2, PrizeType::Gold);
  P::SetSpinInfo(7, 3, PrizeType::Gem);
  WheelPrizes wheel;
  engine::Rng rng(1);
  wheel.Restore(rng);
  EXPECT_EQ(wheel.slots[4], (WheelPrize{PrizeType::Gold, 2, 200, true}));
  EXPECT_EQ(wheel.slots[7], (WheelPrize{PrizeType::Gem, 3, 5, true}));
  EXPECT_EQ(wheel.weights[4], 2);
  EXPECT_EQ(wheel.weights[7], 1);
  wheel.Pay(7);
  wheel.Pay(4);
  EXPECT_EQ(P::Diamond(), 5);
  EXPECT_EQ(P::Gold(), 200);
  EXPECT_FALSE(P::HasShopItem(LoadingItem::Skin, 3)) << "skin 3 was never won";
  EXPECT_EQ(Slot(4), "0:2") << "restoring rewrites nothing";
}

TEST_F(DailyFeatures, AnItemOwnedMeanwhileDrawsANewWheelAndAnOwnedWorldLeavesOnlyStandIns) {
  P::SetSpinInfo(4, 5, PrizeType::Weapon);
  P::SetSpinInfo(7, 8, PrizeType::Skin);
  P::SetShopItem(LoadingItem::Weapon, 5, true, true);
  WheelPrizes wheel;
  engine::Rng rng(9);
  wheel.Restore(rng);
  EXPECT_NE(wheel.slots[4], (WheelPrize{PrizeType::Weapon, 5, 1, false}));
  for (int slot : {4, 7}) {
    const WheelPrize& p = wheel.slots[static_cast<size_t>(slot)];
    if (p.IsEquipable()) {
      EXPECT_FALSE(WheelPrizes::CheckOwned(p.type, p.itemId)) << "slot " << slot;
    }
  }
  EXPECT_NE(wheel.slots[2].itemId, wheel.slots[6].itemId) << "two different power-ups";

  // With every item of the shop owned there is nothing left to win, so both item slots have to
  // fall back to currency.
  for (const auto& group : ShopGridItemEvent::GetGroupInfo())
    for (const auto& item : group.list) P::SetShopItem(item->type, item->id, true, true);
  wheel.Next(rng);
  EXPECT_TRUE(wheel.slots[4].alternative);
  EXPECT_TRUE(wheel.slots[7].alternative);
  // What the new wheel shows is what a restart shows.
  WheelPrizes again;
  // Reads the stored slots with the same generator, which has moved on since; equal slots mean
  // that nothing was drawn anew.
  again.Restore(rng);
  EXPECT_EQ(again.slots, wheel.slots);
}

TEST_F(DailyFeatures, AWonItemIsOwnedAndTheStandInsPayTheirCurrency) {
  P::SetSpinInfo(4, 17, PrizeType::Weapon);
  P::SetSpinInfo(7, 10, PrizeType::Skin);
  WheelPrizes wheel;
  engine::Rng rng(1);
  wheel.Restore(rng);
  // Leaves slot 4 as the one possible result. This has to follow Restore, which sets the weights
  // of the item slots itself.
  wheel.weights = {0, 0, 0, 0, 1, 0, 0, 0};
  At(10, 9, 0);
  EXPECT_EQ(wheel.DrawFree(rng), 4);
  EXPECT_TRUE(P::HasShopItem(LoadingItem::Weapon, 17));
  EXPECT_EQ(P::Gold(), 0);
}

TEST_F(DailyFeatures, SixHundredSecondsGiveThreeStacksAndTwoMinutesFourToTheNext) {
  OnlineStack online;
  online.CatchUp(180.9);
  EXPECT_EQ(online.stack, 0);
  online.CatchUp(181);
  EXPECT_EQ(online.stack, 1);
  EXPECT_EQ(OnlineStack::NextGold(online.stack), 15);
  // The next stack is due at 362, one period of 181 seconds after the first.
  EXPECT_EQ(online.SecondsLeft(181), 181);
  online.CatchUp(600);
  EXPECT_EQ(online.stack, 3);
  EXPECT_EQ(OnlineStack::Gold(online.stack), 45);
  // Stacks came at 181, 362 and 543; the fourth is due at 724, and 724 - 600 = 124.
  EXPECT_EQ(online.SecondsLeft(600), 124);
  online.CatchUp(100000);
  EXPECT_EQ(online.stack, 5) << "five stacks at most";
  EXPECT_EQ(OnlineStack::Gold(online.stack), 100);
  // Five stacks are worth 100, paid twice. The claim also restarts the count at 100000, so the
  // next stack is due at 100181.
  EXPECT_TRUE(online.Claim(2, 100000));
  EXPECT_EQ(P::Gold(), 200);
  EXPECT_EQ(online.stack, 0);
  EXPECT_FALSE(online.Claim(1, 100001)) << "nothing on offer";
  EXPECT_EQ(online.SecondsLeft(100001), 180) << "a claim starts a full new period";
}

}  // namespace
