/*
 * Pays the reward calendar. Claim asks DailyTimers whether a day is due, then writes the stamp,
 * the next day and the payment inside one transaction, and reports success only after the commit.
 * PayDay does the paying through the profile and EquipableReward and tests no date itself, so a
 * normal claim has to go through Claim.
 */
#include "profile/DailyCalendar.h"

#include "engine/core/Log.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Prefs.h"
#include "profile/DailyTimers.h"
#include "profile/EquipableReward.h"
#include "profile/PlayerPersistentData.h"

namespace brawlix {

namespace {

using P = PlayerPersistentData;

// Day 7's items.
constexpr int kDaySevenSkin = 5;
constexpr int kDaySevenWeapon = 13;

}  // namespace

void DailyCalendar::PayDay(int day, int times) {
  switch (day) {
    case 1:
      // Claimed with times 2, this day pays 100 gold.
      P::Earn(Currency::Gold, 50 * times);
      break;
    case 2:
      P::ChangePowerUpAmount(PowerUp::Heal, 1 * times);
      break;
    case 3:
      P::Earn(Currency::Gold, 100 * times);
      break;
    case 4:
      P::ChangePowerUpAmount(PowerUp::Shield, 2 * times);
      break;
    case 5:
      P::Earn(Currency::Diamond, 2 * times);
      break;
    case 6:
      P::ChangePowerUpAmount(PowerUp::PowerBuff, 2 * times);
      break;
    case 7:
      // Owning twice changes nothing: the items once, the gold every time.
      EquipableReward::Grant(LoadingItem::Skin, kDaySevenSkin, true);
      EquipableReward::Grant(LoadingItem::Weapon, kDaySevenWeapon, true);
      P::Earn(Currency::Gold, 200 * times);
      break;
    default:
      break;
  }
}

bool DailyCalendar::Claim(int times) {
  if (!DailyTimers::RewardDue()) return false;
  // Read before SetRewardDay moves the calendar on, so PayDay and the log get the day being
  // claimed.
  const int day = P::RewardDay();
  engine::Prefs::Transaction claim;
  // With this stamp stored, RewardDue is false for the rest of the calendar day, which stops a
  // second claim.
  P::SaveDaily(DailyChecker::DailyReward, engine::Clock::Now());
  // After day 7 this stores 8, which RewardDue takes as the end of the calendar.
  P::SetRewardDay(day + 1);
  PayDay(day, times);
  if (!claim.Commit()) {
    engine::Log::Warning("Daily reward of day {} could not be stored; it stays due", day);
    return false;
  }
  engine::Log::Info("Daily reward of day {} claimed x{}", day, times);
  return true;
}

std::string DailyCalendar::RewardText(int day) {
  static const char* kTexts[] = {"+50", "x1", "+100", "x2", "+2", "x2", "+200"};
  return day >= 1 && day <= 7 ? kTexts[day - 1] : "";
}

}  // namespace brawlix
