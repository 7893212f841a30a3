// The win screen and its card draw, and the power-up bar, in the shipped "Ingame" scene with the
// local ad service answering from a script.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include "IngameFixture.h"

#include <array>
#include <memory>
#include <set>

#include "content/Ingame.h"
#include "content/JsonExtension.h"
#include "content/MenuScene.h"
#include "content/RunSettings.h"
#include "content/ShopCatalog.h"
#include "content/WinScreen.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/MemoryPrefsBackend.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "fighters/EnemyAI.h"
#include "fighters/EnemyManager.h"
#include "fighters/Player.h"
#include "match/CardItem.h"
#include "match/CardOpenEvent.h"
#include "match/Counting.h"
#include "match/IngameController.h"
#include "match/LevelController.h"
#include "match/MissionController.h"
#include "match/PowerUpEvent.h"
#include "match/PowerUpItem.h"
#include "match/WinGameInfoLoad.h"
#include "menus/HiddenStuffs.h"
#include "menus/UIScreen.h"
#include "menus/UIScreenManager.h"
#include "profile/PlayerPersistentData.h"
#include "profile/ShopGridItemEvent.h"
#include "services/ServiceHost.h"
#include "services/ServiceQueue.h"
#include "services/ServiceScript.h"
#include "services/Services.h"

using brawlix::CardItem;
using brawlix::CardOpenEvent;
using brawlix::LevelController;
using brawlix::PlayerPersistentData;
using brawlix::PowerUp;

namespace {

// Fixture for tests that win or fight a level and then read the screen. Play fills cards and win
// with raw pointers into the loaded scene, so they hold only until the next scene load, and every
// helper that uses cards needs Play or WinWithOdds first.
class WinCards : public IngameLevel {
 protected:
  // The services are shared by the whole process. Without the reset, a script installed by Ads
  // would go on answering in the next test.
  void TearDown() override {
    IngameLevel::TearDown();
    brawlix::Services::Reset();
  }
  // Local ads answering every rewarded show as the script says; loaded before the scene.
  void Ads(brawlix::ServiceReply show) {
    brawlix::ServiceScript script;
    script.Set("ads.show_rewarded", show, 0.1);
    // A fresh services object, so its ad wrapper takes the new script.
    engine::Destroy(brawlix::ServiceHost::Ensure());
    // The frame lets the destroy take effect. Without it, the Ensure below could hand back the old
    // host, whose ad wrapper still belongs to the old services.
    rt.Frame();
    brawlix::ServiceQueue::Clear();
    brawlix::Services::UseLocal(script);
    brawlix::ServiceHost::Ensure();
    // Gives the new host time to start up before a level is loaded and an ad is asked for.
    rt.RunSeconds(2);
  }
  // A level of the first chapter with these waves (none: won as soon as it starts).
  void Play(std::vector<brawlix::EnemyWave> waves) {
    // The waves are set before the load, because the scene takes its level when it starts.
    UseLevel(std::move(waves));
    LoadIngame();
    cards = level ? level->cardOpenEvent.Get() : nullptr;
    win = level ? level->winGameLoad.Get() : nullptr;
    // Both cards and win are null when no level was found, so this check comes before anything
    // reads through them.
    ASSERT_TRUE(level && cards && win);
  }
  // Wins an empty level with the card weights forced, and waits for the screen.
  void WinWithOdds(std::array<int32_t, 16> odds) {
    // Play has already built the running sums from the shipped weights. The new weights therefore
    // go in afterwards, and OddChancesLoad(false) rebuilds the sums from oddChances, the first-win
    // table, even when the level is a replay.
    Play({});
    cards->oddChances = odds;
    cards->OddChancesLoad(false);
    // The win screen comes up some time after the win itself, so the wait has to outlast that
    // delay.
    rt.RunSeconds(2.6);
    ASSERT_TRUE(Shown());
  }
  // Leaves every other weight at zero. Only(2) gives the running sums 0, 0, 100, 100 and so on, so
  // any roll from 0 to 99 first falls below a sum at prize 2.
  static std::array<int32_t, 16> Only(int prize, int weight = 100) {
    std::array<int32_t, 16> a{};
    a[static_cast<size_t>(prize)] = weight;
    return a;
  }
  using IngameLevel::Shown;
  // Declaring Shown here hides the base class's version that takes a screen name. The using line
  // above brings that one back, and this one calls it for the win screen.
  bool Shown() const { return Shown(brawlix::IngameScreenName::EndgameWin); }
  CardItem* Card(int i) const { return cards->cardList[static_cast<size_t>(i)].Get(); }
  // Hands the object straight to the click handler, with no pointer position or hit test. The
  // handler works out from the object alone which card or button was meant.
  void Tap(engine::GameObject* o) { cards->ClickAction(nullptr, o); }
  static int Stock() {
    int n = 0;
    for (int i = 0; i < 4; ++i) n += PlayerPersistentData::GetPowerUpAmount(static_cast<PowerUp>(i));
    return n;
  }
  // The group's list holds what can still be unlocked, so it gets one shorter when an item of that
  // rarity becomes owned.
  static size_t Unowned(int group) { return brawlix::ShopGridItemEvent::GetGroupInfo(group).list.size(); }

