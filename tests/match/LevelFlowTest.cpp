// Whole fights in the shipped "Ingame" scene, stepped headless: waves, the win and the loss, the
// revive, the pause, and the survival scale.
#include <gtest/gtest.h>

#include "IngameFixture.h"

#include <algorithm>
#include <array>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "content/GameLayers.h"
#include "content/Ingame.h"
#include "content/JsonExtension.h"
#include "content/MenuScene.h"
#include "content/RunSettings.h"
#include "content/Weapons.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Resources.h"
#include "engine/ui/RectTransform.h"
#include "fighters/BodyPart.h"
#include "fighters/EnemyAI.h"
#include "fighters/EnemyManager.h"
#include "fighters/Player.h"
#include "fighters/Weapon.h"
#include "match/BackgroundManager.h"
#include "match/Counting.h"
#include "match/IngameController.h"
#include "match/LevelController.h"
#include "match/MissionController.h"
#include "match/PowerUpEvent.h"
#include "menus/UIScreen.h"
#include "menus/UIScreenManager.h"
#include "profile/PlayerPersistentData.h"
#include "services/PublisherBridge.h"

using brawlix::LevelController;

namespace {

// Adds the fight's controller and helpers for waves, enemies and the run summary. A test calls
// PlayCustom or Load first: until then both controller pointers are null.
class LevelFlow : public IngameLevel {
 protected:
  // Loads the scene for a level of this chapter built by the test.
  void PlayCustom(std::vector<brawlix::EnemyWave> waves) {
    // UseLevel makes this the first of two levels in the chapter, so a win has a next level to
    // unlock.
    UseLevel(std::move(waves));
    Load();
  }
  // Sets both controller pointers anew, so a test may load the scene twice. It returns nothing
  // because the fatal assertion leaves by a plain return.
  void Load() {
    LoadIngame();
    ingame = brawlix::IngameController::Instance();
    ASSERT_TRUE(level && ingame);
  }
  // Sturdy enemies by default: only the test decides when a wave falls.
  static brawlix::EnemyWave Wave(int enemies, float coef = 20) {
    // At the default of 20 a plain enemy has 20 x 500 = 10000 health, far below the 1000000 damage
    // KillWave deals.
    brawlix::EnemyWave w;
    w.coefficientHP = coef;
    for (int i = 0; i < enemies; ++i)
      w.enemySpawns.push_back({brawlix::EnemyType::Creeps, brawlix::StickmanSkin::Ninja});
    return w;
  }
  // Returns a list of its own, skipping hips without an AI. KillWave walks this copy, so changes a
  // death makes to the manager's list don't disturb its loop.
  std::vector<brawlix::EnemyAI*> Enemies() const {
    std::vector<brawlix::EnemyAI*> out;
    for (auto& hip : brawlix::EnemyManager::Instance()->Enemies())
      if (auto* e = brawlix::EnemyManager::AIOf(hip.Get())) out.push_back(e);
    return out;
  }
  void KillWave() {
    for (brawlix::EnemyAI* e : Enemies()) e->TakeDamage(1000000);
  }
  // The run summary's fields as the headless run would print them now.
  static std::string Summary() { return content::Report().fields ? content::Report().fields() : ""; }
  // The run clock of each of the player's falls, from the summary.
  static std::vector<double> Falls() {
    // Cuts the numbers out of the summary's text: "playerFalls":[3.2,6.8] gives 3.2 and 6.8, and
    // an empty list gives no entries. Without the field the result is a single -1, which is no
    // time on the run clock.
    std::vector<double> out;
    const std::string s = Summary();
    const size_t open = s.find("\"playerFalls\":[");
    if (open == std::string::npos) return {-1};
    // 15 is the length of the searched text, quotes, colon and bracket included, so the cut starts
    // at the first number and ends before the closing bracket.
    std::istringstream list(s.substr(open + 15, s.find(']', open) - open - 15));
    for (std::string item; std::getline(list, item, ',');) out.push_back(std::stod(item));
    return out;
  }
  brawlix::IngameController* ingame = nullptr;
};

TEST_F(LevelFlow, WavesCountDownThenTheWinPaysOnceAtTheMomentItIsWon) {
  PlayCustom({Wave(1), Wave(2)});
  EXPECT_EQ(level->Caption(), "Backstreet Brawl - Level 1 - Wave 1");
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1) << "the first wave starts at the normal pace";
  // The countdown takes three seconds; the tenth more carries the run safely past its end.
  rt.RunSeconds(3.1);
  EXPECT_EQ(level->CurrentWave(), 1);
  EXPECT_FALSE(level->CountDown()->gameObject()->activeSelf());
  rt.RunSeconds(2);
  KillWave();
  rt.Frame();
  EXPECT_EQ(level->Caption(), "Backstreet Brawl - Level 1 - Wave 2");
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.25f) << "the pause before a later wave is slowed";
  // A second LoadWave while the countdown runs starts no second wave.
  level->LoadWave();
  // The wave stands in the arena while its countdown still runs. Two enemies, not four, show that
  // the second call added none.
  EXPECT_EQ(Enemies().size(), 2u);
  // The same 3.1 seconds are enough at a quarter of the speed, so the slowed pace doesn't stretch
  // the countdown.
  rt.RunSeconds(3.1);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
  rt.RunSeconds(1);
  KillWave();
  rt.Frame();
  ASSERT_TRUE(level->Result().won);
  // A copy, so the repeated calls below are compared with what was paid at the moment of winning.
  const brawlix::FightResult paid = level->Result();
  // Paid, rated and unlocked already, before the win screen shows.
  EXPECT_FALSE(Shown(brawlix::IngameScreenName::EndgameWin));
  EXPECT_EQ(brawlix::PlayerPersistentData::Gold(), paid.gold);
  EXPECT_EQ(brawlix::PlayerPersistentData::GetLevelStar(0, 0), paid.star);
  EXPECT_TRUE(brawlix::PlayerPersistentData::HasLevel(0, 1));
  // The play time the third mission reads came from the counter: about four seconds of game time.
  EXPECT_EQ(brawlix::MissionController::Instance()->missionChanging.completingSecond, paid.seconds);
  // Two seconds of the first wave and one of the second are played at full speed, which makes
  // three the lower bound.
  EXPECT_GE(paid.seconds, 3);
  // A first win of the first level pays the chapter's 100 once, 1.25 or 1.5 times for 1, 2 or 3 stars.
  ASSERT_GE(paid.star, 1);
  ASSERT_LE(paid.star, 3);
  EXPECT_EQ(paid.gold, (std::array{100, 125, 150}[static_cast<size_t>(paid.star - 1)]));
  // Called again, directly or through LoadWave, it pays nothing more.
  level->LoadWave();
  level->WinGameShow();
  rt.RunSeconds(2.6);
  EXPECT_TRUE(Shown(brawlix::IngameScreenName::EndgameWin));
  EXPECT_EQ(brawlix::PlayerPersistentData::Gold(), paid.gold);
}

