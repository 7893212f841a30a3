#pragma once
// The menu's keeper of the daily timers: at each menu start it lays out the daily reward (and
// lets it open by itself when due), refills the wheel's spins for ads on a new calendar day, and
// then every 0.1 s of real time shows the free spin's countdown or switches the free spin on.
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "foundation/Singleton.h"

namespace brawlix {

class DailyReward;
class Spin;

class DateTimeController : public Singleton<DateTimeController> {
 public:
  engine::Ref<DailyReward> dailyReward;
  // Wheel spins for ads granted per calendar day.
  int maxAdsSpinADay = 5;
  engine::Ref<Spin> spin;
  static constexpr float REWARD_DURATION = 28800;

  // The menu is being entered on the way to another screen: the daily reward does not open by
  // itself this time. Kept on the scene-flow service, so it outlives the load that sets it.
  static bool LockDaily();
  static void SetLockDaily(bool on);

  bool CheckRewardDaily() const;
  void CheckSpinDaily();
  void SpinCounting();
  void ShowTime();

 protected:
  void Start() override;

 private:
  engine::Routine Counting();
};

}  // namespace brawlix
