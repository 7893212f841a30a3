#include "profile/OnlineStack.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/platform/Prefs.h"
#include "profile/PlayerPersistentData.h"

namespace brawlix {

void OnlineStack::CatchUp(double now) {
  if (stack >= kMaxStack) return;
  // A run clock never goes back; if the start lies ahead anyway, the period starts now.
  if (now < periodStart) periodStart = now;
  // Whole seconds; a hair under one (sums of frame deltas) is that second.
  const long long elapsed = static_cast<long long>(std::floor(now - periodStart + 1e-6));
  if (elapsed < kSecondsPerStack) return;
  const long long periods = elapsed / kSecondsPerStack;
  stack = static_cast<int>(std::min<long long>(kMaxStack, stack + periods));
  periodStart += static_cast<double>(periods * kSecondsPerStack);
}

int OnlineStack::SecondsLeft(double now) const {
  double left = periodStart + kSecondsPerStack - now + 1e-6;
  return static_cast<int>(std::clamp(left, 0.0, static_cast<double>(kSecondsPerStack)));
}

int OnlineStack::Gold(int stacks) {
  stacks = std::clamp(stacks, 0, kMaxStack);
  return kStartGold * stacks + kIncreasingGold * stacks * (stacks - 1) / 2;
}

bool OnlineStack::Claim(int times, double now) {
  CatchUp(now);
  const int gold = Gold(stack) * times;
  if (gold <= 0) return false;
  engine::Prefs::Transaction claim;
  PlayerPersistentData::Earn(Currency::Gold, gold);
  if (!claim.Commit()) {
    engine::Log::Warning("The online reward could not be stored; it stays on offer");
    return false;
  }
  stack = 0;
  periodStart = now;
  ++claims;
  return true;
}

}  // namespace brawlix
