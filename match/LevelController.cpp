/*
 * Runs a fight wave by wave up to its win or loss. Start stores the story or survival loader in
 * LoadWave; an accepted call goes to LoadWaveCore, which spawns the enemies and casts the
 * countdown, and then to OnWaveStart, which releases the fighters and advances currentWave.
 * Calling LoadWave again brings the next wave or, after the last story wave, WinGameShow.
 * waveLoading_, waveEndAsked_ and winPending_ hold back calls that come during a countdown or
 * while the player lies dead, and result_ lets a fight end only once.
 */
#include "match/LevelController.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Text.h"
#include "fighters/EnemyAI.h"
#include "fighters/EnemyManager.h"
#include "fighters/Player.h"
#include "fighters/TrapManager.h"
#include "fighters/Weapon.h"
#include "fighters/WeaponManager.h"
#include "match/CameraFollow.h"
#include "match/CardOpenEvent.h"
#include "match/Counting.h"
#include "match/HealthBarController.h"
#include "match/IngameController.h"
#include "match/MissionController.h"
#include "match/SlowmotionController.h"
#include "match/TrainingBoostController.h"
#include "match/WinGameInfoLoad.h"
#include "menus/AnimatedButton.h"
#include "menus/AsyncLoad.h"
#include "menus/UIScreenEvent.h"
#include "menus/UIScreenManager.h"
#include "profile/PlayerPersistentData.h"
#include "services/PublisherBridge.h"

