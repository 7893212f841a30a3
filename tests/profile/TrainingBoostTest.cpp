// The training boost: what survival games add, how story fights spend it, and what is stored.
#include <gtest/gtest.h>

#include "../fighters/FighterFixture.h"
#include "engine/ui/Text.h"
#include "match/LevelController.h"
#include "match/TrainingBoostController.h"
#include "profile/PlayerPersistentData.h"

using brawlix::GameMode;
using brawlix::LevelController;
using brawlix::PlayerPersistentData;
using brawlix::TrainingBoostController;

// Fixture with one player, one level and one boost controller, with Story as the resting mode.
// Tests call the controller's hooks by hand in fight order: Precast before the fight, Cast at its
// start, Recast at its end. Results are read back from PlayerPersistentData, which outlives any
// single controller.
class TrainingBoost : public FighterWorld {
 protected:
  void SetUp() override {
    FighterWorld::SetUp();
    LevelController::currentMode = GameMode::Story;
    player = MakePlayer();
    // No test hands the player to the controller, so the shared instance has to point at this
    // fighter before a boost is cast.
    brawlix::Player::instance = player;
    level = engine::GameObject::Create("Level")->AddComponent<LevelController>();
    boost = NewController();
    rt.Frame();
  }
  void TearDown() override {
    // The mode is static and would carry over into the next test, so it goes back to Story
    // whatever the test left behind.
    LevelController::currentMode = GameMode::Story;
    FighterWorld::TearDown();
  }
  TrainingBoostController* NewController() {
    auto* go = engine::GameObject::Create("Boost");
    auto* b = go->AddComponent<TrainingBoostController>();
    b->timeText = engine::GameObject::Create("Time", go->transform())->AddComponent<engine::Text>();
    b->boosterBonusTxt = engine::GameObject::Create("Bonus", go->transform())->AddComponent<engine::Text>();
    b->showType = TrainingBoostController::ShowType::Time;
    return b;
  }
  // A survival game ending on wave w, on a controller of its own (one per fight).
  void SurvivalEndsOn(int w) {
    LevelController::currentMode = GameMode::Survival;
    level->currentWave = w;
    // One controller banks its gain only once, so reusing boost here would leave a second survival
    // game uncounted.
    auto* b = NewController();
    b->Recast(GameMode::Survival);
    // Destroy is followed by a frame while the mode is still Survival, so the controller is gone
    // before Story comes back.
    engine::Destroy(b->gameObject());
    rt.Frame();
    LevelController::currentMode = GameMode::Story;
  }
  void RunGameSeconds(double s) {
    double until = engine::Time::time() + s;
    // The small tolerance keeps rounding in the summed frame times from costing an extra frame.
    // The guard ends the loop if the game clock stands still, which would otherwise hang the test.
    for (int guard = 0; engine::Time::time() < until - 1e-9 && guard < 200000; ++guard) rt.Frame();
  }
  brawlix::Player* player = nullptr;
  LevelController* level = nullptr;
  TrainingBoostController* boost = nullptr;
};

TEST_F(TrainingBoost, GainsByWaveReached) {
  struct Case {
    int wave;
    float gain;
    const char* text;
  };
  // The gain per wave grows with the wave: 0.5 for wave 2, then 0.6 more for wave 3. The text
  // drops the decimals of a whole number, so no gain reads +0%.
  for (Case c : {Case{1, 0, "Booster Bonus Stats: +0%"}, Case{2, 0.5f, "Booster Bonus Stats: +0.5%"},
                 Case{3, 1.1f, "Booster Bonus Stats: +1.1%"}, Case{5, 2.6f, "Booster Bonus Stats: +2.6%"},
                 Case{10, 8.1f, "Booster Bonus Stats: +8.1%"}, Case{20, 26.6f, "Booster Bonus Stats: +26.6%"}}) {
    EXPECT_FLOAT_EQ(TrainingBoostController::SurvivalGain(c.wave), c.gain) << c.wave;
    EXPECT_EQ(TrainingBoostController::BonusText(c.gain), c.text);
  }
}

TEST_F(TrainingBoost, SurvivalGamesStackThePercentageAndStartNinetySecondsOnce) {
  SurvivalEndsOn(1);
  EXPECT_EQ(PlayerPersistentData::TrainingBoostStack(), 0);
  EXPECT_EQ(PlayerPersistentData::TrainingBoostTime(), 0) << "wave 1 adds nothing and starts no timer";
  SurvivalEndsOn(5);
  SurvivalEndsOn(10);
  // 2.6 for wave 5 plus 8.1 for wave 10. The sum is compared with a tolerance because it is built
  // up in floats.
  EXPECT_NEAR(PlayerPersistentData::TrainingBoostStack(), 10.7f, 1e-4);
  EXPECT_EQ(PlayerPersistentData::TrainingBoostTime(), 90);
}