// Past the first level the level's number counts in both payments: the fourth level of the first
// chapter pays (100 + 10 x 3) once, 1.25 or 1.5 times on its first win, and 30 + 5 x 3 on a replay.
TEST_F(LevelFlow, LaterLevelsAddTheirNumberToTheGoldOfTheFirstWinAndOfAReplay) {
  // A copy of the chapter, emptied of waves and traps, so each load below is won at once without a
  // fight.
  auto chapter = std::make_shared<brawlix::Chapter>(*content::GetChapter(1));
  for (auto& l : chapter->levels) {
    l.enemyWaves.clear();
    l.traps.clear();
  }
  // Levels are chosen by index: 3 is the fourth level, hence the 3 in both payments.
  content::ChooseStoryLevel(chapter, 3);
  Load();
  ASSERT_TRUE(level->Result().won);
  // Copied because the second load sets the level pointer anew.
  const brawlix::FightResult first = level->Result();
  ASSERT_GE(first.star, 1);
  ASSERT_LE(first.star, 3);
  EXPECT_FALSE(first.replay);
  // The base is 100 + 10 x 3 = 130. Two stars make 162.5, cut to 162, and three make 195.
  EXPECT_EQ(first.gold, (std::array{130, 162, 195}[static_cast<size_t>(first.star - 1)])) << first.star << " stars";
  EXPECT_EQ(brawlix::PlayerPersistentData::Gold(), first.gold);

  content::ChooseStoryLevel(chapter, 3);
  Load();
  ASSERT_TRUE(level->Result().won);
  EXPECT_TRUE(level->Result().replay);
  // 30 + 5 x 3 = 45, whatever the stars.
  EXPECT_EQ(level->Result().gold, 45);
  EXPECT_EQ(brawlix::PlayerPersistentData::Gold(), first.gold + 45);
}

