#pragma once
// When to ask for a rating (every fourth finished game, never after the player has rated, never
// over an interstitial) and what rating does: opens the store page and pays its prize once.
#include <string>

#include "engine/core/Object.h"
#include "foundation/Singleton.h"

namespace brawlix {

class UIScreen;

class RateUsController : public Singleton<RateUsController> {
 public:
  engine::Ref<UIScreen> rateUs;
  static constexpr int RATE_PRIZE = 500;

  // The store page of this build.
  static std::string StoreUrl();
  void CheckShow(bool isShowingInterAds);
  void Rate();
};

}  // namespace brawlix