// Time already running is the player's: a survival game after a partly spent story fight only adds
// its percentage, and neither restarts the ninety seconds nor clears what is left.
TEST_F(TrainingBoost, ALaterSurvivalGameRaisesThePercentageAndLeavesTheTimeLeft) {
  PlayerPersistentData::SetTrainingBoostStack(10);
  PlayerPersistentData::SetTrainingBoostTime(90);
  boost->Precast(GameMode::Story);
  boost->Cast(GameMode::Story);
  // Cast takes the first second at once, 90 to 89, and 30 seconds of fighting leave the 59 checked
  // below.
  RunGameSeconds(30);
  boost->Recast(GameMode::Story);
  ASSERT_EQ(PlayerPersistentData::TrainingBoostTime(), 59);
  // Wave 10 is worth 8.1, so the stored 10 becomes 18.1 while the 59 seconds stay.
  SurvivalEndsOn(10);
  EXPECT_NEAR(PlayerPersistentData::TrainingBoostStack(), 18.1f, 1e-4);
  EXPECT_EQ(PlayerPersistentData::TrainingBoostTime(), 59);
  SurvivalEndsOn(1);
  EXPECT_NEAR(PlayerPersistentData::TrainingBoostStack(), 18.1f, 1e-4);
  EXPECT_EQ(PlayerPersistentData::TrainingBoostTime(), 59) << "a game without gain changes nothing either";
}

TEST_F(TrainingBoost, ALoseScreenShownTwiceAddsTheGainOnce) {
  LevelController::currentMode = GameMode::Survival;
  level->currentWave = 5;
  boost->Recast(GameMode::Survival);
  // The second call on the same controller must add nothing; counting it again would store 5.2.
  boost->Recast(GameMode::Survival);
  EXPECT_FLOAT_EQ(PlayerPersistentData::TrainingBoostStack(), 2.6f);
  EXPECT_EQ(boost->boosterBonusTxt->text(), "Booster Bonus Stats: +2.6%");
}

TEST_F(TrainingBoost, AStoryFightSpendsFightingTimeAndKeepsThePercentage) {
  PlayerPersistentData::SetTrainingBoostStack(10);
  PlayerPersistentData::SetTrainingBoostTime(90);
  boost->Precast(GameMode::Story);
  EXPECT_EQ(boost->timeText->text(), "01:30") << "the stored time before the fight starts";
  boost->Cast(GameMode::Story);
  EXPECT_EQ(boost->timeText->text(), "01:29") << "the first second goes at once";
  // The stack is a percentage of the plain value: 1000 raised by 10% is 1100.
  EXPECT_EQ(player->MaxHealth(), 1100);
  EXPECT_EQ(player->Damage(), 198);
  RunGameSeconds(30);
  boost->Recast(GameMode::Story);  // lost after 30 seconds of fighting
  EXPECT_EQ(PlayerPersistentData::TrainingBoostTime(), 59);
  EXPECT_FLOAT_EQ(PlayerPersistentData::TrainingBoostStack(), 10);
}

TEST_F(TrainingBoost, ANewBoostLastsItsNinetySecondsOfFightingThenLeavesTheFighter) {
  PlayerPersistentData::SetTrainingBoostStack(20);
  PlayerPersistentData::SetTrainingBoostTime(TrainingBoostController::TRAINING_BOOST_DURATION);
  boost->Precast(GameMode::Story);
  boost->Cast(GameMode::Story);
  EXPECT_EQ(player->Health(), 1200) << "boosted to the raised maximum";
  // Cast leaves 89 seconds, so 88.5 seconds in the boost still holds, and one more second carries
  // the fight past its end.
  RunGameSeconds(88.5);
  EXPECT_EQ(player->MaxHealth(), 1200);
  RunGameSeconds(1);
  EXPECT_EQ(player->MaxHealth(), 1000);
  EXPECT_EQ(player->Health(), 1000) << "cut to the plain maximum, not healed";
  boost->Recast(GameMode::Story);
  // Once the time is used up the percentage is cleared with it, unlike a fight that ends with time
  // left.
  EXPECT_EQ(PlayerPersistentData::TrainingBoostTime(), 0);
  EXPECT_EQ(PlayerPersistentData::TrainingBoostStack(), 0);
}

TEST_F(TrainingBoost, QuittingKeepsWhatIsLeft) {
  PlayerPersistentData::SetTrainingBoostStack(5);
  PlayerPersistentData::SetTrainingBoostTime(40);
  // Quit during the first countdown, before any fighting: the pending boost is untouched.
  boost->Precast(GameMode::Story);
  // Destroying the object without a Recast stands for quitting. As Cast never ran, not even the
  // first second is taken from the 40.
  engine::Destroy(boost->gameObject());
  rt.Frame();
  EXPECT_EQ(PlayerPersistentData::TrainingBoostTime(), 40);
  EXPECT_FLOAT_EQ(PlayerPersistentData::TrainingBoostStack(), 5);
  // Quit ten seconds into the fight: the time left is saved.
  boost = NewController();
  rt.Frame();
  boost->Precast(GameMode::Story);
  boost->Cast(GameMode::Story);
  // 40 less the second taken by Cast and the ten fought gives 29, saved although Recast is never
  // called.
  RunGameSeconds(10);
  engine::Destroy(boost->gameObject());
  rt.Frame();
  EXPECT_EQ(PlayerPersistentData::TrainingBoostTime(), 29);
  EXPECT_FLOAT_EQ(PlayerPersistentData::TrainingBoostStack(), 5);
}
