/*
 * Carries the stored training boost through a fight in three steps: Precast sets up the display,
 * Cast starts the countdown in story fights, and Recast saves what is left or adds a survival
 * gain. PlayerPersistentData holds the seconds and the percentage between fights, while timeLeft
 * is the live count that CountDown lowers and SaveTrainingTime writes back. Precast comes before
 * Cast because it installs the timeChangedAction through which each tick reaches the text and the
 * bar.
 */
#include "match/TrainingBoostController.h"

#include <cmath>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Prefs.h"
#include "engine/render/SkeletonAnimation.h"
#include "engine/ui/Text.h"
#include "fighters/Player.h"
#include "match/Counting.h"
#include "match/LevelController.h"
#include "menus/AnimatedButton.h"
#include "profile/PlayerPersistentData.h"

namespace brawlix {

// Wave 1 adds nothing and wave 5 adds 13 * 4 / 20 = 2.6; the product is an integer and only the
// division is done in float.
float TrainingBoostController::SurvivalGain(int wave) {
  // (w + 8) and (w - 1) differ by 9, so the product is even: at most one decimal.
  return static_cast<float>((wave + 8) * (wave - 1)) / 20.0f;
}

std::string TrainingBoostController::BonusText(float gain) {
  // Rounding to tenths comes before the whole-number test, so 2.96 becomes 3 and prints as "3",
  // not "3.0".
  const double rounded = std::round(static_cast<double>(gain) * 10.0) / 10.0;
  char buf[32];
  if (rounded == std::floor(rounded))
    std::snprintf(buf, sizeof buf, "%.0f", rounded);
  else
    std::snprintf(buf, sizeof buf, "%.1f", rounded);
  return std::string("Booster Bonus Stats: +") + buf + "%";
}

void TrainingBoostController::SetTrainButton(bool state) {
  if (trainBtn) trainBtn->gameObject()->SetActive(state);
}

void TrainingBoostController::SetActive(bool state) {
  // The bar's parent is switched, so whatever shares it goes too; a bar without a parent is left
  // as it is.
  if (healthBar && healthBar->transform()->parent()) healthBar->transform()->parent()->gameObject()->SetActive(state);
  if (spine) spine->gameObject()->SetActive(state);
}

void TrainingBoostController::Precast(GameMode mode) {
  if (mode == GameMode::Survival) {
    SetTrainButton(false);
    SetActive(false);
    return;
  }
  SetTrainButton(true);
  const int stored = PlayerPersistentData::TrainingBoostTime();
  if (stored <= 0) {
    SetActive(false);
    return;
  }
  switch (showType) {
    case ShowType::Time:
      timeChangedAction = [this](int t) { TextChanged(t); };
      break;
    case ShowType::Bar:
      timeChangedAction = [this](int t) { BarChanged(t); };
      break;
    case ShowType::Both:
      timeChangedAction = [this](int t) {
        TextChanged(t);
        BarChanged(t);
      };
      break;
  }
  SetActive(true);
  if (spine) spine->state().SetAnimation(0, "active", true);
  // A later wave of the same fight shows the time still running, not the time stored at its start.
  OnTimeChanged(running_ ? timeLeft : stored);
}

void TrainingBoostController::Cast(GameMode mode) {
  if (mode == GameMode::Story) TrainedCounting();
}

void TrainingBoostController::Recast(GameMode mode) {
  SaveTrainingTime();
  if (mode == GameMode::Survival) {
    // One gain per survival game, however often its end is announced.
    if (gained_) return;
    gained_ = true;
    auto* level = LevelController::Instance();
    const int wave = level ? level->currentWave : 0;
    const float gain = SurvivalGain(wave);
    // The stack and its clock are one commit.
    engine::Prefs::Transaction boost;
    PlayerPersistentData::SetTrainingBoostStack(PlayerPersistentData::TrainingBoostStack() + gain);
    if (boosterBonusTxt) {
      boosterBonusTxt->gameObject()->SetActive(true);
      boosterBonusTxt->SetText(BonusText(gain));
    }
    // A clock that still has time is not extended: with 40 s left the stack grows and the 40 s
    // stay. A gain of 0, as on wave 1, starts no clock.
    if (gain != 0 && PlayerPersistentData::TrainingBoostTime() == 0)
      PlayerPersistentData::SetTrainingBoostTime(TRAINING_BOOST_DURATION);
    boost.Commit();
    SetTrainButton(false);
    return;
  }
  SetTrainButton(true);
  if (running_) StopRoutine(counting_);
  running_ = false;
  if (boosterBonusTxt) boosterBonusTxt->gameObject()->SetActive(false);
}

void TrainingBoostController::TrainedCounting() {
  const int duration = PlayerPersistentData::TrainingBoostTime();
  if (duration <= 0) return;
  StartBoost();
  if (running_) StopRoutine(counting_);
  // Set before the routine starts: a duration of 1 ends without waiting, and the false it writes
  // to running_ must not be overwritten.
  running_ = true;
  started_ = true;
  counting_ = StartRoutine(CountDown(duration));
}

engine::Routine TrainingBoostController::CountDown(int duration) {
  timeLeft = duration;
  for (;;) {
    // The first second is taken before any wait: a duration of 90 shows 89 at once, and a duration
    // of 1 goes straight to EndBoost.
    --timeLeft;
    if (timeLeft <= 0) {
      timeLeft = 0;
      running_ = false;
      EndBoost();
      co_return;
    }
    OnTimeChanged(timeLeft);
    co_await engine::Seconds(1);
  }
}

void TrainingBoostController::StartBoost() {
  if (Player* p = Player::instance.Get()) p->SetBooster(PlayerPersistentData::TrainingBoostStack());
}

// Leaves the stored time and stack alone; SaveTrainingTime clears them when it finds timeLeft at
// 0. The display is set to 0 before the player check, so it is updated even with no fighter left.
void TrainingBoostController::EndBoost() {
  if (spine) spine->state().SetAnimation(0, "unactive", true);
  OnTimeChanged(0);
  Player* p = Player::instance.Get();
  if (!p) return;
  // Unit::SetBooster(0) cuts health to the plain maximum without healing.
  p->SetBooster(0);
  p->OnHPChanged();
}

void TrainingBoostController::SaveTrainingTime() {
  if (LevelController::currentMode != GameMode::Story) return;
  // Before the first countdown has ended nothing was spent: the stored boost stays as it is.
  if (!started_) return;
  if (timeLeft > 0) {
    // Only the time is written: the percentage stays whole until the time has run out.
    PlayerPersistentData::SetTrainingBoostTime(timeLeft);
  } else {
    engine::Prefs::Transaction spent;
    PlayerPersistentData::SetTrainingBoostTime(0);
    PlayerPersistentData::SetTrainingBoostStack(0);
    spent.Commit();
  }
}

void TrainingBoostController::OnTimeChanged(int t) {
  if (timeChangedAction) timeChangedAction(t);
}

void TrainingBoostController::TextChanged(int t) {
  if (timeText) timeText->SetText(Counting::FormatMMSS(t % 3600));
}

void TrainingBoostController::BarChanged(int t) {
  if (!healthBar) return;
  engine::Vec3 s = healthBar->transform()->localScale();
  // The cast keeps the division in float: 45 s left gives a width of 0.5, where integers would
  // give 0.
  healthBar->transform()->SetLocalScale({static_cast<float>(t) / TRAINING_BOOST_DURATION, s.y, s.z});
}

void TrainingBoostController::OnDestroy() {
  // The fight is over or the game is closing: what is left of a running boost is kept.
  SaveTrainingTime();
}

}  // namespace brawlix