// Each spawn of a story wave gets coefficient x (500 x type + 500) health, cut toward zero after the
// product in single precision, the damage of its type (100, 150, 200) and the weapons of its own
// spawn in its own hands.
TEST_F(LevelFlow, AStoryWaveGivesEachSpawnItsHealthDamageAndHandWeapons) {
  using brawlix::EnemyType;
  using brawlix::WeaponType;
  // 1.3 has no exact single-precision form; the stored value is slightly smaller, which makes the
  // cut toward zero visible in the boss's health.
  brawlix::EnemyWave wave;
  wave.coefficientHP = 1.3f;
  wave.enemySpawns = {{EnemyType::Creeps, brawlix::StickmanSkin::Ninja, WeaponType::None, WeaponType::Sword},
                      {EnemyType::Elite, brawlix::StickmanSkin::Ninja, WeaponType::Knife, WeaponType::None},
                      {EnemyType::Boss, brawlix::StickmanSkin::Ninja, WeaponType::Hammer, WeaponType::Spear}};
  PlayCustom({wave});
  struct Expected {
    int health, damage;
    WeaponType left, right;
  };
  // The products with 500 and 1000 round up to exactly 650 and 1300. With 1500 the nearest float
  // lies just under 1950, so the cut gives 1949. Double precision, or rounding to the nearest
  // integer, would give other numbers here.
  const Expected expected[] = {{650, 100, WeaponType::None, WeaponType::Sword},
                               {1300, 150, WeaponType::Knife, WeaponType::None},
                               {1949, 200, WeaponType::Hammer, WeaponType::Spear}};
  // Enemies are matched with their spawns by index, so the test counts on the manager listing them
  // in spawn order.
  const auto enemies = Enemies();
  ASSERT_EQ(enemies.size(), 3u);
  for (size_t i = 0; i < enemies.size(); ++i) {
    brawlix::EnemyAI* e = enemies[i];
    EXPECT_EQ(e->MaxHealth(), expected[i].health) << "spawn " << i;
    EXPECT_EQ(e->Health(), expected[i].health) << "spawn " << i;
    EXPECT_EQ(e->Damage(), expected[i].damage) << "spawn " << i;
    for (auto [hand, kind] :
         {std::pair{brawlix::Hand::Left, expected[i].left}, std::pair{brawlix::Hand::Right, expected[i].right}}) {
      brawlix::Weapon* held = e->GetHand(hand)->weaponAttached.Get();
      // An unarmed hand must hold nothing, and the checks below would go through a null pointer,
      // so the loop moves on.
      if (kind == WeaponType::None) {
        EXPECT_EQ(held, nullptr) << "spawn " << i;
        continue;
      }
      ASSERT_NE(held, nullptr) << "spawn " << i;
      EXPECT_EQ(held->gameObject()->name(), content::WeaponTemplateName(static_cast<int>(kind))) << "spawn " << i;
      EXPECT_EQ(held->gameObject()->tag(), "EnemyDealer") << "spawn " << i;
    }
  }
}

