#pragma once
// Runs one fight from its first wave to a win or a loss: turns each wave record into armed enemies
// with their health and damage, counts down before every wave, writes the wave caption, pays and
// shows the win, and fills the lose screen. Chapter, level and mode are static so the menu can set
// them before the gameplay scene loads.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/RunEnd.h"
#include "engine/core/Template.h"
#include "fighters/EnemyTypes.h"
#include "foundation/Singleton.h"
#include "match/GameMode.h"
#include "match/IngameBaseClasses.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace brawlix {

class AnimatedButton;
class Counting;
class IngameController;
class EnemyAI;
class WinGameInfoLoad;
class CardOpenEvent;

// Survival growth as authored with the scene; the wave rules do not read it.
struct SurvivalStatFormat {
  std::vector<int32_t> fixedWaveLength;
  float increasingDamageScale = 0;
  float increasingHealthScale = 0;
};

// What a finished fight paid and showed, for the win screen, the run summary and tests.
struct FightResult {
  bool won = false;
  bool lost = false;
  int32_t star = 0;
  int32_t gold = 0;
  bool replay = false;
  // Seconds of the win as the play-time counter measured them.
  int32_t seconds = 0;
  // False when the win's rewards could not be stored (a full disk): the screen and summary say so.
  bool saved = true;
};

class LevelController : public Singleton<LevelController> {
 public:
  using ModeBasedFunction = std::function<std::vector<EnemyAI*>(std::vector<int32_t>& skinIds)>;

  static inline std::shared_ptr<const Level> level;
  static inline std::shared_ptr<const Chapter> chapter;
  static inline GameMode currentMode = GameMode::Story;
  // The story level to play, counted from 0 in its chapter (the missions are set from it).
  static inline int32_t levelIndex = 0;
  static inline const engine::ResetAtRunEnd resetChoice{[] {
    level = nullptr;
    chapter = nullptr;
    currentMode = GameMode::Story;
    levelIndex = 0;
  }};
  static inline const std::array<std::string, 2> endlessModeAdvices = {
      "Keep stacking up booster stats to beat enemies in story mode so far",
      "This bonus stats are only active with a duration in story mode.\nThen use it carefully!"};
  // Where the survival file comes from (the game's loader, set by content when it registers the
  // gameplay scene); the controller itself reads no files.
  static inline std::function<std::shared_ptr<const Level>()> endlessSource;

  std::shared_ptr<const Level> endlessLevel;
  bool canRevive = true;
  std::shared_ptr<const Level> levelShower;
  SurvivalStatFormat survivalStatFormat;
  // One enemy template per StickmanSkin value.
  std::vector<engine::Template> stickmanTemplates;
  // Dresses each new enemy the way the scene wants it (effects, facing, hanging height).
  std::function<void(EnemyAI*)> enemyDresser;
  int32_t currentWave = 0;
  int32_t bestWave = 1;
  engine::Ref<Counting> countDown;
  engine::Ref<Counting> playCount;
  engine::Ref<engine::Text> bestWaveTxt;
  engine::Ref<engine::Text> textLevelAndWave;
  engine::Ref<engine::Text> loseReward;
  engine::Ref<engine::Text> adviseTxt;
  engine::Ref<WinGameInfoLoad> winGameLoad;
  engine::Ref<CardOpenEvent> cardOpenEvent;
  engine::Ref<AnimatedButton> loseAdsBtn;
  engine::Ref<AnimatedButton> homeBtn;
  engine::Ref<engine::GameObject> loseAdsIcon;
  SuggestedFunction LoadWave;
  ModeBasedFunction modeBasedFunction;

  static void LoadLevelJson(std::shared_ptr<const Level> loadedLevel, std::shared_ptr<const Chapter> loadedChapter);

  int32_t CurrentWave() const { return currentWave; }
  Counting* CountDown() const;
  void SetCountdownActive(bool state);
  void PlayTimePause();
  void PlayTimeResume();
  bool IsPlayTimePaused() const { return playTimePaused_; }
  void OnTimeStopOrResume(bool isStop);
  void LoseGameShow();
  void CheckInterAds();
  bool CheckInterAdsWithReturn();
  void WinGameShow();

  void LoadWaveStory();
  void LoadWaveSurvival();
  std::vector<EnemyAI*> FunctionStory(std::vector<int32_t>& skinIds);
  std::vector<EnemyAI*> FunctionSurvival(std::vector<int32_t>& skinIds);

  // The revive brought the player back: a win held while the player lay dead now runs.
  void OnPlayerRevived();
  // The player's death may still open the revive or lose screen (not once the level is won).
  bool CanShowEndGame() const { return !result_.won; }
  const FightResult& Result() const { return result_; }
  // Level number in its chapter, from 0 (the mission controller's).
  int32_t LevelId() const;
  // The caption now showing ("Backstreet Brawl - Level 1 - Wave 1").
  const std::string& Caption() const { return caption_; }

 protected:
  void Start() override;

 private:
  void LoadMap();
  void LoadWaveCore();
  void OnWaveStart();
  engine::Routine WinRoutine(bool isPlayedAgain, int32_t currentLevelId);
  bool OfferInterstitial(bool fromButton);
  void SetText(engine::Text* t, const std::string& s);
  EnemyAI* MakeEnemy(int32_t skin);

  bool playTimePaused_ = false;
  // A wave's countdown is running: another LoadWave now would start a second wave.
  bool waveLoading_ = false;
  // The wave now loading or fighting put at least one enemy in the arena.
  bool waveSpawned_ = false;
  // The next wave was asked for while this one counted down (its last enemy fell meanwhile).
  bool waveEndAsked_ = false;
  // The last wave fell while the player lay dead; the win waits for the revive.
  bool winPending_ = false;
  FightResult result_;
  std::string caption_;
};

}  // namespace brawlix
