/*
 * Start hands the daily reward its state, then readies the wheel and launches a routine that calls
 * ShowTime for as long as it runs. Due times and spin counts are read from the static DailyTimers
 * and PlayerPersistentData, so the controller itself counts nothing down.
 */
#include "menus/DateTimeController.h"

#include "engine/core/Routine.h"
#include "menus/AsyncLoad.h"
#include "menus/DailyReward.h"
#include "menus/Spin.h"
#include "profile/DailyTimers.h"
#include "profile/PlayerPersistentData.h"

namespace brawlix {

bool DateTimeController::LockDaily() {
  AsyncLoad* flow = AsyncLoad::Instance();
  return flow && flow->lockDaily;
}

void DateTimeController::SetLockDaily(bool on) {
  if (AsyncLoad* flow = AsyncLoad::Instance()) flow->lockDaily = on;
}

void DateTimeController::Start() {
  bool lock = LockDaily();
  if (dailyReward) dailyReward->ShowDaily(PlayerPersistentData::RewardDay(), CheckRewardDaily(), lock);
  // Every arrival uses the lock up, due or not: a later plain return to the menu is not held back.
  SetLockDaily(false);
  if (!spin) spin = Spin::Instance();
  CheckSpinDaily();
  SpinCounting();
}

bool DateTimeController::CheckRewardDaily() const { return DailyTimers::RewardDue(); }

void DateTimeController::CheckSpinDaily() {
  // The refill comes before the stored count is read for the label, so spins granted now show at
  // once.
  DailyTimers::RefillAdSpins(maxAdsSpinADay);
  if (spin) {
    spin->maxAdsSpinADay = maxAdsSpinADay;
    spin->SetSpinLeftText(PlayerPersistentData::DailySpinTime());
  }
}

void DateTimeController::SpinCounting() {
  if (spin) spin->FreeSpinVisualize(false);
  ShowTime();
  StartRoutine(Counting());
}

engine::Routine DateTimeController::Counting() {
  while (true) {
    co_await engine::RealSeconds(0.1);
    ShowTime();
  }
}

void DateTimeController::ShowTime() {
  if (!spin) spin = Spin::Instance();
  Spin* wheel = spin.Get();
  const int remaining = DailyTimers::FreeSpinSecondsLeft();
  if (remaining <= 0) {
    // A turning wheel is left alone; the next tick, 0.1 s later, tries again until it has stopped.
    if (wheel && !wheel->isSpinning) wheel->FreeSpinVisualize(true);
    return;
  }
  if (wheel) wheel->ShowCountdown(remaining);
}

}  // namespace brawlix
