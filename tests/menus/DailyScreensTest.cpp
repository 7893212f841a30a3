// The daily reward, lucky wheel and online reward screens in the real menu: the daily screen
// opening by itself when due, the free-spin badge and countdown, a spin that stops on the slot it
// paid, the calendar's last day and the online reward's count on a clock the test sets.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "MenuFixture.h"
#include "engine/core/Log.h"
#include "engine/platform/Clock.h"
#include "engine/ui/Text.h"
#include "menus/AnimatedButton.h"
#include "menus/AsyncLoad.h"
#include "menus/DailyReward.h"
#include "menus/HiddenStuffs.h"
#include "menus/OnlineRewardController.h"
#include "menus/Spin.h"
#include "menus/WheelArrow.h"
#include "menus/WheelItem.h"
#include "profile/PlayerPersistentData.h"

using brawlix::PlayerPersistentData;
using engine::Clock;
using engine::DateTime;

namespace {

constexpr const char* kDaily = "Menu Canvas/Daily Reward";
constexpr const char* kWheel = "Menu Canvas/Lucky Wheel";
constexpr const char* kControls = "Menu Canvas/Lucky Wheel/Panel/Controls";

// Pins the time zone to UTC and the clock to 10 January 2027, 10:00, so that day changes and
// countdowns have exact expected values on any machine.
class DailyScreens : public MenuWorld {
 protected:
  void SetUp() override {
    MenuWorld::SetUp();
    // The value is copied into a string at once, because setenv may invalidate the pointer that
    // getenv returned.
    if (const char* tz = std::getenv("TZ")) savedTz_ = tz;
    setenv("TZ", "UTC0", 1);
    tzset();
    // Comes after tzset, since the date is given in local time and depends on the zone in force.
    At(10, 10, 0);
  }
  void TearDown() override {
    // Clock and zone belong to the whole process, so both are put back for the tests that follow.
    // An empty savedTz_ is treated as a variable that was not set.
    Clock::UseSystem();
    if (savedTz_.empty())
      unsetenv("TZ");
    else
      setenv("TZ", savedTz_.c_str(), 1);
    tzset();
    MenuWorld::TearDown();
  }
  static void At(int day, int hour, int minute, int second = 0) {
    Clock::Set(DateTime::FromLocal(2027, 1, day, hour, minute, second));
  }
  // Also reads labels on screens that are closed. A missing object gives a text naming the path,
  // so a failed comparison shows what was not found instead of crashing.
  static std::string Label(const std::string& path) {
    engine::GameObject* go = Find(path);
    auto* t = go ? go->GetComponentInChildren<engine::Text>(true) : nullptr;
    return t ? t->text() : "(no label at " + path + ")";
  }
  // True only when the object and all its parents are switched on. A path that does not exist
  // gives false too, so a check for false does not prove that the object is there.
  static bool Active(const std::string& path) {
    engine::GameObject* go = Find(path);
    return go && go->activeInHierarchy();
  }
  // Switched on, whether or not its screen is open.
  static bool On(const std::string& path) {
    engine::GameObject* go = Find(path);
    return go && go->activeSelf();
  }
  static brawlix::DailyReward* Daily() { return Find(kDaily)->GetComponent<brawlix::DailyReward>(); }
  static brawlix::Spin* Wheel() { return brawlix::Spin::Instance(); }
  std::string savedTz_;
};

TEST_F(DailyScreens, TheDailyRewardOpensByItselfWhenDueUnlessHeldBack) {
  struct Case {
    const char* name;
    brawlix::TutorialState tutorial;
    bool locked, claimedToday, opens;
  };
  const Case cases[] = {
      {"due, tutorial done", brawlix::TutorialState::Done, false, false, true},
      {"due, at the tutorial's daily step", brawlix::TutorialState::DailyReward, false, false, true},
      {"due, tutorial before that step", brawlix::TutorialState::WarmUp, false, false, false},
      {"due, on the way to another screen", brawlix::TutorialState::Done, true, false, false},
      {"claimed today", brawlix::TutorialState::Done, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Gives each case an empty profile. It must come before the setters below, or it would wipe
    // the state they prepare.
    engine::Prefs::UseMemory();
    PlayerPersistentData::SetTutorialState(c.tutorial);
    if (c.claimedToday) PlayerPersistentData::SaveDaily(brawlix::DailyChecker::DailyReward, Clock::Now());
    // Set before the load, because the arriving menu reads the lock and clears it, whether or not
    // the reward was due.
    brawlix::AsyncLoad::Ensure()->lockDaily = c.locked;
    LoadMenu();
    EXPECT_EQ(Top(), c.opens ? "Daily Reward" : "Main");
    EXPECT_FALSE(brawlix::AsyncLoad::Instance()->lockDaily) << "an arrival uses the lock up";
    // The notice depends only on the claim: it also shows in the cases where the screen is held
    // back.
    EXPECT_EQ(Active("Menu Canvas/Main/Left/Daily Reward/Notice"), !c.claimedToday);
  }
}

TEST_F(DailyScreens, BackToTheMenuOnTheWayToTheShopTheDueRewardWaitsForAPlainReturn) {
  PlayerPersistentData::SetTutorialState(brawlix::TutorialState::Done);
  LoadMenu();
  ASSERT_EQ(Top(), "Daily Reward");
  brawlix::AsyncLoad::Instance()->LoadMenuToShop();
  ASSERT_TRUE(RunUntilScene("Menu"));
  rt.RunSeconds(1.5);
  EXPECT_EQ(Top(), "Shop");
  // The arrival at the shop used the lock up and nothing was claimed, so this plain return finds
  // the reward still due.
  brawlix::AsyncLoad::Instance()->LoadMenu();
  ASSERT_TRUE(RunUntilScene("Menu"));
  rt.RunSeconds(1);
  EXPECT_EQ(Top(), "Daily Reward");
}

TEST_F(DailyScreens, ClaimingCollapsesThePanelAndTheLastDayOffersOnlyTheCentredClaim) {
  PlayerPersistentData::SetTutorialState(brawlix::TutorialState::Done);
  PlayerPersistentData::SetRewardDay(7);
  LoadMenu();
  ASSERT_EQ(Top(), "Daily Reward");
  std::string panel = std::string(kDaily) + "/Panel";
  EXPECT_FALSE(Active(panel + "/Claim x2"));
  // An x of 0 puts the button on its anchor; without the x2 button beside it, the claim stands
  // alone in the centre.
  EXPECT_FLOAT_EQ(engine::RectTransform::Of(Find(panel + "/Claim"))->anchoredPosition().x, 0);
  Tap(panel + "/Claim");
  rt.RunSeconds(0.5);
  EXPECT_EQ(PlayerPersistentData::Gold(), 200);
  EXPECT_TRUE(PlayerPersistentData::HasShopItem(brawlix::LoadingItem::Skin, 5));
  // Claiming day 7 moves the counter to 8, one past the last slot. That value is what makes every
  // slot read claimed after the next start.
  EXPECT_EQ(PlayerPersistentData::RewardDay(), 8);
  EXPECT_FALSE(Active(panel + "/Claim"));
  EXPECT_FLOAT_EQ(engine::RectTransform::Of(Find(panel))->sizeDelta().y, Daily()->value);
  EXPECT_TRUE(Active(panel + "/Days/Day 7/States/Claimed"));

  // After day 7 every slot reads claimed at the next start, and the panel is collapsed at once.
  At(11, 10, 0);
  LoadMenu();
  // A new day has begun, but with the counter past day 7 there is nothing left to claim, so the
  // screen does not open by itself.
  EXPECT_EQ(Top(), "Main");
  // Uses On and not Active, because the daily screen is closed and its children are not active in
  // the hierarchy.
  for (int day = 1; day <= 7; ++day)
    EXPECT_TRUE(On(panel + "/Days/Day " + std::to_string(day) + "/States/Claimed")) << day;
  EXPECT_TRUE(Daily()->IsCollapsed());
}

TEST_F(DailyScreens, ADayThatBeginsWithTheMenuOpenBringsTheClaimBack) {
  // The clock goes from 23:59 to 00:01, only two minutes, so the claim has to follow the calendar
  // day and not a span of 24 hours.
  At(10, 23, 59);
  LoadMenu();
  Tap("Menu Canvas/Main/Left/Daily Reward");
  rt.RunSeconds(1);
  Tap(std::string(kDaily) + "/Panel/Claim");
  rt.RunSeconds(0.5);
  Tap(std::string(kDaily) + "/Back");
  rt.RunSeconds(1);
  At(11, 0, 1);
  // The menu is not loaded again in between, so opening the screen must itself refresh the slots
  // and bring day 2 up.
  Tap("Menu Canvas/Main/Left/Daily Reward");
  rt.RunSeconds(1);
  EXPECT_TRUE(Active(std::string(kDaily) + "/Panel/Claim"));
  EXPECT_TRUE(Active(std::string(kDaily) + "/Panel/Days/Day 2/States/Claiming"));
}

TEST_F(DailyScreens, AFreeSpinPaysAtOnceStopsOnItsSlotAndComesBackEightHoursLater) {
  LoadMenu();
  EXPECT_TRUE(Active("Menu Canvas/Main/Left/Lucky Wheel/Free Spin")) << "a fresh profile has its free spin";
  Tap("Menu Canvas/Main/Left/Lucky Wheel");
  rt.RunSeconds(1);
  ASSERT_EQ(Top(), "Lucky Wheel");
  brawlix::Spin* wheel = Wheel();
  ASSERT_NE(wheel, nullptr);
  // The wheel of a fresh profile.
  EXPECT_EQ(wheel->wheelItems[4]->Caption(), "Knife x1");
  EXPECT_EQ(wheel->wheelItems[7]->Caption(), "Ninja x1");
  EXPECT_EQ(Label(std::string(kControls) + "/Spins Left"), "5 times for today");
  // Only slot 5 has a weight, so the random draw can end nowhere else and the gold and the resting
  // place are known beforehand.
  wheel->prizes.weights = {0, 0, 0, 0, 0, 1, 0, 0};  // +150 gold
  Tap(std::string(kControls) + "/Buttons/Spin Buttons/Free Spin");
  ASSERT_TRUE(wheel->isSpinning);
  EXPECT_EQ(PlayerPersistentData::Gold(), 150) << "credited when drawn";
  EXPECT_FALSE(Active("Menu Canvas/Main/Left/Lucky Wheel/Free Spin"));
  // One second after the spin, 8 hours less 1 second remain: 07:59:59. The short run after it lets
  // the labels update.
  At(10, 10, 0, 1);
  rt.RunSeconds(0.3);
  EXPECT_EQ(Label(std::string(kControls) + "/Time/Hours") + ":" + Label(std::string(kControls) + "/Time/Minutes") +
                ":" + Label(std::string(kControls) + "/Time/Seconds"),
            "07:59:59");
  // Stops as soon as the wheel rests. The bound of 1800 frames, 30 seconds at 60 a second, keeps a
  // wheel that never stops from hanging the test.
  for (int i = 0; i < 60 * 30 && wheel->isSpinning; ++i) rt.Frame();
  ASSERT_FALSE(wheel->isSpinning) << "the wheel comes to rest";
  // targetedNumber counts from one, so slot index 5 is number 6. SlotAt works the index out from
  // the rotation, which ties the visible stop to the prize drawn.
  EXPECT_EQ(wheel->targetedNumber, 6);
  EXPECT_EQ(brawlix::Spin::SlotAt(wheel->Rotation()), 5) << "the pointer rests on the slot paid";
  // With eight slots and one tick for each peg passed, four full turns give 32 ticks.
  EXPECT_GE(wheel->arrow->ticks, 4 * 8) << "at least four turns of pegs";
  EXPECT_TRUE(Active(std::string(kControls) + "/Buttons/Next"));
  EXPECT_TRUE(wheel->highlighting[5]->activeInHierarchy());
  EXPECT_EQ(PlayerPersistentData::Gold(), 150) << "the stop pays nothing more";

  // Exactly eight hours after the spin at 10:00; the free spin must be back at that moment and not
  // only after it.
  At(10, 18, 0);
  rt.RunSeconds(0.3);
  EXPECT_TRUE(Active("Menu Canvas/Main/Left/Lucky Wheel/Free Spin"));
  EXPECT_FALSE(Active(std::string(kControls) + "/Time"));
  // Next has to be tapped first: it clears the result and brings the spin buttons back for the tap
  // that follows.
  Tap(std::string(kControls) + "/Buttons/Next");
  Tap(std::string(kControls) + "/Buttons/Spin Buttons/Free Spin");
  EXPECT_TRUE(wheel->isSpinning);
}

TEST_F(DailyScreens, TheAdSpinLabelCountsDownToTheNextDayReset) {
  PlayerPersistentData::SaveDaily(brawlix::DailyChecker::Spin, Clock::Now());
  // A single spin left for today checks the singular "time"; the fresh profile in the test above
  // covers the plural.
  PlayerPersistentData::SetDailySpinTime(1);
  LoadMenu();
  EXPECT_EQ(Label(std::string(kControls) + "/Spins Left"), "1 time for today");
  Wheel()->SetSpinLeftText(0);
  EXPECT_EQ(Label(std::string(kControls) + "/Spins Left"), "Reset 5 times on next day");
  EXPECT_FALSE(Wheel()->adsSpinBtn->enabled());
}

TEST_F(DailyScreens, TheOnlineRewardCountsRunningTimeWhateverTheClockDoes) {
  LoadMenu();
  auto* online = brawlix::OnlineRewardController::Instance();
  ASSERT_NE(online, nullptr);
  EXPECT_EQ(online->State(), brawlix::OnlineRewardController::ClaimingState::Zero);
  // The game has been running for 600 seconds when the menu comes back.
  brawlix::OnlineRewardController::Stack().periodStart = engine::Time::realtimeSinceStartup() - 600;
  // Called by hand so that the moved start counts at once, before any frame adds time.
  online->OnlineCounting();
  // A stack takes 181 seconds: 600 = 3 * 181 + 57, so three stacks worth 45 gold are ready and 181
  // - 57 = 124 seconds, shown as 02:04, remain to the next.
  EXPECT_EQ(Label("Menu Canvas/Online Reward/Panel/Gold"), "45 Gold");
  EXPECT_EQ(Label("Menu Canvas/Main/Left/Online Reward/Caption"), "02:04");
  EXPECT_EQ(Label("Menu Canvas/Online Reward/Panel/Time"), "+25 gold after 02:04");
  EXPECT_TRUE(Active("Menu Canvas/Main/Left/Online Reward/Notice"));
  // The device clock an hour back changes nothing: the fourth stack comes on time.
  Clock::Advance(-3600);
  // 126 seconds run past the remaining 124, so the fourth stack adds its 25 gold: 45 + 25 = 70.
  rt.RunSeconds(126);
  EXPECT_EQ(Label("Menu Canvas/Online Reward/Panel/Gold"), "70 Gold");
  Tap("Menu Canvas/Main/Left/Online Reward");
  rt.RunSeconds(1);
  Tap("Menu Canvas/Online Reward/Panel/Claim");
  EXPECT_EQ(PlayerPersistentData::Gold(), 70);
  // A claim pays the whole sum and starts the count again from nothing, which is why the next
  // check runs through full periods.
  EXPECT_EQ(Label("Menu Canvas/Online Reward/Panel/Gold"), "0 Gold");
  EXPECT_EQ(online->State(), brawlix::OnlineRewardController::ClaimingState::Zero);
  // Six periods, 1086 seconds, without a claim: the reward stops growing at 100 gold and the
  // caption shows "Full" in place of a countdown.
  rt.RunSeconds(181 * 6);
  EXPECT_EQ(Label("Menu Canvas/Main/Left/Online Reward/Caption"), "Full");
  EXPECT_EQ(Label("Menu Canvas/Online Reward/Panel/Gold"), "100 Gold");
}

}  // namespace