TEST_F(LevelFlow, AWaveThatFallsDuringItsOwnCountdownEndsWhenTheCountdownDoes) {
  // Three waves, so that one can fall early with another to follow, and then the last one too.
  PlayCustom({Wave(1), Wave(1), Wave(1)});
  rt.RunSeconds(3.1);
  KillWave();
  rt.Frame();
  ASSERT_EQ(level->Caption(), "Backstreet Brawl - Level 1 - Wave 2");
  // Wave 2 falls while its 3-2-1 still runs: the next wave follows the countdown.
  KillWave();
  // One second into the three: the beaten wave's caption must still stand.
  rt.RunSeconds(1);
  EXPECT_EQ(level->Caption(), "Backstreet Brawl - Level 1 - Wave 2") << "the countdown is not cut short";
  // 1 + 2.5 seconds are past the end of the countdown, and the next wave has been loaded.
  rt.RunSeconds(2.5);
  EXPECT_EQ(level->Caption(), "Backstreet Brawl - Level 1 - Wave 3");
  EXPECT_EQ(Enemies().size(), 1u);
  // The last wave the same way: the win follows its countdown.
  KillWave();
  // Covers the whole countdown of wave 3, after which there is no wave left to load.
  rt.RunSeconds(3.5);
  EXPECT_TRUE(level->Result().won);
  EXPECT_FALSE(level->Result().lost);
}

TEST_F(LevelFlow, LeavingDuringACountdownWinsNothingWhenTheCountdownEnds) {
  PlayCustom({Wave(1), Wave(1)});
  rt.RunSeconds(3.1);
  KillWave();
  rt.Frame();
  ASSERT_EQ(level->Caption(), "Backstreet Brawl - Level 1 - Wave 2");
  // Home clears the arena while the last wave's countdown still runs; it ends before the menu loads.
  rt.RunSeconds(2.85);
  ingame->Home();
  rt.RunSeconds(0.25);
  EXPECT_FALSE(level->Result().won) << "the wave was cleared away, not beaten";
  // Long enough for the way to the menu to finish, so a late payment or unlock would show as well.
  rt.RunSeconds(1);
  EXPECT_EQ(brawlix::PlayerPersistentData::Gold(), 0);
  EXPECT_FALSE(brawlix::PlayerPersistentData::HasLevel(0, 1));
}

TEST_F(LevelFlow, NoWavesIsAWinAtOnceAndTheLastLevelOffersNoNext) {
  auto chapter = content::GetChapter(1);
  auto c = std::make_shared<brawlix::Chapter>(*chapter);
  // With a single level in the chapter, index 1 doesn't exist and the win has nothing to unlock.
  c->levels.resize(1);
  c->levels[0].enemyWaves.clear();
  // The pointer leads to the level inside the chapter but shares ownership of the whole chapter,
  // so the level can't outlive the vector that holds it.
  LevelController::LoadLevelJson(std::shared_ptr<const brawlix::Level>(c, &c->levels[0]), c);
  Load();
  EXPECT_TRUE(level->Result().won);
  rt.RunSeconds(2.6);
  EXPECT_TRUE(Shown(brawlix::IngameScreenName::EndgameWin));
  EXPECT_FALSE(brawlix::PlayerPersistentData::HasLevel(0, 1)) << "there is no next level to unlock";
}

