#pragma once
// A weapon or skin won as a prize (the daily calendar's last day, the wheel): it becomes owned,
// and the shop's card of it, when the shop screen exists, shows it as owned.
#include <functional>

#include "profile/LoadingItem.h"

namespace brawlix {

class EquipableReward {
 public:
  // Installed by the shop screen; told (kind, id) after each grant.
  static inline std::function<void(LoadingItem, int)> shopCardChanged;

  // isNotInWheel: the prize came from elsewhere than the wheel, so the wheel swaps it out.
  static void Grant(LoadingItem kind, int id, bool isNotInWheel);
};

}  // namespace brawlix
