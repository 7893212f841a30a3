/*
 * Holds the player's profile to its key-value store: the defaults an empty store reads as, the
 * exact keys and text it writes, the limits of balances and ids, and what damaged values turn
 * into. Tests start on a store in memory and often plant or read raw values beside the profile's
 * own calls, so that an error made alike in reading and writing still shows. One test uses a real
 * file and compares the whole profile, written out as text, before and after reopening it. The
 * last part puts a currency pane into the scene and follows its labels frame by frame while a
 * balance changes.
 */
#include <gtest/gtest.h>

#include <stdlib.h>
#include <algorithm>
#include <climits>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Text.h"
#include "foundation/TravelerRefs.h"
#include "profile/CurrencyPane.h"
#include "profile/PlayerPersistentData.h"

using namespace brawlix;
using engine::Prefs;
using P = PlayerPersistentData;

namespace {

// The memory store is replaced before each test, so nothing carries over from one to the next.
class Profile : public ::testing::Test {
 protected:
  void SetUp() override { Prefs::UseMemory(); }
  // The profile's service sits on a game object, and the listener and label tests need frames to
  // run.
  engine::Runtime rt;
};

// Writes the fields without leading zeros, as the store does: five past nine on 7 March 2024 is
// 2024:3:7:9:5:0.
std::string Stamp(const engine::DateTime& t) {
  return std::to_string(t.year) + ":" + std::to_string(t.month) + ":" + std::to_string(t.day) + ":" +
         std::to_string(t.hour) + ":" + std::to_string(t.minute) + ":" + std::to_string(t.second);
}

// Everything a player could see of the profile, as text.
std::vector<std::string> Snapshot() {
  // One name=value entry per fact, so that a failed comparison shows which one differs.
  std::vector<std::string> s;
  auto add = [&](const std::string& name, const std::string& v) { s.push_back(name + "=" + v); };
  add("gold", std::to_string(P::Gold()));
  add("diamond", std::to_string(P::Diamond()));
  add("tutorial", std::to_string(static_cast<int>(P::TutorialState())));
  add("bestWave", std::to_string(P::BestWave()));
  add("spins", std::to_string(P::DailySpinTime()));
  add("rewardDay", std::to_string(P::RewardDay()));
  add("blood", std::to_string(P::Blood()));
  add("background", std::to_string(static_cast<int>(P::background())));
  add("boostTime", std::to_string(P::TrainingBoostTime()));
  add("boostStack", std::to_string(P::TrainingBoostStack()));
  add("plays", std::to_string(P::PlayCountSinceLastRateUs()));
  add("rated", std::to_string(P::HasRated()));
  add("starter", std::to_string(P::HasStarterPack()));
  add("best", std::to_string(P::HasBestOffer()));
  add("settings", P::GetSettingOption());
  add("ads", std::to_string(P::AdPacingCanShowAd()) + std::to_string(P::CanShowAd()) + "/" +
                 std::to_string(P::AdPacingInterval()) + "/" + std::to_string(P::TimeShowAds()));
  for (int c = 0; c < 3; ++c) {
    add("chapter" + std::to_string(c), std::to_string(P::HasChapter(c)));
    add("levels" + std::to_string(c), P::ChapterLevels(c));
    std::string stars;
    // A chapter has 71 star positions, levels 0 to 70, while its level flags are 81.
    for (int l = 0; l < 71; ++l) stars += std::to_string(P::GetLevelStar(c, l));
    add("stars" + std::to_string(c), stars);
  }
  for (LoadingItem k : {LoadingItem::Weapon, LoadingItem::Skin, LoadingItem::PowerUp, LoadingItem::Currency}) {
    std::string has, ads;
    // Covers all 32 ad counters. The ownership string has 26 characters when first written, and
    // ids past its end read as not owned.
    for (int id = 0; id < 32; ++id) {
      has += P::HasShopItem(k, id) ? '1' : '0';
      ads += std::to_string(P::GetShopItemAdsProcess(k, id)) + ",";
    }
    add(std::string(LoadingItemName(k)) + "has", has);
    add(std::string(LoadingItemName(k)) + "ads", ads);
    add(std::string(LoadingItemName(k)) + "used", std::to_string(P::GetUsedItem(k)));
  }
  for (PowerUp p : {PowerUp::Shield, PowerUp::Heal, PowerUp::PowerBuff, PowerUp::RandomWeapon})
    add(P::PowerUpKey(p), std::to_string(P::GetPowerUpAmount(p)));
  for (int i = 0; i < 8; ++i) {
    // GetSpinInfo answers through its two reference arguments; the start values just keep them
    // defined.
    int id = 0;
    PrizeType t{};
    P::GetSpinInfo(i, id, t);
    add("spin" + std::to_string(i), std::to_string(static_cast<int>(t)) + ":" + std::to_string(id));
  }
  add("daily", Stamp(P::GetSavedDaily(DailyChecker::DailyReward)));
  add("spinTime", Stamp(P::GetSavedDaily(DailyChecker::Spin)));
  return s;
}

TEST_F(Profile, FreshStoreReadsTheDefaults) {
  struct Case {
    const char* what;
    // A function and not a result, so that no value is read before the log capture below has
    // begun.
    std::function<bool()> holds;
  };
  const std::vector<Case> cases = {
      {"0 gold, 0 diamonds", [] { return P::Gold() == 0 && P::Diamond() == 0; }},
      {"3 of each power-up",
       [] {
         for (PowerUp p : {PowerUp::Shield, PowerUp::Heal, PowerUp::PowerBuff, PowerUp::RandomWeapon})
           if (P::GetPowerUpAmount(p) != 3) return false;
         return true;
       }},
      {"chapter 0 only", [] { return P::HasChapter(0) && !P::HasChapter(1) && !P::HasChapter(13); }},
      {"level 0 of every chapter", [] { return P::HasLevel(0, 0) && P::HasLevel(2, 0) && !P::HasLevel(0, 1); }},
      {"81 level flags", [] { return P::ChapterLevels(1) == std::string("1").append(80, '0'); }},
      {"no stars", [] { return P::GetChapterTotalStar(0) == 0 && P::GetLevelStar(1, 70) == 0; }},
      {"item 0 of each kind owned",
       [] {
         // Weapon 30 lies past the 26 characters of a newly written string, so this also asks
         // beyond the end.
         return P::HasShopItem(LoadingItem::Weapon, 0) && P::HasShopItem(LoadingItem::Skin, 0) &&
                !P::HasShopItem(LoadingItem::Skin, 1) && !P::HasShopItem(LoadingItem::Weapon, 30);
       }},
      {"weapon 0 and skin 0 equipped",
       [] { return P::GetUsedItem(LoadingItem::Weapon) == 0 && P::GetUsedItem(LoadingItem::Skin) == 0; }},
      {"settings 1101, joystick right",
       [] {
         // The argument turns the answer round: for the same stored digit, true gives the stick's
         // own side and false the opposite one.
         return P::GetSettingOption() == "1101" && P::GetJoystickCounterside(true) == HorizontalDirection::Right &&
                P::GetJoystickCounterside(false) == HorizontalDirection::Left;
       }},
      {"tutorial WarmUp, best wave 1, reward day 1, 5 spins",
       [] {
         return P::TutorialState() == TutorialState::WarmUp && P::BestWave() == 1 && P::RewardDay() == 1 &&
                P::DailySpinTime() == 5;
       }},
      {"stamps at 2017:12:20:0:0:0",
       [] {
         return Stamp(P::GetSavedDaily(DailyChecker::DailyReward)) == "2017:12:20:0:0:0" &&
                Stamp(P::GetSavedDaily(DailyChecker::Spin)) == "2017:12:20:0:0:0";
       }},
      {"wheel slot i is type i, item 1",
       [] {
         int id = 0;
         PrizeType t{};
         P::GetSpinInfo(7, id, t);
         return static_cast<int>(t) == 7 && id == 1;
       }},
      {"no ads watched", [] { return P::GetShopItemAdsProcess(LoadingItem::Skin, 31) == 0; }},
      {"blood 1, boost 0, not rated, both offers for sale, City",
       [] {
         // The two offers read true on an empty store: the flag means the pack can still be
         // bought, not that the player has it.
         return P::Blood() == 1 && P::TrainingBoostTime() == 0 && P::TrainingBoostStack() == 0 && !P::HasRated() &&
                P::HasStarterPack() && P::HasBestOffer() && P::background() == Background::City &&
                P::PlayCountSinceLastRateUs() == 0;
       }},
      {"ads on every 45 s",
       [] {
         return P::AdPacingCanShowAd() == 1 && P::CanShowAd() == 1 && P::AdPacingInterval() == 45 &&
                P::TimeShowAds() == 45;
       }},
  };
  engine::LogCapture log;
  for (const Case& c : cases) EXPECT_TRUE(c.holds()) << c.what;
  // The message is built only when the check fails, and then there is at least one line, so
  // front() is not called on an empty list.
  EXPECT_TRUE(log.Lines().empty()) << "defaults are not damage: " << log.Lines().front();
}

TEST_F(Profile, StoredFormsMatchTheSavedGameFormat) {
  P::SetShopItem(LoadingItem::Skin, 3, false, true);
  // The position is the item's id: item 0 is owned from the start and item 3 is added, then zeros
  // fill up to 4 + 22 = 26.
  EXPECT_EQ(Prefs::GetString("Skinhas"), "1001" + std::string(22, '0')) << "26 characters when first written";
  P::SetLevelStar(1, 4, 2);
  // Level 4 is the fifth character, and 5 + 66 makes the 71 positions of a chapter.
  EXPECT_EQ(Prefs::GetString("Chapter-star-1"), "00002" + std::string(66, '0'));
  int process = 0;
  bool done = false;
  // Adds one of the 3 ads needed for weapon 2 and answers through the last two arguments. The
  // counters are joined by dashes because one can need more than a single digit.
  P::AddShopItemAdsProcess(LoadingItem::Weapon, 2, 3, process, done);
  std::string ads = "0-0-1";
  for (int i = 3; i < 32; ++i) ads += "-0";
  EXPECT_EQ(Prefs::GetString("Weapon-ADs-has"), ads);
  P::SaveDaily(DailyChecker::DailyReward, engine::DateTime::FromLocal(2024, 3, 7, 9, 5, 0));
  EXPECT_EQ(Prefs::GetString("DailyReward-SavedTime"), "2024:3:7:9:5:0");
  P::SetSpinInfo(2, 9, PrizeType::Weapon);
  // The type comes first and the item second, the other way round from the arguments; Weapon is
  // type 4.
  EXPECT_EQ(Prefs::GetString("Spin#2"), "4:9");
  P::SetSettingOption(SettingOption::Vibration, true);
  // Vibration is the third digit, so 1101 becomes 1111.
  EXPECT_EQ(Prefs::GetString("SettingOption"), "1111");
  P::ChangePowerUpAmount(PowerUp::PowerBuff, 2);
  EXPECT_EQ(Prefs::GetInt("PowerBuff"), 5);
  P::SetTrainingBoostTime(30);
  // The spelling of the key is part of the saved format: under another one, values already stored
  // would no longer be found.
  EXPECT_EQ(Prefs::GetInt("TraniningBoostTime"), 30);
  P::SetHasRated(true);
  // Flags such as this one are stored as text, not as a number.
  EXPECT_EQ(Prefs::GetString("HasRated"), "true");
  P::SetBestWave(12);
  EXPECT_EQ(Prefs::GetInt("Best Wave"), 12);
  P::SetUsedItem(LoadingItem::Weapon, 7);
  EXPECT_EQ(Prefs::GetInt("Weaponused"), 7);
}

TEST_F(Profile, ReopeningTheStoreGivesTheSameProfile) {
  std::string pattern = (std::filesystem::temp_directory_path() / "brawlix-profile-XXXXXX").string();
  // mkdtemp writes the real name over the six X in place, so it needs the string's own buffer, and
  // pattern names the new directory from here on.
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  std::string path = pattern + "/profile.db";
  ASSERT_TRUE(Prefs::Open(path));
  // The values that follow differ from the defaults, so one that got lost on the way to the file
  // would show in the comparison.
  P::SetGold(1234);
  P::SetDiamond(56);
  P::SetChapter(1);
  // With false the next level is really unlocked and stored; with true the call would just ask.
  P::GetNextLevel(1, 0, false);
  P::SetLevelStar(1, 0, 3);
  P::SetShopItem(LoadingItem::Weapon, 5, false, true);
  P::SetUsedItem(LoadingItem::Weapon, 5);
  int process = 0;
  bool done = false;
  P::AddShopItemAdsProcess(LoadingItem::Skin, 4, 3, process, done);
  // Leaves 1 of the 3 heals a profile starts with.
  P::ChangePowerUpAmount(PowerUp::Heal, -2);
  P::SaveDaily(DailyChecker::Spin, engine::DateTime::FromLocal(2026, 12, 25, 7, 30, 5));
  P::SetSpinInfo(3, 6, PrizeType::Skin);
  P::SetSettingOption(SettingOption::Music, false);
  P::SetTutorialState(TutorialState::BuyWeapon);
  P::SetRewardDay(4);
  // A fraction, so that storing it as a whole number would be noticed.
  P::SetTrainingBoostStack(2.5f);
  P::SetHasStarterPack(false);
  P::SetBackground(Background::Forest);
  std::vector<std::string> before = Snapshot();
  // Closing and opening again makes the second snapshot come from the file.
  Prefs::Close();
  ASSERT_TRUE(Prefs::Open(path));
  EXPECT_EQ(Snapshot(), before);
  Prefs::Close();
  std::filesystem::remove_all(pattern);
}

// Damaged stored values: no crash, the default at the bad positions, one log line however often
// the value is read.
TEST_F(Profile, DamagedValuesReadAsTheDefaultAndLogOnce) {
  // A case first plants the damaged value and then reads it through the profile.
  struct Case {
    const char* what;
    std::function<void()> store;
    std::function<bool()> reads;
  };
  const std::vector<Case> cases = {
      {"star string 3x1", [] { Prefs::SetString("Chapter-star-0", "3x1"); },
       [] {
         // The bad character costs its own position only: 3, 0 and 1 give 4 stars, and levels past
         // the end of the short string have none.
         return P::GetLevelStar(0, 0) == 3 && P::GetLevelStar(0, 1) == 0 && P::GetLevelStar(0, 2) == 1 &&
                P::GetLevelStar(0, 3) == 0 && P::GetChapterTotalStar(0) == 4;
       }},
      {"star digit above 3", [] { Prefs::SetString("Chapter-star-1", "9" + std::string(70, '2')); },
       [] { return P::GetLevelStar(1, 0) == 0 && P::GetChapterTotalStar(1) == 140; }},
      {"spin slot abc", [] { Prefs::SetString("Spin#2", "abc"); },
       [] {
         int id = 0;
         PrizeType t{};
         P::GetSpinInfo(2, id, t);
         return static_cast<int>(t) == 2 && id == 1;
       }},
      {"spin slot 3:x:7", [] { Prefs::SetString("Spin#5", "3:x:7"); },
       [] {
         // The fields are judged one by one: the type 3 is kept, while the unreadable item becomes
         // 1. The slot "abc" above has no usable field and falls back to its own number, 2.
         int id = 0;
         PrizeType t{};
         P::GetSpinInfo(5, id, t);
         return static_cast<int>(t) == 3 && id == 1;
       }},
      {"stamp 2024:13:40", [] { Prefs::SetString("DailyReward-SavedTime", "2024:13:40"); },
       [] { return Stamp(P::GetSavedDaily(DailyChecker::DailyReward)) == "2017:12:20:0:0:0"; }},
      {"stamp with a huge field", [] { Prefs::SetString("Spin-SavedTime", "2024:3:7:9:5:99999999999"); },
       [] { return Stamp(P::GetSavedDaily(DailyChecker::Spin)) == "2017:12:20:0:0:0"; }},
      {"reward day 0", [] { Prefs::SetInt("RewardDay", 0); }, [] { return P::RewardDay() == 1; }},
      {"reward day 100", [] { Prefs::SetInt("RewardDay", 100); }, [] { return P::RewardDay() == 1; }},
      {"negative gold", [] { Prefs::SetInt("Gold", -40); }, [] { return P::Gold() == 0; }},
      {"tutorial state 9", [] { Prefs::SetInt("Tutorial", 9); },
       [] { return P::TutorialState() == TutorialState::WarmUp; }},
      {"settings 0x", [] { Prefs::SetString("SettingOption", "0x"); }, [] { return P::GetSettingOption() == "0101"; }},
      {"ownership 1z1", [] { Prefs::SetString("Weaponhas", "1z1"); },
       [] {
         return P::HasShopItem(LoadingItem::Weapon, 0) && !P::HasShopItem(LoadingItem::Weapon, 1) &&
                P::HasShopItem(LoadingItem::Weapon, 2);
       }},
      {"ad progress 2-q", [] { Prefs::SetString("Skin-ADs-has", "2-q"); },
       [] {
         // A counter that cannot be read and one that is missing from the short string both count
         // as 0.
         return P::GetShopItemAdsProcess(LoadingItem::Skin, 0) == 2 &&
                P::GetShopItemAdsProcess(LoadingItem::Skin, 1) == 0 &&
                P::GetShopItemAdsProcess(LoadingItem::Skin, 31) == 0;
       }},
      {"short level flags", [] { Prefs::SetString("Chapter-2-levelhas", "11"); },
       [] { return P::HasLevel(2, 1) && !P::HasLevel(2, 2) && P::GetNextLevel(2, 40, true); }},
  };
  for (const Case& c : cases) {
    Prefs::UseMemory();
    c.store();
    // The capture starts after the value is planted, so the count below holds what reading logs
    // and nothing from the write.
    engine::LogCapture log;
    EXPECT_TRUE(c.reads()) << c.what;
    // Reading again must give the same default without a second line in the log, or a value read
    // every frame would flood it.
    EXPECT_TRUE(c.reads()) << c.what << ", read again";
    EXPECT_EQ(log.Count("Profile: '"), 1) << c.what;
  }
}

TEST_F(Profile, WritesPastAShortStringPadItFirst) {
  Prefs::SetString("Chapter-star-0", "3");
  P::SetLevelStar(0, 10, 2);
  // The 3 stays at position 0, zeros follow, the 2 lands at position 10, and 13 + 58 makes the
  // full 71.
  EXPECT_EQ(Prefs::GetString("Chapter-star-0"), "3000000000200" + std::string(58, '0'));

  Prefs::SetString("Weaponhas", "1");
  P::SetShopItem(LoadingItem::Weapon, 28, false, true);
  // The ownership string grows just as far as the item needs: id 28 takes 29 characters, more than
  // the usual 26.
  std::string owned(29, '0');
  owned[0] = owned[28] = '1';
  EXPECT_EQ(Prefs::GetString("Weaponhas"), owned);

  Prefs::SetString("Currency-ADs-has", "1-2");
  int process = 0;
  bool done = false;
  P::AddShopItemAdsProcess(LoadingItem::Currency, 5, 9, process, done);
  // One ad of the 9 needed. The counters already stored, 1 and 2, have to survive the padding.
  EXPECT_EQ(process, 1);
  std::string s = Prefs::GetString("Currency-ADs-has");
  EXPECT_EQ(s.substr(0, 12), "1-2-0-0-0-1-");
  // 31 dashes separate 32 counters.
  EXPECT_EQ(std::count(s.begin(), s.end(), '-'), 31);

  engine::LogCapture log;
  // Level 71 is one past the last star position and -1 lies before the first item. Both writes
  // must be refused and logged, not padded for.
  P::SetLevelStar(0, 71, 3);
  P::SetShopItem(LoadingItem::Skin, -1, false, true);
  EXPECT_EQ(log.Count("nothing stored"), 2) << "ids outside the strings are refused";
  // Still 3 + 2 from above, so the refused write changed nothing.
  EXPECT_EQ(P::GetChapterTotalStar(0), 5);
}

TEST_F(Profile, FirstTimeNeverWipesARealProfile) {
  // Asking also stores the answer: the first call sets the flag to 1, and the second one finds it.
  EXPECT_TRUE(P::FirstTime()) << "an empty store";
  EXPECT_FALSE(P::FirstTime());
  EXPECT_EQ(Prefs::GetInt("FirstTime"), 1);

  struct Case {
    const char* what;
    std::function<void()> store;
  };
  // In all these stores something shows that a player was here, so none may be taken for new,
  // whatever form the flag itself has.
  const std::vector<Case> cases = {
      {"no FirstTime key", [] { Prefs::SetInt("Gold", 500); }},
      {"FirstTime stored as 0",
       [] {
         Prefs::SetInt("Gold", 500);
         Prefs::SetInt("FirstTime", 0);
       }},
      {"FirstTime stored as text",
       [] {
         Prefs::SetInt("Gold", 500);
         Prefs::SetString("FirstTime", "1");
       }},
      {"FirstTime as text and nothing else", [] { Prefs::SetString("FirstTime", "yes"); }},
  };
  for (const Case& c : cases) {
    Prefs::UseMemory();
    c.store();
    EXPECT_FALSE(P::FirstTime()) << c.what;
    EXPECT_EQ(Prefs::GetInt("FirstTime"), 1) << c.what << ": repaired";
    // The -1 tells a missing balance from one of 0: gold stays at 500 where it was stored, and
    // none is made up where it was not.
    EXPECT_EQ(Prefs::GetInt("Gold", -1), Prefs::HasKey("Gold") ? 500 : -1) << c.what;
  }
  // The packs' flags are written by scene flow before the check; they do not make a profile.
  Prefs::UseMemory();
  // This key alone must still count as an empty store, or new players would be taken for old ones.
  Prefs::SetString("PowerUphas", "0000");
  EXPECT_TRUE(P::FirstTime());
}

TEST_F(Profile, BalancesAndStocksStayWithinZeroAndTheLargestInt) {
  P::SetGold(INT_MAX - 5);
  // INT_MAX - 5 + 100 does not fit an int, so the balance has to stop at the largest value and not
  // wrap round to a negative one.
  P::Earn(Currency::Gold, 100);
  EXPECT_EQ(P::Gold(), INT_MAX);
  EXPECT_FALSE(P::Spend(Currency::Diamond, 1)) << "no diamonds";
  EXPECT_EQ(P::Diamond(), 0);
  P::SetDiamond(30);
  // One short of the price. A refused purchase takes nothing, so the 30 are still there for the
  // exact price below.
  EXPECT_FALSE(P::Spend(Currency::Diamond, 31));
  EXPECT_FALSE(P::Spend(Currency::Diamond, -5)) << "a negative price is no purchase";
  EXPECT_EQ(P::Diamond(), 30);
  EXPECT_TRUE(P::Spend(Currency::Diamond, 30));
  EXPECT_EQ(P::Diamond(), 0);
  P::SetGold(-10);
  EXPECT_EQ(P::Gold(), 0);
  P::Earn(Currency::Gold, -10);
  EXPECT_EQ(P::Gold(), 0);

  std::vector<int> heard;
  P::OnPowerUpAmountChanged(PowerUp::Heal, [&](int v) { heard.push_back(v); });
  // Written past the profile, so the listener hears nothing of it.
  Prefs::SetInt("Heal", 2);
  // 2 - 5 would be -3; the stock stops at 0, and 0 is what the listener is told.
  P::ChangePowerUpAmount(PowerUp::Heal, -5);
  EXPECT_EQ(P::GetPowerUpAmount(PowerUp::Heal), 0);
  P::ChangePowerUpAmount(PowerUp::Heal, INT_MAX);
  // The stock is full and does not change, yet the listener is called again, which is why INT_MAX
  // stands twice in the list below.
  P::ChangePowerUpAmount(PowerUp::Heal, 3);
  EXPECT_EQ(P::GetPowerUpAmount(PowerUp::Heal), INT_MAX);
  EXPECT_EQ(heard, (std::vector<int>{0, INT_MAX, INT_MAX}));
}

TEST_F(Profile, PowerUpListenersOfDestroyedItemsAreSkipped) {
  auto* item = engine::GameObject::Create("item");
  int calls = 0;
  int other = 0;
  // The object given last owns the listener; once it is destroyed, the listener must not be called
  // any more, as it could reach into something that is gone.
  P::OnPowerUpAmountChanged(
      PowerUp::Shield, [&](int) { ++calls; }, item);
  P::OnPowerUpAmountChanged(PowerUp::Heal, [&](int) { ++other; });
  P::ChangePowerUpAmount(PowerUp::Shield, 1);
  engine::Destroy(item);
  // Runs a frame so that the destruction has been carried out before the next change.
  rt.Frame(0.02);
  P::ChangePowerUpAmount(PowerUp::Shield, 1);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(other, 0) << "each power-up has its own listeners";

  // The listeners live with the service: a scene change (the service gone) leaves none behind.
  engine::Destroy(P::Service()->gameObject());
  rt.Frame(0.02);
  // The amount goes from 3 to 4 with the old service gone: its listener stays silent, but the
  // value is stored.
  P::ChangePowerUpAmount(PowerUp::Heal, 1);
  EXPECT_EQ(other, 0);
  EXPECT_EQ(P::GetPowerUpAmount(PowerUp::Heal), 4) << "the stock is stored all the same";
}

TEST_F(Profile, LevelsStarsAndAdProgress) {
  P::SetLevelStar(0, 4, 3);
  P::SetLevelStar(0, 4, 2);
  EXPECT_EQ(P::GetLevelStar(0, 4), 3) << "the best is kept";
  P::SetLevelStar(0, 70, 3);
  EXPECT_EQ(P::GetChapterTotalStar(0), 6);

  // Levels 0 to 79 are unlocked and level 80, the last character, is not.
  Prefs::SetString("Chapter-0-levelhas", std::string(80, '1') + "0");
  // The last argument true only asks whether there is a next level to unlock; false unlocks it.
  // The answer is false both at the end of the chapter and when the next level is already open.
  EXPECT_TRUE(P::GetNextLevel(0, 79, true));
  EXPECT_FALSE(P::HasLevel(0, 80)) << "trying stores nothing";
  EXPECT_FALSE(P::GetNextLevel(0, 80, false)) << "no level after the last character";
  EXPECT_EQ(Prefs::GetString("Chapter-0-levelhas"), std::string(80, '1') + "0");
  EXPECT_TRUE(P::GetNextLevel(0, 79, false));
  EXPECT_FALSE(P::GetNextLevel(0, 79, false)) << "already unlocked";
  // Despite reading like a query, this unlocks level 9.
  P::GetLevel(1, 9);
  EXPECT_TRUE(P::HasLevel(1, 9));

  // Start values that the first call must overwrite, so an argument left unset would be noticed.
  int process = -1;
  bool done = true;
  // The third of 3 ads completes the item, and the counter goes back to 0 in the same call, so
  // done is the one sign of success.
  for (int expected : {1, 2, 0}) {
    P::AddShopItemAdsProcess(LoadingItem::Skin, 6, 3, process, done);
    EXPECT_EQ(process, expected);
    EXPECT_EQ(done, expected == 0);
  }
  std::string s = Prefs::GetString("Skin-ADs-has");
  EXPECT_EQ(std::count(s.begin(), s.end(), '-'), 31) << "32 elements";

  int fired = 0;
  P::Service()->itemOwnedOutsideWheel += [&] { ++fired; };
  P::SetShopItem(LoadingItem::Skin, 6, true, true);
  P::SetShopItem(LoadingItem::Skin, 7, false, true);
  P::SetShopItem(LoadingItem::PowerUp, 1, true, true);
  EXPECT_EQ(fired, 1) << "only a weapon or skin owned outside the wheel reloads it";
  // False as the last argument takes the item away again.
  P::SetShopItem(LoadingItem::Skin, 6, false, false);
  EXPECT_FALSE(P::HasShopItem(LoadingItem::Skin, 6));
}

// The currency pane of a menu scene, found through the carrier's hidden-panel list.
class ShownBalance : public Profile {
 protected:
  // Builds by hand what a menu scene brings along. The pane has to be in the carrier's list, since
  // that is how the profile finds it.
  void SetUp() override {
    Profile::SetUp();
    auto* refs = engine::GameObject::Create("refs")->AddComponent<TravelerRefs>();
    auto* paneObject = engine::GameObject::Create("pane");
    pane = paneObject->AddComponent<CurrencyPane>();
    refs->hidertonList.emplace_back(paneObject);
    // Slot 0 is gold and slot 1 diamonds, the same order as in Currency; each box holds its own
    // label.
    for (int c = 0; c < 2; ++c) {
      auto* box = engine::GameObject::Create("box", paneObject->transform());
      pane->panes[static_cast<size_t>(c)] = box;
      pane->texts[static_cast<size_t>(c)] =
          engine::GameObject::Create("label", box->transform())->AddComponent<engine::Text>();
    }
  }
  std::string Label(Currency c) { return pane->GetTextPane(c)->text(); }
  // The label after each frame of 5 ms real time, whenever it changed, for 0.3 s.
  std::vector<std::pair<double, std::string>> Watch(Currency c) {
    std::vector<std::pair<double, std::string>> seen;
    std::string last = Label(c);
    for (int f = 1; f <= 60; ++f) {
      rt.Frame(0.005);
      // The assignment inside the call records the new label and also makes it the one to compare
      // with in the next frame.
      if (Label(c) != last) seen.emplace_back(f * 0.005, last = Label(c));
    }
    return seen;
  }
  CurrencyPane* pane = nullptr;
};

TEST_F(ShownBalance, CountsInTenStepsOfTwentyMilliseconds) {
  // Sets the starting balance past the profile, so that no counting is under way when the real
  // change comes.
  Prefs::SetInt("Gold", 100);
  rt.Frame(0.005);
  P::SetGold(135);
  EXPECT_EQ(Prefs::GetInt("Gold"), 135) << "stored at once";
  auto seen = Watch(Currency::Gold);
  std::vector<std::string> values;
  for (auto& [t, v] : seen) values.push_back(v);
  // The difference of 35 in ten steps is 3 each in whole numbers. Nine steps reach 127, and the
  // tenth goes straight to 135, so what the division drops is made up at the end.
  EXPECT_EQ(values, (std::vector<std::string>{"103", "106", "109", "112", "115", "118", "121", "124", "127", "135"}));
  ASSERT_EQ(seen.size(), 10u);
  // Frames come every 5 ms, so a step can show up to a frame late; the limits allow a little over
  // one frame here and two at the end.
  EXPECT_NEAR(seen.front().first, 0.02, 0.006) << "the first change one step after the start";
  EXPECT_NEAR(seen.back().first, 0.2, 0.011);
}

TEST_F(ShownBalance, SmallChangesCountByOneAndHiddenPanesJump) {
  Prefs::SetInt("Diamond", 20);
  rt.Frame(0.005);
  P::SetDiamond(16);
  std::vector<std::string> values;
  for (auto& [t, v] : Watch(Currency::Diamond)) values.push_back(v);
  // A tenth of 4 is 0 in whole numbers and would never arrive, so the count goes by 1 and ends
  // after four steps.
  EXPECT_EQ(values, (std::vector<std::string>{"19", "18", "17", "16"}));

  P::SetDiamond(16);
  EXPECT_TRUE(Watch(Currency::Diamond).empty()) << "no change, no counting";

  // Hides the gold box. No frame runs before the label is read, so the new balance must be there
  // as soon as SetGold returns.
  pane->panes[0]->SetActive(false);
  P::SetGold(250);
  EXPECT_EQ(Label(Currency::Gold), "250") << "a hidden pane is set at once";
}

}  // namespace
