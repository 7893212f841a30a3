#pragma once
// The seven-day reward calendar: day n can be claimed on any calendar day after the last claim,
// once, plainly or paid twice for an ad; missed days neither reset nor skip it, and after day 7
// it is over for good.
#include <string>

namespace brawlix {

class DailyCalendar {
 public:
  // Pays day `day` (1..7) `times` over: gold, diamonds and power-ups `times` over, the items of
  // day 7 once. Nothing for a day outside the calendar.
  static void PayDay(int day, int times);
  // Claims the day due, paid `times` over, as one commit with its stamp and the next day. False
  // when nothing is due (a second claim the same day, a late second ad callback) or the store
  // refused, and then nothing changed.
  static bool Claim(int times);
  // The slot's caption of a day's reward: "+50", "x1", "+2", ...
  static std::string RewardText(int day);
};

}  // namespace brawlix
