/*
 * Stands between the game and the ad wrapper adsApplovin: it checks the switches and the interval,
 * passes the callbacks on and handles refusals. Both its own switch and the one in OrvaneBridge
 * must be 1 for interstitials and the banner, while rewarded ads ignore them. The instance kept by
 * Awake holds the time that spaces the interstitials.
 */
#include "services/ApplovinBridge.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "foundation/Traveller_Refs.h"
#include "menus/AudioController.h"
#include "profile/PlayerPersistentData.h"
#include "services/AdsApplovinManager.h"
#include "services/OrvaneBridge.h"
#include "services/RewardFailedPopUp.h"

namespace brawlix {

int ApplovinBridge::CanShowAd() { return PlayerPersistentData::ApplovinCanShowAd(); }
void ApplovinBridge::SetCanShowAd(int value) { PlayerPersistentData::SetApplovinCanShowAd(value); }
float ApplovinBridge::TimeShowAds() { return PlayerPersistentData::ApplovinTimeShowAds(); }
void ApplovinBridge::SetTimeShowAds(float value) { PlayerPersistentData::SetApplovinTimeShowAds(value); }

void ApplovinBridge::Awake() {
  ApplovinBridge* existing = Instance();
  // The first instance wins; a later one removes its own game object and leaves before registering
  // itself.
  if (existing && existing != this) {
    engine::Destroy(gameObject());
    return;
  }
  SetInstanceBrutely(this);
  engine::DontDestroyOnLoad(gameObject());
}

bool ApplovinBridge::ShowInterAdsApplovin(std::function<void()> onCloseAction) {
  engine::Event<> onClose;
  if (onCloseAction) onClose += std::move(onCloseAction);
  if (CanShowAd() != 1 || OrvaneBridge::CanShowAd() != 1) return false;
  if (engine::Time::time() - lastTimeShowAd < TimeShowAds()) return false;
  // The wrapper is asked last, after the cheap checks. When it refuses, the close callback is
  // dropped without being run and the last show time stays unchanged.
  if (!adsApplovin || !adsApplovin->ShowInterstitial(std::move(onClose))) return false;
  lastTimeShowAd = engine::Time::time();
  return true;
}

void ApplovinBridge::ShowRewarAdsApplovin(std::function<void()> onCompleted, std::function<void()> onInit,
                                          std::function<void()> onFailed) {
  // Tested before the show is tried, because a refusal further down would open the failure pop-up
  // while an ad is still up.
  if (adsApplovin && adsApplovin->IsShowing()) {
    // One ad at a time: this request gets no outcome, the running ad keeps its own.
    engine::Log::Info("Ad already showing");
    return;
  }
  engine::Event<> completed;
  if (onCompleted) {
    completed += std::move(onCompleted);
    // The sound is tied to a completion callback, so a request without one stays silent. The audio
    // controller is looked up when the reward arrives, and may be absent then.
    completed += [] {
      if (auto* audio = AudioController::Instance()) audio->AdsReward();
    };
  }
  engine::Event<> failed;
  if (onFailed) failed += std::move(onFailed);

  if (!adsApplovin || !adsApplovin->ShowReward(std::move(completed), std::move(failed))) {
    engine::Log::Info("Failed Popup: {}; the reward-failed pop-up opens",
                      adsApplovin ? "no rewarded ad is ready" : "no ad service");
    RewardFailedPopUp::Open();
    return;
  }
  // Reached only when the wrapper accepted the show, so a refused request never runs onInit.
  if (onInit) onInit();
}

void ApplovinBridge::ShowBannerAdsApplovin() {
  if (!adsApplovin) return;
  if (CanShowAd() == 1 && OrvaneBridge::CanShowAd() == 1)
    adsApplovin->ShowBanner();
  else
    adsApplovin->HidenBanner();  // bought ad-free: a banner already up goes too
}

void ApplovinBridge::HidenBannerAdsApplovin() {
  if (adsApplovin) adsApplovin->HidenBanner();
}

}  // namespace brawlix