TEST_F(LevelFlow, ReviveOncePerFightAndLateRewardsAreIgnored) {
  PlayCustom({Wave(1, 5)});
  rt.RunSeconds(3.2);
  brawlix::Player* first = brawlix::Player::instance.Get();
  first->TakeDamage(100000);
  rt.RunSeconds(2.6);
  ASSERT_TRUE(Shown(brawlix::IngameScreenName::Revive));
  // The offer itself uses up the chance, before any reward arrives, which is why a second death
  // gets none.
  EXPECT_FALSE(level->canRevive);
  ASSERT_EQ(Falls().size(), 1u) << Summary();
  EXPECT_NEAR(Falls()[0], 3.2, 0.05) << "the fall's moment, not the revive offer's";
  EXPECT_NE(Summary().find("\"revives\":0"), std::string::npos) << Summary();
  ingame->OnReviveRewarded();
  // The instance has to be read again after the revive; the old pointer serves only for comparison
  // from here on.
  brawlix::Player* second = brawlix::Player::instance.Get();
  ASSERT_NE(second, first) << "a fresh fighter";
  EXPECT_FALSE(second->isDead);
  EXPECT_EQ(second->Health(), second->MaxHealth());
  rt.RunSeconds(1);
  EXPECT_FALSE(Shown(brawlix::IngameScreenName::Revive)) << "closed once its wipe is done";
  // A repeated reward must not replace the fighter that is already back.
  ingame->OnReviveRewarded();
  EXPECT_EQ(brawlix::Player::instance.Get(), second) << "one reward, one revive";

  second->TakeDamage(100000);
  rt.RunSeconds(2.6);
  EXPECT_FALSE(Shown(brawlix::IngameScreenName::Revive));
  EXPECT_TRUE(Shown(brawlix::IngameScreenName::EndgameLose)) << "a second death goes straight to the lose screen";
  EXPECT_TRUE(level->Result().lost);
  ASSERT_EQ(Falls().size(), 2u) << Summary();
  // The fall times count from the start of the run: 3.2 to the first fall, 2.6 to the offer and 1
  // after the revive make 6.8.
  EXPECT_NEAR(Falls()[1], 3.2 + 2.6 + 1, 0.05);
  EXPECT_NE(Summary().find("\"revives\":1"), std::string::npos) << Summary();
}

TEST_F(LevelFlow, ARewardAfterTheOfferRanOutRevivesNobody) {
  PlayCustom({Wave(1, 5)});
  rt.RunSeconds(3.2);
  brawlix::Player* first = brawlix::Player::instance.Get();
  first->TakeDamage(100000);
  rt.RunSeconds(2.6);
  ASSERT_TRUE(Shown(brawlix::IngameScreenName::Revive));
  // The offer runs out within these 5.2 seconds and the fight is lost.
  rt.RunSeconds(5.2);
  EXPECT_TRUE(Shown(brawlix::IngameScreenName::EndgameLose));
  ingame->OnReviveRewarded();
  EXPECT_EQ(brawlix::Player::instance.Get(), first);
  EXPECT_TRUE(Shown(brawlix::IngameScreenName::EndgameLose));
  // One more frame, so a revive that wrongly took effect would have had time to reach the summary.
  rt.Frame();
  EXPECT_EQ(Falls().size(), 1u) << Summary();
  EXPECT_NE(Summary().find("\"revives\":0"), std::string::npos) << Summary();
}

TEST_F(LevelFlow, LastEnemyAndPlayerFallingTogetherGiveOneOutcome) {
  PlayCustom({Wave(1)});
  rt.RunSeconds(3.2);
  // Both fall between two frames, the player first, so the next frame finds the wave beaten and
  // the player dead.
  brawlix::Player::instance->TakeDamage(100000);
  KillWave();
  rt.Frame();
  EXPECT_FALSE(level->Result().won) << "no win while the player lies dead";
  rt.RunSeconds(2.6);
  ASSERT_TRUE(Shown(brawlix::IngameScreenName::Revive));
  ingame->OnReviveRewarded();
  // No frame runs in between: the revive call itself settles the win that was held back.
  EXPECT_TRUE(level->Result().won) << "the revive collects the held win";
  rt.RunSeconds(2.6);
  EXPECT_TRUE(Shown(brawlix::IngameScreenName::EndgameWin));
  EXPECT_FALSE(Shown(brawlix::IngameScreenName::EndgameLose));
  // The outcome is settled once: after a win, a call for the loss has no effect.
  level->LoseGameShow();
  EXPECT_FALSE(level->Result().lost);
}