namespace brawlix {

// Has to run before Start in a story fight: Start checks both pointers once and loads no wave if
// either is null.
void LevelController::LoadLevelJson(std::shared_ptr<const Level> loadedLevel,
                                    std::shared_ptr<const Chapter> loadedChapter) {
  level = std::move(loadedLevel);
  chapter = std::move(loadedChapter);
}

Counting* LevelController::CountDown() const { return countDown.Get(); }

// Counted from 0, so captions and logs add 1. Without a MissionController it is 0 as well, the
// same as the first level.
int32_t LevelController::LevelId() const {
  auto* missions = MissionController::Instance();
  return missions ? missions->LevelId() : 0;
}

void LevelController::SetText(engine::Text* t, const std::string& s) {
  if (t) t->SetText(s);
}

void LevelController::Start() {
  engine::Time::SetTargetFrameRate(60);
  levelShower = level;
  if (currentMode == GameMode::Survival) {
    if (bestWaveTxt) bestWaveTxt->gameObject()->SetActive(true);
    bestWave = PlayerPersistentData::BestWave();
    SetText(bestWaveTxt.Get(), "Best Wave: " + std::to_string(bestWave));
    try {
      // A source that throws leaves endlessLevel as it was, so the null check below covers a
      // failed source as well as a missing one.
      endlessLevel = endlessSource ? endlessSource() : nullptr;
    } catch (const std::exception& e) {
      engine::Log::Error("{}", e.what());
    }
    if (!endlessLevel) {
      engine::Log::Warning("Something wrong! No survival waves to play");
      return;
    }
    // Chosen once here, so that OnWaveStart can ask for the next wave without knowing the mode.
    LoadWave = [this] { LoadWaveSurvival(); };
    PublisherBridge::LogEvent("play_endless_mode");
  } else {
    if (!level || !chapter) {
      // A scene with a controller but no level chosen (a test bench, the sandbox): nothing to run.
      engine::Log::Info("LevelController: no story level chosen");
      return;
    }
    LoadMap();
    LoadWave = [this] { LoadWaveStory(); };
    PublisherBridge::LogEvent("play_story_mode");
    // Ids count from 0 and the event names from 1: chapter id 0 with level id 4 is logged as
    // play_chapter1_level5.
    if (chapter->id == Chapter::TUTORIAL_ID)
      PublisherBridge::LogEvent("play_tutorial");
    else
      PublisherBridge::LogEvent("play_chapter" + std::to_string(chapter->id + 1) + "_level" +
                                std::to_string(LevelId() + 1));
  }
  LoadWave();
}

// Traps belong to the level and not to a wave, so Start places them once, before the first wave
// loads.
void LevelController::LoadMap() {
  auto* traps = TrapManager::Instance();
  if (!traps || !level) return;
  for (const TrapSpawn& t : level->traps) traps->PlaceTrap(t.type, {t.x, t.y}, t.rotation);
}

void LevelController::LoadWaveStory() {
  // The spawner that LoadWaveCore calls; this is what lets both modes share the rest of the
  // loading.
  modeBasedFunction = [this](std::vector<int32_t>& skins) { return FunctionStory(skins); };
  // One win or loss per fight, and one wave at a time: a second call while a wave is counting
  // down, or after the end, changes nothing now.
  if (result_.won || result_.lost || winPending_ || !level) return;
  if (waveLoading_) {
    // Remembered instead of dropped: OnWaveStart takes the request up when the countdown is over.
    waveEndAsked_ = true;
    return;
  }
  // OnWaveStart has already advanced currentWave, so it is the index of the wave to come. With
  // three waves it is 3 after the last one has started, and the next call leads to the win.
  if (currentWave < static_cast<int32_t>(level->enemyWaves.size())) {
    LoadWaveCore();
    return;
  }
  Player* p = Player::instance.Get();
  if (p && p->isDead) {
    // Cleared while the player lies dead: the win waits for the revive, or never comes.
    winPending_ = true;
    return;
  }
  WinGameShow();
}

void LevelController::LoadWaveSurvival() {
  modeBasedFunction = [this](std::vector<int32_t>& skins) { return FunctionSurvival(skins); };
  // There is no test for a last wave here, since survival ends only with a loss.
  if (result_.lost || !endlessLevel) return;
  if (waveLoading_) {
    waveEndAsked_ = true;
    return;
  }
  LoadWaveCore();
}

void LevelController::OnPlayerRevived() {
  // After an ordinary defeat no win is waiting, and the revive changes nothing here.
  if (!winPending_) return;
  winPending_ = false;
  WinGameShow();
}

void LevelController::LoadWaveCore() {
  // Raised before anything is spawned and lowered in OnWaveStart; in between, both loaders just
  // note the request.
  waveLoading_ = true;
  auto* camera = CameraFollow::Instance();
  if (camera) camera->isOnNextWave = true;
  if (currentMode == GameMode::Survival) {
    caption_ = "Endless mode - Wave " + std::to_string(currentWave + 1);
    // The record is stored as the wave loads, not when it is beaten: with a best of 6, loading the
    // wave of index 6 saves 7 at once, even if the player then quits.
    if (bestWave < currentWave + 1) {
      bestWave = currentWave + 1;
      SetText(bestWaveTxt.Get(), "Best Wave: " + std::to_string(bestWave));
      PlayerPersistentData::SetBestWave(bestWave);
    }
  } else {
    caption_ = (chapter ? chapter->name : std::string()) + " - Level " + std::to_string(LevelId() + 1) + " - Wave " +
               std::to_string(currentWave + 1);
  }
  SetText(textLevelAndWave.Get(), caption_);
  // Only between waves, as the first one has no fight before it. OnWaveStart calls TimeFreeze
  // again with MAX_TIMESCALE to end the slowdown begun here.
  if (currentWave > 0) {
    if (Player* p = Player::instance.Get()) p->Idle();
    if (auto* slow = SlowmotionController::Instance()) slow->TimeFreeze(0.25f);
  }
  std::vector<int32_t> skinIds;
  // The enemies must exist before the bars are handed out, because ChangeHealthBarUI pairs bars
  // with this list by position.
  std::vector<EnemyAI*> enemies = modeBasedFunction ? modeBasedFunction(skinIds) : std::vector<EnemyAI*>{};
  waveSpawned_ = !enemies.empty();
  if (auto* bars = HealthBarController::Instance()) bars->ChangeHealthBarUI(enemies, skinIds);
  if (auto* boost = TrainingBoostController::Instance()) boost->Precast(currentMode);
  // Without a countdown the wave starts inside this very call, so OnWaveStart may load a further
  // wave before LoadWaveCore returns.
  if (countDown)
    countDown->Cast([this] { OnWaveStart(); });
  else
    OnWaveStart();
}

void LevelController::OnWaveStart() {
  IngameController::StartGame();
  // Read before the increment. From then on currentWave is the number of waves started, which is
  // also the index of the next one.
  const bool first = currentWave == 0;
  ++currentWave;
  if (first) {
    // Missions and the play clock begin when the first wave is released, so the opening countdown
    // does not count towards the level's time.
    if (auto* missions = MissionController::Instance()) missions->MissionReset();
    if (currentMode == GameMode::Story && playCount) playCount->Cast(nullptr);
    if (auto* boost = TrainingBoostController::Instance()) boost->Cast(currentMode);
  }
  if (countDown) countDown->gameObject()->SetActive(false);
  if (auto* slow = SlowmotionController::Instance()) slow->TimeFreeze(SlowmotionController::MAX_TIMESCALE);
  if (auto* camera = CameraFollow::Instance()) camera->isOnNextWave = false;
  // Must be lowered before the LoadWave call below; otherwise the loader would only note the
  // request again and no wave would come.
  waveLoading_ = false;
  // The wave's last enemy can fall during its own countdown (to a trap, or the bot's reach): the
  // next wave its death asked for comes now. Only a fall counts, not an arena cleared by leaving;
  // a story wave that spawned nobody goes on too (a survival one would repeat for ever).
  const bool asked = std::exchange(waveEndAsked_, false);
  auto* manager = EnemyManager::Instance();
  // Without an EnemyManager nothing counts as cleared, so no wave is loaded from here.
  const bool cleared = manager && manager->Enemies().empty();
  if (cleared && (asked || (!waveSpawned_ && currentMode == GameMode::Story)) && LoadWave) LoadWave();
}

// Returns null after a warning when the skin has no template or the template lacks an EnemyAI; the
// spawners then leave that enemy out and go on with the rest of the wave.
EnemyAI* LevelController::MakeEnemy(int32_t skin) {
  if (skin < 0 || static_cast<size_t>(skin) >= stickmanTemplates.size() ||
      !stickmanTemplates[static_cast<size_t>(skin)]) {
    engine::Log::Warning("Something wrong! No enemy template for skin {}", skin);
    return nullptr;
  }
  engine::GameObject* root = nullptr;
  {
    // Built hidden: the enemy manager places and shows the wave.
    engine::BuildScope scope;
    root = engine::Instantiate(stickmanTemplates[static_cast<size_t>(skin)]);
    if (root) root->SetActive(false);
  }
  EnemyAI* e = root ? root->GetComponent<EnemyAI>() : nullptr;
  if (!e) engine::Log::Warning("Something wrong! The enemy template of skin {} has no EnemyAI", skin);
  return e;
}

std::vector<EnemyAI*> LevelController::FunctionStory(std::vector<int32_t>& skinIds) {
  std::vector<EnemyAI*> list;
  skinIds.clear();
  // An index outside the wave list yields no enemies, which LoadWaveCore records in waveSpawned_.
  if (!level || currentWave < 0 || currentWave >= static_cast<int32_t>(level->enemyWaves.size())) return list;
  const EnemyWave& wave = level->enemyWaves[static_cast<size_t>(currentWave)];
  auto* weapons = WeaponManager::Instance();
  for (const EnemySpawn& s : wave.enemySpawns) {
    const auto skin = static_cast<int32_t>(s.skin);
    // Noted before the enemy is built, so skinIds keeps an entry even for one that could not be
    // made; its positions need not match the returned list.
    skinIds.push_back(skin);
    EnemyAI* e = MakeEnemy(skin);
    if (!e) continue;
    const auto type = static_cast<int32_t>(s.type);
    // Type value 1 with a coefficient of 1.5 gives 1.5 * (500 + 500) = 1500 health and 50 + 100 =
    // 150 damage; the cast drops any fraction of the health.
    e->SetHealth(static_cast<int>(wave.coefficientHP * (500.0f * static_cast<float>(type) + 500.0f)), true);
    e->SetDamage(50 * type + 100);
    list.push_back(e);
    for (auto [hand, kind] : {std::pair{Hand::Left, s.left}, std::pair{Hand::Right, s.right}}) {
      // Each hand is handled by itself, so an enemy can carry two weapons, one or none.
      if (kind == WeaponType::None || !weapons) continue;
      if (Weapon* w = weapons->GetWeapon(kind)) w->SetToHandCompletely(e, hand);
    }
  }
  if (auto* manager = EnemyManager::Instance()) manager->OnNewWave(list, false);
  // Dressing waits until OnNewWave has taken the wave over, so the dresser works on enemies that
  // are already placed.
  if (enemyDresser)
    for (EnemyAI* e : list) enemyDresser(e);
  return list;
}

std::vector<EnemyAI*> LevelController::FunctionSurvival(std::vector<int32_t>& skinIds) {
  std::vector<EnemyAI*> list;
  skinIds.clear();
  if (!endlessLevel || endlessLevel->enemyWaves.empty()) return list;
  const int32_t n = currentWave;
  // A file with fewer than 25 waves wraps at its own length, which keeps the index in range; the
  // strength below still rises once in 25 waves.
  const size_t cycle = std::min(endlessLevel->enemyWaves.size(), static_cast<size_t>(kSurvivalWaveCycle));
  // With a full file, currentWave 27 plays index 27 % 25 = 2, and a coefficient of 1.5 there
  // becomes 1.5 + 27 / 25 = 2.5, as the integer division gives 1.
  const EnemyWave& wave = endlessLevel->enemyWaves[static_cast<size_t>(n) % cycle];
  auto* weapons = WeaponManager::Instance();
  // Every cycle the same waves come back one health coefficient stronger.
  const float scale = wave.coefficientHP + static_cast<float>(n / kSurvivalWaveCycle);
  for (const EnemySpawn& s : wave.enemySpawns) {
    // The upper bound is exclusive, so the skin is 0, 1 or 2 and the first three templates have to
    // be filled.
    const int32_t skin = engine::Random::Range(0, 3);
    skinIds.push_back(skin);
    EnemyAI* e = MakeEnemy(skin);
    if (!e) continue;
    e->SetStats(s.type, scale);
    list.push_back(e);
    // The opening wave gets no weapons. Later ones draw one for each hand, and a hand for which no
    // weapon or body part is found stays as it was.
    if (n > 0 && weapons) {
      for (Hand hand : {Hand::Left, Hand::Right}) {
        Weapon* w = weapons->GetRandomWeapon(true);
        BodyPart* h = e->GetHand(hand);
        if (!w || !h) continue;
        w->SetToHand(h, hand);
        // SetToHand is followed by activating and tagging the weapon by hand here, where the story
        // spawner makes the single call SetToHandCompletely.
        w->gameObject()->SetActive(true);
        w->gameObject()->SetTag("EnemyDealer");
      }
    }
  }
  if (auto* manager = EnemyManager::Instance()) manager->OnNewWave(list, true);
  if (enemyDresser)
    for (EnemyAI* e : list) enemyDresser(e);
  return list;
}

void LevelController::WinGameShow() {
  // LoseGameShow has the same guard, so whichever of the two runs first decides the fight and a
  // reward is paid at most once.
  if (result_.won || result_.lost) return;
  result_.won = true;
  // Stars, gold and the next level's unlock are one commit: a kill in between never keeps the
  // stars without the gold (a replay pays only the replay amount).
  engine::Prefs::Transaction win;
  if (auto* boost = TrainingBoostController::Instance()) boost->Recast(currentMode);
  const int32_t currentLevelId = LevelId();
  const int32_t chapterId = chapter ? chapter->id : 0;
  // Read ahead of the rating, because this win's stars are stored within the same transaction;
  // read afterwards, a first win would look like a replay and pay less.
  const bool isPlayedAgain = PlayerPersistentData::GetLevelStar(chapterId, currentLevelId) != 0;
  // The level's time as the play-time counter shows it: the third mission's clock.
  if (playCount) {
    playCount->Pause();
    result_.seconds = playCount->currentValue + static_cast<int32_t>(playCount->step);
  }
  auto* missions = MissionController::Instance();
  // The time has to be in place before GetMissionStar rates the level.
  if (missions) missions->missionChanging.completingSecond = result_.seconds;
  const int32_t star = missions ? missions->GetMissionStar() : 1;
  int32_t gold = 0;
  if (chapter) {
    // A first win of level id 4 with 3 stars and a base reward of 100 pays (2 * 0.25 + 1) * (100 +
    // 40) = 210. A replay with a reduced base of 20 pays 20 + 5 * 4 = 40, whatever the stars.
    gold = isPlayedAgain ? chapter->reducedBaseReward + 5 * currentLevelId
                         : static_cast<int32_t>((static_cast<float>(star - 1) * 0.25f + 1.0f) *
                                                static_cast<float>(chapter->baseReward + 10 * currentLevelId));
  }
  result_.star = star;
  result_.gold = gold;
  result_.replay = isPlayedAgain;
  if (cardOpenEvent) cardOpenEvent->OddChancesLoad(isPlayedAgain);
  // Paid, rated and unlocked now, before any animation: whatever ends the screen later, the win
  // is already in the profile, exactly once.
  PlayerPersistentData::Earn(Currency::Gold, gold);
  if (chapter && currentLevelId + 1 < static_cast<int32_t>(chapter->levels.size()))
    PlayerPersistentData::GetNextLevel(chapterId, currentLevelId, false);
  // A failed save does not stop the win: the flag is kept, and WinRoutine has the win screen say
  // that nothing was saved.
  result_.saved = win.Commit();
  if (!result_.saved) engine::Log::Error("Level won but the progress could not be saved");
  engine::Log::Info("Level won: chapter {} level {}, {} stars, {} gold{}", chapterId + 1, currentLevelId + 1, star,
                    gold, isPlayedAgain ? " (replay)" : "");
  StartRoutine(WinRoutine(isPlayedAgain, currentLevelId));
}

engine::Routine LevelController::WinRoutine(bool isPlayedAgain, int32_t currentLevelId) {
  (void)isPlayedAgain;
  co_await engine::RealSeconds(2.5);
  try {
    SuggestedFunction next;
    // On the chapter's last level next stays empty, so the win screen is loaded without a next
    // step.
    if (chapter && currentLevelId + 1 < static_cast<int32_t>(chapter->levels.size())) {
      const int32_t chapterId = chapter->id;
      // Captures the ids by value and not this, so the callback still works when the controller is
      // gone.
      next = [chapterId, currentLevelId] {
        if (auto* flow = AsyncLoad::Instance()) flow->LoadMenuToLevel(chapterId, currentLevelId);
      };
    }
    if (winGameLoad) {
      winGameLoad->Load(result_.star, result_.gold, std::move(next));
      winGameLoad->ShowNotSaved(!result_.saved);
    }
  } catch (const std::exception& e) {
    engine::Log::Info("Win screen filling failed: {}", e.what());
  }
  // Cleared just before the screen opens and tested a second later: an interstitial the player
  // sets off from a button in that second replaces the automatic one.
  IngameController::isCancelRatePopUp = false;
  auto* screens = UIScreenManager::Instance();
  auto* events = UIScreenEvent::Instance();
  if (screens && events) events->ScreenOn(screens->GetScreen(IngameScreenName::EndgameWin));
  co_await engine::RealSeconds(1);
  if (!IngameController::isCancelRatePopUp) {
    try {
      CheckInterAdsWithReturn();
    } catch (const std::exception& e) {
      engine::Log::Info("Interstitial offer failed: {}", e.what());
    }
  }
}

void LevelController::CheckInterAds() { OfferInterstitial(true); }

bool LevelController::CheckInterAdsWithReturn() { return OfferInterstitial(false); }

bool LevelController::OfferInterstitial(bool fromButton) {
  if (static_cast<int>(PlayerPersistentData::TutorialState()) < 2) return false;
  // The ad may close after the scene has gone, so its callback holds a weak handle to the cards
  // and tests it.
  engine::Ref<CardOpenEvent> cards = cardOpenEvent;
  bool shown = IngameController::ShowInterstitial([cards] {
    if (cards) cards->TimeLeft(false);
  });
  if (!shown) return false;
  // The card countdown waits while the interstitial covers it.
  if (cardOpenEvent) cardOpenEvent->TimeLeft(true);
  // Raised only for a button's interstitial, since the flag exists to call off the timed offers
  // that are still waiting.
  if (fromButton) IngameController::isCancelRatePopUp = true;
  PublisherBridge::LogEvent("watch_inter_ads");
  return true;
}

void LevelController::LoseGameShow() {
  if (result_.won || result_.lost) return;
  result_.lost = true;
  if (auto* boost = TrainingBoostController::Instance()) boost->Recast(currentMode);
  if (currentMode == GameMode::Survival) {
    if (loseReward) {
      loseReward->gameObject()->SetActive(true);
      // OnWaveStart has already advanced currentWave, so a fall in the wave of index 4 reads "Wave
      // 5"; a fall during a countdown shows the last wave that started.
      loseReward->SetText("Your score: Wave " + std::to_string(currentWave));
    }
    if (loseAdsBtn) loseAdsBtn->gameObject()->SetActive(false);
    if (homeBtn) homeBtn->gameObject()->SetActive(true);
    SetText(adviseTxt.Get(), endlessModeAdvices[static_cast<size_t>(engine::Random::Range(0, 2))]);
    return;
  }
  if (loseReward) loseReward->gameObject()->SetActive(false);
  if (homeBtn) homeBtn->gameObject()->SetActive(false);
  SetText(adviseTxt.Get(), "Upgrade your character to defeat 'em all");
  const int32_t currentLevelId = LevelId();
  if (chapter && currentLevelId + 1 < static_cast<int32_t>(chapter->levels.size())) {
    const int32_t chapterId = chapter->id;
    // With true the result just decides whether the ad icon shows. The click below repeats the
    // call with false, as a win does to unlock the next level.
    if (loseAdsIcon) loseAdsIcon->SetActive(PlayerPersistentData::GetNextLevel(chapterId, currentLevelId, true));
    if (loseAdsBtn) {
      // The handler is added to the event and not put in place of an older one; the guard on
      // result_.lost keeps it from being added twice in a fight.
      loseAdsBtn->clickEvent += [chapterId, currentLevelId] {
        PlayerPersistentData::GetNextLevel(chapterId, currentLevelId, false);
        if (auto* flow = AsyncLoad::Instance()) flow->LoadMenuToLevel(chapterId, currentLevelId);
      };
      loseAdsBtn->gameObject()->SetActive(true);
    }
  } else if (loseAdsBtn) {
    loseAdsBtn->gameObject()->SetActive(false);
  }
}

void LevelController::SetCountdownActive(bool state) {
  if (countDown) countDown->gameObject()->SetActive(state);
}

// Holds the clock that times the level, apart from the wave countdown, which has its own pause in
// OnTimeStopOrResume.
void LevelController::PlayTimePause() {
  playTimePaused_ = true;
  if (playCount) playCount->Pause();
}

void LevelController::PlayTimeResume() {
  playTimePaused_ = false;
  if (playCount) playCount->Resume();
}

// Called by PauseGame and ResumeGame. It touches only the countdown before a wave, so pausing
// there delays OnWaveStart and with it the release of the fighters.
void LevelController::OnTimeStopOrResume(bool isStop) {
  if (!countDown) return;
  if (isStop)
    countDown->Pause();
  else
    countDown->Resume();
}

}  // namespace brawlix
