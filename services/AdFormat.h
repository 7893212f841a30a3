#pragma once
// One full-screen ad format, interstitial or rewarded, as both sides of the ad service see it:
// the name its calls are logged and scripted under, and the service's calls and events for it.
// The wrapper (AdMediation) and the local service keep their state in one slot per format built
// on this, so the two formats share their code and differ only where the reward does.
#include <string>

#include "services/AdService.h"

namespace brawlix {

struct AdFormat {
  bool rewarded;
  // "interstitial" or "rewarded": the calls are "load_" + kind and "show_" + kind.
  const char* kind;
  engine::Event<std::string> AdService::*loaded;
  engine::Event<std::string, int> AdService::*loadFailed;
  engine::Event<std::string> AdService::*displayed;
  engine::Event<std::string, int> AdService::*displayFailed;
  engine::Event<std::string> AdService::*hidden;

  void Load(AdService& service, const std::string& unit) const {
    rewarded ? service.LoadRewardedAd(unit) : service.LoadInterstitial(unit);
  }
  bool IsReady(const AdService& service, const std::string& unit) const {
    return rewarded ? service.IsRewardedAdReady(unit) : service.IsInterstitialReady(unit);
  }
  void Show(AdService& service, const std::string& unit) const {
    rewarded ? service.ShowRewardedAd(unit) : service.ShowInterstitial(unit);
  }
};

inline const AdFormat kInterstitialAd{false,
                                      "interstitial",
                                      &AdService::interLoaded,
                                      &AdService::interLoadFailed,
                                      &AdService::interDisplayed,
                                      &AdService::interDisplayFailed,
                                      &AdService::interHidden};
inline const AdFormat kRewardedAd{true,
                                  "rewarded",
                                  &AdService::rewardLoaded,
                                  &AdService::rewardLoadFailed,
                                  &AdService::rewardDisplayed,
                                  &AdService::rewardDisplayFailed,
                                  &AdService::rewardHidden};

}  // namespace brawlix