TEST_F(LevelFlow, PauseFreezesFightersAndCountdownsAndResumeRestoresFullSpeed) {
  PlayCustom({Wave(1, 5), Wave(1, 5)});
  // 1.2 seconds fall inside the first countdown, so the pause catches it running.
  rt.RunSeconds(1.2);
  ingame->PauseGame();
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0);
  const std::string shown = level->CountDown()->Shown();
  // Four seconds are longer than the whole countdown; if it ran on during the pause, the wave
  // would have started by now.
  rt.RunSeconds(4);
  EXPECT_EQ(level->CountDown()->Shown(), shown) << "the wave countdown waits";
  EXPECT_EQ(level->CurrentWave(), 0);
  ingame->ResumeGame();
  // 1.2 before the pause and 2.5 after it make 3.7 seconds, past the three of the countdown.
  rt.RunSeconds(2.5);
  EXPECT_EQ(level->CurrentWave(), 1);
  rt.RunSeconds(1);
  brawlix::EnemyAI* enemy = Enemies().at(0);
  ingame->PauseGame();
  const engine::Vec3 at = enemy->Hip()->transform()->position();
  const std::string played = level->playCount->Shown();
  rt.RunSeconds(3);
  // Compared exactly, without a tolerance: at time scale 0 not even a tiny movement is allowed.
  EXPECT_EQ(enemy->Hip()->transform()->position().x, at.x) << "fighters stand still";
  EXPECT_EQ(level->playCount->Shown(), played);
  ingame->ResumeGame();
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
  // A pause during the slowed pause before a wave also comes back at full speed.
  KillWave();
  rt.Frame();
  ASSERT_FLOAT_EQ(engine::Time::timeScale(), 0.25f);
  // Resuming sets the scale to 1 and doesn't bring back the 0.25 found when pausing.
  ingame->PauseGame();
  ingame->ResumeGame();
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
}

TEST_F(LevelFlow, HomeFromThePauseReachesTheMenu) {
  PlayCustom({Wave(1)});
  rt.RunSeconds(3.2);
  ingame->PauseGame();
  ASSERT_FLOAT_EQ(engine::Time::timeScale(), 0);
  ingame->Home();
  // A second press while the first is still waiting must change nothing about the way to the menu.
  ingame->Home();
  // Its wait is in real time: a game-time wait would never end while paused.
  rt.RunSeconds(1.5);
  ASSERT_NE(engine::SceneManager::GetActiveScene(), nullptr);
  EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "Menu");
  // The scale is global and outlives the scene, so leaving from a pause has to set it back or the
  // menu would stand still.
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
}

TEST_F(LevelFlow, StoryStartLogsItsLevelAndInterstitialsWaitForTheTutorial) {
  // The log is shared by the whole process, so events of earlier tests are cleared before the
  // scene starts and logs its own.
  brawlix::PublisherBridge::ClearLoggedEvents();
  PlayCustom({Wave(1)});
  const auto& events = brawlix::PublisherBridge::LoggedEvents();
  EXPECT_NE(std::find(events.begin(), events.end(), "play_story_mode"), events.end());
  EXPECT_NE(std::find(events.begin(), events.end(), "play_chapter1_level1"), events.end());
  // The fixture marks the tutorial as done; this puts the profile back to a step before its end,
  // where both checks must refuse.
  brawlix::PlayerPersistentData::SetTutorialState(brawlix::TutorialState::DailyReward);
  EXPECT_FALSE(brawlix::IngameController::CheckInterAdsWithReturn());
  EXPECT_FALSE(level->CheckInterAdsWithReturn());
}

