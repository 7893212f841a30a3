#pragma once
// The ad pacing facade: whether an ad may be shown (the ad-free switches and the interval between
// interstitials), the game's callbacks around the ad wrapper, and the pop-up when no rewarded ad
// is ready. One instance, surviving scene loads, on the services object (ServiceHost).
#include <functional>

#include "engine/core/Object.h"
#include "foundation/Singleton.h"

namespace brawlix {

class AdMediation;

class AdPacing : public Singleton<AdPacing> {
 public:
  engine::Ref<AdMediation> adMediation;
  // Game time (scaled clock) when the last interstitial was shown; 0 at start, not stored.
  double lastTimeShowAd = 0;

  // Second switch of interstitials and banner ("Applovin_CanShowAd", default 1).
  static int CanShowAd();
  static void SetCanShowAd(int value);
  // Seconds of game time between interstitials ("Applovin_TimeShowAds", default 45).
  static float TimeShowAds();
  static void SetTimeShowAds(float value);

  // Shows an interstitial when the switches and the interval allow and one is ready. True when
  // shown; onCloseAction then runs once when the player closes it, and never when false.
  bool ShowInterstitialAd(std::function<void()> onCloseAction = nullptr);
  // Shows a rewarded ad whatever the ad-free switches say. onInit runs when the ad starts, then
  // exactly one of onCompleted (the reward was earned) and onFailed (closed early, failed to play).
  // With no ad ready the reward-failed pop-up opens and none of the three runs.
  void ShowRewardedAd(std::function<void()> onCompleted, std::function<void()> onInit = nullptr,
                      std::function<void()> onFailed = nullptr);
  // The banner, shown only while both bridges' CanShowAd are 1.
  void ShowBannerAd();
  void HideBannerAd();

  void Awake() override;
};

}  // namespace brawlix