  CardOpenEvent* cards = nullptr;
  brawlix::WinGameInfoLoad* win = nullptr;
};

// Forces each of the sixteen prizes in turn, taps the middle card and compares the change in the
// profile with the table's row. Row 3, for example, expects 2 more gems, no gold, no items and the
// text "+2".
TEST_F(WinCards, ForcedRollsPayTheTablesPrizesAndNoTwoCardsShowTheSame) {
  struct Grant {
    int gold, gems;
    PowerUp powerUp;
    int items;
    int group;  // a skin or weapon of this rarity becomes owned
    const char* text;
  };
  const Grant table[16] = {{50, 0, PowerUp::Heal, 0, 0, "+50"},       {100, 0, PowerUp::Heal, 0, 0, "+100"},
                           {150, 0, PowerUp::Heal, 0, 0, "+150"},     {0, 2, PowerUp::Heal, 0, 0, "+2"},
                           {0, 4, PowerUp::Heal, 0, 0, "+4"},         {0, 0, PowerUp::Heal, 1, 0, "x1"},
                           {0, 0, PowerUp::Heal, 2, 0, "x2"},         {0, 0, PowerUp::Shield, 1, 0, "x1"},
                           {0, 0, PowerUp::Shield, 2, 0, "x2"},       {0, 0, PowerUp::RandomWeapon, 1, 0, "x1"},
                           {0, 0, PowerUp::RandomWeapon, 2, 0, "x2"}, {0, 0, PowerUp::PowerBuff, 1, 0, "x1"},
                           {0, 0, PowerUp::PowerBuff, 2, 0, "x2"},    {0, 0, PowerUp::Heal, 0, 1, "Unlock"},
                           {0, 0, PowerUp::Heal, 0, 2, "Unlock"},     {0, 0, PowerUp::Heal, 0, 3, "Unlock"}};
  for (int prize = 0; prize < 16; ++prize) {
    // Each round starts from a new store, so gold, unlocked items and the level's earlier win do
    // not carry over from the round before.
    engine::Prefs::UseMemory();
    WinWithOdds(Only(prize));
    const Grant& g = table[prize];
    // The balances are read after the win and before the tap. The level's own reward is already in
    // them, so the differences below hold only what the card paid.
    const int gold = PlayerPersistentData::Gold(), gems = PlayerPersistentData::Diamond();
    const int items = PlayerPersistentData::GetPowerUpAmount(g.powerUp);
    const size_t unowned = g.group ? Unowned(g.group) : 0;
    // No frame runs between the tap and the checks that follow, so the prize has to be in the
    // profile when the click handler returns, not at the end of the card's animation.
    Tap(Card(1)->selfImg->gameObject());
    EXPECT_EQ(cards->PickedPrize(), prize);
    EXPECT_EQ(PlayerPersistentData::Gold() - gold, g.gold) << prize << ": paid at the draw";
    EXPECT_EQ(PlayerPersistentData::Diamond() - gems, g.gems) << prize;
    EXPECT_EQ(PlayerPersistentData::GetPowerUpAmount(g.powerUp) - items, g.items) << prize;
    if (g.group) {
      EXPECT_EQ(unowned - Unowned(g.group), 1u) << prize << ": one item of the rarity is owned now";
      EXPECT_TRUE(PlayerPersistentData::HasShopItem(cards->PickedInfo().equipableInfo->type,
                                                    cards->PickedInfo().equipableInfo->id));
    }
    EXPECT_EQ(Card(1)->textAmount->text(), g.text) << prize;
    // The two cards that were not picked turn over a little later, so they are read only after
    // this wait.
    rt.RunSeconds(0.6);
    ASSERT_TRUE(Card(0)->IsShowingPrize() && Card(2)->IsShowingPrize()) << prize;
    EXPECT_FALSE(Card(0)->IsPicked());
    // Compares the pairs 0-1, 0-2 and 1-2. The forced weights allow a single prize, so the
    // unpicked cards must get their faces in some way that avoids the picked one and each other.
    for (int a = 0; a < 3; ++a)
      for (int b = a + 1; b < 3; ++b) EXPECT_FALSE(Card(a)->info.SameAs(Card(b)->info)) << prize;
    EXPECT_EQ(PlayerPersistentData::Gold() - gold, g.gold) << prize << ": the other cards pay nothing";
  }
}

// A first win draws from the first-win weights and a replay of the same level from the replay
// weights; both shipped tables add up to 100, so a draw of 0 to 99 always lands on a prize.
TEST_F(WinCards, AReplayDrawsFromTheReplayWeightsAndTheShippedTablesEachAddUpToAHundred) {
  // Each entry adds one prize's weight to the sum before it. 14, 25, 33 means weights of 14, 11
  // and 8, so prize 1 takes the eleven rolls from 14 to 24.
  const std::vector<int32_t> firstWin = {14, 25, 33, 40, 44, 52, 56, 64, 68, 75, 78, 85, 88, 94, 98, 100};
  // Here the first prize weighs 22 instead of 14, and the last one 1 instead of 2, the step from
  // 99 to 100.
  const std::vector<int32_t> replay = {22, 36, 44, 49, 51, 60, 63, 72, 75, 82, 84, 91, 93, 97, 99, 100};
  Play({});
  ASSERT_TRUE(level->Result().won);
  EXPECT_FALSE(level->Result().replay);
  EXPECT_EQ(cards->oddChanceSteps, firstWin) << "the running sums of the first-win weights";
  // The store is not replaced between the two plays. The first win stays in the profile, and that
  // is what makes this one a replay.
  Play({});
  ASSERT_TRUE(level->Result().won);
  EXPECT_TRUE(level->Result().replay);
  EXPECT_EQ(cards->oddChanceSteps, replay) << "the running sums of the replay weights";
  EXPECT_GT(cards->oddChances[0], 0);
  EXPECT_GT(cards->reducedOddChances[0], cards->oddChances[0]) << "a replay pays the small gold more often";
}

// With nothing left to unlock in a rarity, the prize turns into currency: 100 gold for rarity 1,
// 200 gold for rarity 2 and 5 gems for rarity 3.
TEST_F(WinCards, ARarityAllOwnedPaysTheWheelsCurrencyInstead) {
  struct Case {
    int prize, group, gold, gems;
  };
  for (Case c : {Case{13, 1, 100, 0}, Case{14, 2, 200, 0}, Case{15, 3, 0, 5}}) {
    engine::Prefs::UseMemory();
    WinWithOdds(Only(c.prize));
    // The items become owned while the win screen is already up. The switch to currency must
    // therefore be decided when the card is opened, not when the weights are loaded.
    for (auto& item : brawlix::ShopGridItemEvent::GetGroupInfo(c.group).list)
      PlayerPersistentData::SetShopItem(item->type, item->id, true, true);
    const int gold = PlayerPersistentData::Gold(), gems = PlayerPersistentData::Diamond();
    Tap(Card(0)->selfImg->gameObject());
    EXPECT_EQ(PlayerPersistentData::Gold() - gold, c.gold) << c.prize;
    EXPECT_EQ(PlayerPersistentData::Diamond() - gems, c.gems) << c.prize;
  }
}

// The only weight is 7, so the running sums end at 7. A roll from 0 to 99 would pass the last sum
// in 93 cases out of 100, and the draw must still come out at prize 4 and pay its 4 gems.
TEST_F(WinCards, WeightsThatMissAHundredStillAlwaysPay) {
  WinWithOdds(Only(4, 7));
  const int gems = PlayerPersistentData::Diamond();
  Tap(Card(2)->selfImg->gameObject());
  EXPECT_EQ(cards->PickedPrize(), 4);
  EXPECT_EQ(PlayerPersistentData::Diamond() - gems, 4);
}

// Tries to open cards in four ways within one frame: the same card twice, the button of another
// card, and the end of the countdown. Only the first may count, so the gold rises by 150 and not
// by a multiple of it.
TEST_F(WinCards, OneCardOpensWhateverTapsAndTheCountdownDo) {
  WinWithOdds(Only(2));
  const int gold = PlayerPersistentData::Gold();
  Tap(Card(0)->selfImg->gameObject());
  Tap(Card(0)->selfImg->gameObject());
  // This goes through the card's button, where the taps above use its image, so both ways into
  // opening a card meet the same guard.
  Tap(Card(2)->openBtn->gameObject());
  // Opening a card may already have cleared the callback, so it is called only if one is still
  // set.
  if (cards->timeLeft->endCallback) cards->timeLeft->endCallback();  // the countdown ends in the same frame
  // Runs long enough for a second opening or payment that was merely delayed to show up in the
  // checks.
  rt.RunSeconds(8);
  EXPECT_EQ(PlayerPersistentData::Gold() - gold, 150) << "one prize";
  EXPECT_TRUE(Card(0)->IsPicked());
  EXPECT_FALSE(Card(2)->IsPicked());
}

TEST_F(WinCards, TheCountdownOpensACardForAPlayerWhoPicksNone) {
  WinWithOdds(Only(1));
  const int gold = PlayerPersistentData::Gold();
  EXPECT_FALSE(cards->btnArea->activeSelf()) << "no way on before a card is opened";
  // One second more than the countdown leaves room for its end to open a card and bring up the
  // buttons.
  rt.RunSeconds(content::kCardSeconds + 1);
  EXPECT_EQ(PlayerPersistentData::Gold() - gold, 100);
  int picked = 0;
  // IsPicked adds 1 or 0. Which card the countdown opens is left free; the rule is that exactly
  // one counts as picked.
  for (int i = 0; i < 3; ++i) picked += Card(i)->IsPicked();
  EXPECT_EQ(picked, 1);
  EXPECT_TRUE(cards->btnArea->activeSelf());
  EXPECT_FALSE(cards->timeLeft->gameObject()->activeSelf());
}

// Prize 2 is worth 150 gold, so the pick and one doubling make 300. The script reports the reward
// twice and the button is tapped twice, and neither may bring the total to 450 or more.
TEST_F(WinCards, DoublingPaysThePickOnceMoreOnceWhateverTheAdSends) {
  Ads(brawlix::ServiceReply::Twice);
  WinWithOdds(Only(2));
  const int gold = PlayerPersistentData::Gold();
  Tap(Card(1)->selfImg->gameObject());
  // The clickable object is the first child of the card's X2Button entry, so the test digs down to
  // that child instead of passing the entry itself.
  engine::GameObject* x2 = Card(1)
                               ->hider->list[static_cast<size_t>(CardItem::HiddenIndex::X2Button)]
                               ->transform()
                               ->GetChild(0)
                               ->gameObject();
  ASSERT_TRUE(x2->activeInHierarchy()) << "a picked currency offers its x2";
  Tap(x2);
  rt.RunSeconds(3);
  // This tap comes after the first ad has paid, so it tests the doubled state itself and not just
  // a guard against two taps during one ad.
  Tap(x2);
  rt.RunSeconds(3);
  EXPECT_EQ(PlayerPersistentData::Gold() - gold, 300);
  EXPECT_EQ(Card(1)->textAmount->text(), "+300");
  EXPECT_TRUE(cards->IsDoubled());
}

TEST_F(WinCards, TicksPopOneByOneThenTheVictoryOfTheStarCountAndTheBonusPaysOnce) {
  Ads(brawlix::ServiceReply::Twice);
  WinWithOdds(Only(0));
  Tap(Card(0)->selfImg->gameObject());  // the card's own gold out of the way
  // With the upper check further down, this keeps the star count between 1 and 3, so the index s
  // stays inside the three-entry arrays.
  ASSERT_GE(level->Result().star, 1);
  const int stars = level->Result().star;
  rt.RunSeconds(3);
  EXPECT_EQ(win->VictoryAnimation(), fmt::format("win {} star", stars));
  // The ticks fill from the left: with two stars, entries 0 and 1 are on and entry 2 is off.
  for (int j = 0; j < 3; ++j) EXPECT_EQ(win->missionList[static_cast<size_t>(j)]->activeSelf(), j < stars) << j;
  // The first level's first win: 100 gold for one star, 125 for two, 150 for three; doubled once.
  ASSERT_LE(stars, 3);
  const size_t s = static_cast<size_t>(stars - 1);
  EXPECT_EQ(win->textReward->text(), (std::array{"+100", "+125", "+150"}[s]));
  // The win's own gold is already in the profile here, so the difference measured later is the
  // bonus alone. With two stars that is 125, while the text shows the total of 250.
  const int gold = PlayerPersistentData::Gold();
  win->AdsBonusReward();
  rt.RunSeconds(3);
  win->AdsBonusReward();
  rt.RunSeconds(3);
  EXPECT_EQ(PlayerPersistentData::Gold() - gold, (std::array{100, 125, 150}[s]));
  EXPECT_EQ(win->textReward->text(), (std::array{"+200", "+250", "+300"}[s]));
}

// An ad watched to the end, but the player went home before it answered: the win's bonus, or
// the card's x2, is still paid, once.
TEST_F(WinCards, AnAdRewardThatAnswersAfterThePlayerWentHomeIsStillPaidOnce) {
  // One setup serves both rounds. The services outlive the scene changes, which is also what lets
  // an answer arrive after the level is gone.
  Ads(brawlix::ServiceReply::Late);
  for (bool doubleTheCard : {false, true}) {
    SCOPED_TRACE(doubleTheCard ? "card x2" : "win bonus");
    WinWithOdds(Only(0));
    Tap(Card(0)->selfImg->gameObject());
    rt.RunSeconds(3);
    // Taken now because the cards and the level go away with the scene. The second round replays
    // the level in the same profile, so the amount is read from the result instead of being a
    // fixed number.
    const int expected = doubleTheCard ? cards->PickedInfo().amount : level->Result().gold;
    ASSERT_GT(expected, 0);
    const int gold = PlayerPersistentData::Gold();
    if (doubleTheCard)
      cards->AskForDouble(Card(0));
    else
      win->AdsBonusReward();
    // Leaves while the ad is still unanswered. From here on cards, win and level belong to an
    // unloaded scene, so the test reads only the profile.
    engine::SceneManager::LoadScene("Menu");
    rt.RunSeconds(8);
    EXPECT_EQ(PlayerPersistentData::Gold() - gold, expected);
  }
}

// A store that keeps single changes but refuses every batch, as a full disk would refuse the
// win's commit.
class BatchRefusingPrefs : public engine::PrefsBackend {
 public:
  const engine::PrefValue* Find(std::string_view key) const override { return kept_.Find(key); }
  // Single changes are kept and can be read back, so the game runs as usual until it commits a
  // batch.
  bool Set(std::string_view key, engine::PrefValue value) override { return kept_.Set(key, std::move(value)); }
  bool Delete(std::string_view key) override { return kept_.Delete(key); }
  bool DeleteAll() override { return kept_.DeleteAll(); }
  // Reports failure without storing any part of the batch, so a refused win leaves no half-written
  // progress behind.
  bool Apply(const std::vector<engine::PrefChange>&) override { return false; }

