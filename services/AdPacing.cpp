/*
 * Decides whether a request for an ad reaches the mediation component, and wraps the caller's
 * callbacks for it. Interstitials must pass two switches and an interval first; rewarded requests
 * skip those checks and fall back to a pop-up; the banner follows the switches alone. The settings
 * live in the player's persistent data, the time of the last interstitial on the one instance that
 * Awake keeps.
 */
#include "services/AdPacing.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "foundation/AudioController.h"
#include "foundation/TravelerRefs.h"
#include "profile/PlayerPersistentData.h"
#include "services/AdMediation.h"
#include "services/PublisherBridge.h"
#include "services/RewardFailedPopUp.h"

namespace brawlix {

int AdPacing::CanShowAd() { return PlayerPersistentData::AdPacingCanShowAd(); }
void AdPacing::SetCanShowAd(int value) { PlayerPersistentData::SetAdPacingCanShowAd(value); }
float AdPacing::TimeShowAds() { return PlayerPersistentData::AdPacingInterval(); }
void AdPacing::SetTimeShowAds(float value) { PlayerPersistentData::SetAdPacingInterval(value); }

void AdPacing::Awake() {
  AdPacing* existing = Instance();
  // A later duplicate destroys its whole game object and returns before it can take over the
  // instance, so the first keeps its ad reference and its last show time.
  if (existing && existing != this) {
    engine::Destroy(gameObject());
    return;
  }
  SetInstanceBrutely(this);
  engine::DontDestroyOnLoad(gameObject());
}

bool AdPacing::ShowInterstitialAd(std::function<void()> onCloseAction) {
  engine::Event<> onClose;
  if (onCloseAction) onClose += std::move(onCloseAction);
  if (CanShowAd() != 1 || PublisherBridge::CanShowAd() != 1) return false;
  // With an interval of 45 and the last show at 100, a request at 130 is refused and one at 145
  // passes. The last time starts at 0, so the first interstitial waits for the clock to reach 45.
  if (engine::Time::time() - lastTimeShowAd < TimeShowAds()) return false;
  if (!adMediation || !adMediation->ShowInterstitial(std::move(onClose))) return false;
  // Stamped only after the wrapper accepted the show, so a refused request does not restart the
  // interval.
  lastTimeShowAd = engine::Time::time();
  return true;
}

void AdPacing::ShowRewardedAd(std::function<void()> onCompleted, std::function<void()> onInit,
                              std::function<void()> onFailed) {
  if (adMediation && adMediation->IsShowing()) {
    // One ad at a time: this request gets no outcome, the running ad keeps its own.
    engine::Log::Info("Ad already showing");
    return;
  }
  engine::Event<> completed;
  if (onCompleted) {
    completed += std::move(onCompleted);
    completed += [] {
      if (auto* audio = AudioController::Instance()) audio->AdsReward();
    };
  }
  engine::Event<> failed;
  if (onFailed) failed += std::move(onFailed);

  if (!adMediation || !adMediation->ShowReward(std::move(completed), std::move(failed))) {
    engine::Log::Info("Failed Popup: {}; the reward-failed pop-up opens",
                      adMediation ? "no rewarded ad is ready" : "no ad service");
    RewardFailedPopUp::Open();
    return;
  }
  if (onInit) onInit();
}

void AdPacing::ShowBannerAd() {
  if (!adMediation) return;
  if (CanShowAd() == 1 && PublisherBridge::CanShowAd() == 1)
    adMediation->ShowBanner();
  else
    adMediation->HideBanner();  // bought ad-free: a banner already up goes too
}

void AdPacing::HideBannerAd() {
  if (adMediation) adMediation->HideBanner();
}

}  // namespace brawlix