TEST_F(LevelFlow, SurvivalStoresTheBestWaveAndEveryTwentyFifthWaveIsStronger) {
  content::ChooseSurvival();
  Load();
  EXPECT_EQ(level->Caption(), "Endless mode - Wave 1");
  // The first wave counts as reached as soon as the scene has loaded, before its countdown ends.
  EXPECT_EQ(brawlix::PlayerPersistentData::BestWave(), 1);
  for (brawlix::EnemyAI* e : Enemies())
    for (brawlix::Hand h : {brawlix::Hand::Left, brawlix::Hand::Right})
      EXPECT_FALSE(e->GetHand(h)->weaponAttached) << "the first survival wave is unarmed";
  rt.RunSeconds(3.2);
  KillWave();
  rt.Frame();
  EXPECT_EQ(level->Caption(), "Endless mode - Wave 2");
  EXPECT_EQ(brawlix::PlayerPersistentData::BestWave(), 2) << "raised when the wave's countdown begins";
  // Wave n and wave n + 25 play the same file wave, one coefficient stronger.
  auto endless = content::GetEndless();
  for (int n : {0, 7}) {
    std::vector<int32_t> skins;
    // The field counts from 0, so n = 0 is wave 1 and n + 25 = 25 is wave 26. Setting it directly
    // spares the test from playing 50 waves.
    level->currentWave = n;
    auto plain = level->FunctionSurvival(skins);
    level->currentWave = n + 25;
    auto strong = level->FunctionSurvival(skins);
    level->currentWave = n + 50;
    auto stronger = level->FunctionSurvival(skins);
    // n stays below 25, so it indexes the file's wave directly; the later rounds are compared with
    // this same entry.
    const brawlix::EnemyWave& w = endless->enemyWaves[static_cast<size_t>(n)];
    ASSERT_EQ(plain.size(), w.enemySpawns.size());
    for (size_t i = 0; i < plain.size(); ++i) {
      // Creeps (500) of the shipped file: wave 1 has the coefficient 0.49, wave 8 0.76.
      ASSERT_EQ(w.enemySpawns[i].type, brawlix::EnemyType::Creeps);
      // Wave 1 gives 0.49 x 500 = 245, then 1.49 x 500 = 745 and 2.49 x 500 = 1245: one more
      // coefficient adds 500 to a plain enemy. Wave 8 starts from 0.76 x 500 = 380.
      const std::array<int, 3> health = n == 0 ? std::array{245, 745, 1245} : std::array{380, 880, 1380};
      EXPECT_EQ(plain[i]->MaxHealth(), health[0]) << "wave " << n + 1;
      EXPECT_EQ(strong[i]->MaxHealth(), health[1]) << "wave " << n + 26;
      EXPECT_EQ(stronger[i]->MaxHealth(), health[2]) << "wave " << n + 51;
    }
  }
}

TEST_F(LevelFlow, JoystickSideAndBackdrops) {
  PlayCustom({Wave(1)});
  ingame->JoystickSide(brawlix::HorizontalDirection::Left);
  EXPECT_EQ(ingame->joystickArea->anchorMin(), (engine::Vec2{0, 0}));
  EXPECT_EQ(ingame->joystickArea->anchoredPosition(), (engine::Vec2{400, 300}));
  // The power-up bar takes the side the joystick leaves free: 0.72 to 1 of the width with the
  // stick on the left, 0 to 0.28 with it on the right.
  auto* bar = engine::RectTransform::Of(ingame->powerUpProp->gameObject());
  EXPECT_EQ(bar->anchorMin(), (engine::Vec2{0.72f, 0}));
  EXPECT_EQ(bar->anchorMax(), (engine::Vec2{1, 0}));
  ingame->JoystickSide(brawlix::HorizontalDirection::Right);
  EXPECT_EQ(ingame->joystickArea->anchorMax(), (engine::Vec2{1, 0}));
  // The offset is mirrored along with the anchor: -400 is measured from the right edge as 400 was
  // from the left.
  EXPECT_EQ(ingame->joystickArea->anchoredPosition(), (engine::Vec2{-400, 300}));
  EXPECT_EQ(bar->anchorMax(), (engine::Vec2{0.28f, 0}));

  auto* backdrops = brawlix::BackgroundManager::Instance();
  backdrops->SetBackground(brawlix::Background::Forest);
  auto* forestBridge = backdrops->Bridge();
  EXPECT_TRUE(backdrops->background3DList[2]->activeSelf());
  EXPECT_FALSE(backdrops->background3DList[0]->activeSelf());
  // A value with no backdrop of its own hides them all but keeps the last bridge, so the caller
  // still gets the forest's.
  backdrops->SetBackground(static_cast<brawlix::Background>(7));
  for (auto& b : backdrops->background3DList) EXPECT_FALSE(b->activeSelf());
  EXPECT_EQ(backdrops->Bridge(), forestBridge);
}

}  // namespace