 private:
  engine::MemoryPrefsBackend kept_;
};

TEST_F(WinCards, AWinThatCannotBeStoredSaysSoAndKeepsNothing) {
  // The store has to be in place before the level loads, because an empty level is won, and its
  // result committed, as soon as it starts.
  engine::Prefs::UseBackend(std::make_unique<BatchRefusingPrefs>());
  // Opened before the win, so that it catches the message logged when the commit fails.
  engine::LogCapture log;
  WinWithOdds(Only(0));
  EXPECT_FALSE(level->Result().saved);
  // Gold and stars are read back through the profile, so this also shows that no value in memory
  // has run ahead of the store.
  EXPECT_EQ(PlayerPersistentData::Gold(), 0) << "the win's gold is not in the profile";
  EXPECT_EQ(PlayerPersistentData::GetLevelStar(0, 0), 0);
  ASSERT_TRUE(win->textNotSaved);
  EXPECT_TRUE(win->textNotSaved->gameObject()->activeInHierarchy());
  EXPECT_EQ(win->textNotSaved->text(), "Your progress could not be saved: the device may be full");
  EXPECT_TRUE(log.Contains("Level won but the progress could not be saved"));
  EXPECT_GT(engine::Prefs::FailedChanges(), 0);
}

}  // namespace

namespace {

// Adds a running fight to the win-screen fixture and works the power-up bar in it. Only Fight sets
// bar, so Item and Press need it to have run first.
class PowerUpBar : public WinCards {
 protected:
  void Fight() {
    brawlix::EnemyWave wave;
    wave.enemySpawns.push_back({brawlix::EnemyType::Creeps, brawlix::StickmanSkin::Ninja});
    // A single enemy with its health multiplied keeps the fight going, so the level is not won
    // while a test is still using the bar.
    wave.coefficientHP = 50;
    Play({wave});
    rt.RunSeconds(3.2);
    bar = brawlix::PowerUpEvent::Instance();
    // Item uses the PowerUp value as an index, so the bar must hold exactly one entry for each of
    // the four kinds.
    ASSERT_TRUE(bar && bar->powerUps.size() == 4u);
  }
  brawlix::PowerUpItem* Item(PowerUp p) const { return bar->powerUps[static_cast<size_t>(p)].Get(); }
  // As with Tap, the handler gets the clickable object itself, here the first child of the item.
  void Press(PowerUp p) { bar->ClickAction(nullptr, Item(p)->transform()->GetChild(0)->gameObject()); }
  brawlix::PowerUpEvent* bar = nullptr;
};

TEST_F(PowerUpBar, ADoubleTapSpendsOneAndTheButtonCoolsDown) {
  Fight();
  const int stock = PlayerPersistentData::GetPowerUpAmount(PowerUp::PowerBuff);
  ASSERT_GT(stock, 0);
  EXPECT_EQ(Item(PowerUp::PowerBuff)->textAmount->text(), std::to_string(stock));
  // Both presses fall in the same frame. The first spends one and starts the cool-down at once, so
  // the second finds the button loading and takes nothing.
  Press(PowerUp::PowerBuff);
  Press(PowerUp::PowerBuff);
  EXPECT_EQ(PlayerPersistentData::GetPowerUpAmount(PowerUp::PowerBuff), stock - 1);
  EXPECT_EQ(Item(PowerUp::PowerBuff)->Amount(), stock - 1);
  EXPECT_EQ(Item(PowerUp::PowerBuff)->State(), brawlix::PowerUpItem::HiddenIndex::Loading);
  EXPECT_TRUE(brawlix::MissionController::Instance()->missionChanging.isAlreadyUsedItem);
  EXPECT_EQ(brawlix::Player::instance->damage, 270);
  // Game time: slow motion stretches the cool-down.
  const double until = engine::Time::time() + Item(PowerUp::PowerBuff)->cooldown - 0.3;
  while (engine::Time::time() < until) rt.Frame();
  // Checked 0.3 seconds before the cool-down should end and, after 0.6 more, 0.3 seconds past it.
  // This ties the length to the item's own cooldown value from both sides.
  EXPECT_EQ(Item(PowerUp::PowerBuff)->State(), brawlix::PowerUpItem::HiddenIndex::Loading);
  for (const double end = engine::Time::time() + 0.6; engine::Time::time() < end;) rt.Frame();
  EXPECT_EQ(Item(PowerUp::PowerBuff)->State(), brawlix::PowerUpItem::HiddenIndex::Active);
}

TEST_F(PowerUpBar, AnEmptyStockEarnsOneFromAnAdAndUsesNothing) {
  struct Case {
    brawlix::ServiceReply reply;
    int granted;
  };
  // A reward reported twice still grants one item, and the Early reply grants none.
  for (Case c : {Case{brawlix::ServiceReply::Twice, 1}, Case{brawlix::ServiceReply::Early, 0}}) {
    engine::Prefs::UseMemory();
    Ads(c.reply);
    // Takes away more than a new profile holds, and the stock stops at 0, as the assertion below
    // confirms. It happens before Fight so that the bar already starts out empty.
    PlayerPersistentData::ChangePowerUpAmount(PowerUp::Heal, -100);
    Fight();
    brawlix::Player* p = brawlix::Player::instance.Get();
    p->health = 400;
    ASSERT_EQ(Item(PowerUp::Heal)->Amount(), 0);
    EXPECT_TRUE(Item(PowerUp::Heal)->watchAdsIcon->activeSelf());
    Press(PowerUp::Heal);
    rt.Frame();
    EXPECT_EQ(engine::Time::timeScale(), 0) << "the game waits while the ad plays";
    // Game time stands still during the ad, so its answer has to arrive on a clock that the time
    // scale does not stop.
    rt.RunSeconds(3);
    EXPECT_GT(engine::Time::timeScale(), 0) << "resumed after the ad, rewarded or not";
    EXPECT_EQ(PlayerPersistentData::GetPowerUpAmount(PowerUp::Heal), c.granted);
    EXPECT_EQ(Item(PowerUp::Heal)->Amount(), c.granted);
    // The enemy may land a hit in the meantime, so health can fall below 400. Only a rise would
    // mean that the heal was used.
    EXPECT_LE(p->Health(), 400) << "the earned heal is not used at once";
    brawlix::Services::Reset();
  }
}

TEST_F(PowerUpBar, TheRandomWeaponLocksForATwoHandedWeaponUntilAHandIsFreed) {
  int twoHanded = -1;
  // The catalogue has to be filled before its weapons are searched. The loop keeps the last one
  // that takes more than one hand.
  content::EnsureShopCatalog();
  for (const auto& w : brawlix::ShopGridItemEvent::shopInfo.weapons)
    if (w.usingNumber > 1) twoHanded = w.id;
  ASSERT_GE(twoHanded, 0);
  // Equipped before the level loads, so the bar finds the hands full when it sets up its items.
  PlayerPersistentData::SetUsedItem(brawlix::LoadingItem::Weapon, twoHanded);
  Fight();
  const int stock = PlayerPersistentData::GetPowerUpAmount(PowerUp::RandomWeapon);
  EXPECT_EQ(Item(PowerUp::RandomWeapon)->State(), brawlix::PowerUpItem::HiddenIndex::Locker);
  // A press on a locked item must cost nothing, so the stock is compared with the count taken
  // before it.
  Press(PowerUp::RandomWeapon);
  EXPECT_EQ(PlayerPersistentData::GetPowerUpAmount(PowerUp::RandomWeapon), stock);
  // Called directly in place of a hand being freed in the fight. The item must unlock and then
  // spend as usual.
  bar->ActiveRandomWeaponItem(true);
  EXPECT_EQ(Item(PowerUp::RandomWeapon)->State(), brawlix::PowerUpItem::HiddenIndex::Active);
  Press(PowerUp::RandomWeapon);
  EXPECT_EQ(PlayerPersistentData::GetPowerUpAmount(PowerUp::RandomWeapon), stock - 1);
}

}  // namespace

namespace {

TEST_F(PowerUpBar, APauseIsNotCountedInTheTimeOfTheThirdMission) {
  Fight();
  brawlix::IngameController* ingame = brawlix::IngameController::Instance();
  rt.RunSeconds(1.2);
  ingame->PauseGame();
  rt.RunSeconds(20);
  ingame->ResumeGame();
  rt.RunSeconds(1.2);
  // The damage is far above even the multiplied health, so one call each ends the fight. Entries
  // without an AI are skipped.
  for (auto& hip : brawlix::EnemyManager::Instance()->Enemies())
    if (auto* e = brawlix::EnemyManager::AIOf(hip.Get())) e->TakeDamage(10000000);
  rt.RunSeconds(1);
  ASSERT_TRUE(level->Result().won);
  // The two stretches of 1.2 seconds make about 2.4, while counting the pause would give more than
  // 22. Adding the 3.2 seconds in Fight would give 5.6, also over the limit, so the level's
  // opening is not fully counted either.
  const int seconds = brawlix::MissionController::Instance()->missionChanging.completingSecond;
  EXPECT_GE(seconds, 2);
  EXPECT_LE(seconds, 4) << "twenty paused seconds are not fighting time";
}

}  // namespace
