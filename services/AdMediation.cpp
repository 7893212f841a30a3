#include "services/AdMediation.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "services/AdService.h"
#include "services/ServiceQueue.h"
#include "services/ServiceSettings.h"
#include "services/Services.h"
#include "services/ShowBanner.h"

namespace brawlix {

using engine::Delegate;

AdMediation::AdMediation() {
  const ServiceSettings& s = ServiceSettings::Current();
  sdkKey = s.sdkKey;
  adUnitIdInter = s.adUnitIdInter;
  adUnitIdReward = s.adUnitIdReward;
  bannerAdUnitID = s.bannerAdUnitID;
}

void AdMediation::Subscribe(bool on) {
  if (subscribed_ == on) return;
  subscribed_ = on;
  AdService& ads = Services::Ads();
  using S = Delegate<void(std::string)>;
  using SI = Delegate<void(std::string, int)>;
  auto bind = [on](auto& event, auto handler) {
    if (on)
      event += handler;
    else
      event -= handler;
  };
  bind(ads.initialized, Delegate<void()>(this, &AdMediation::OnSdkInitialized));
  bind(ads.interLoaded, S(this, &AdMediation::OnInterLoaded));
  bind(ads.interLoadFailed, SI(this, &AdMediation::OnInterLoadFailed));
  bind(ads.interDisplayed, S(this, &AdMediation::OnInterDisplayed));
  bind(ads.interDisplayFailed, SI(this, &AdMediation::OnInterDisplayFailed));
  bind(ads.interHidden, S(this, &AdMediation::OnInterHidden));
  bind(ads.rewardLoaded, S(this, &AdMediation::OnRewardLoaded));
  bind(ads.rewardLoadFailed, SI(this, &AdMediation::OnRewardLoadFailed));
  bind(ads.rewardDisplayed, S(this, &AdMediation::OnRewardDisplayed));
  bind(ads.rewardDisplayFailed, SI(this, &AdMediation::OnRewardDisplayFailed));
  bind(ads.rewardHidden, S(this, &AdMediation::OnRewardHidden));
  bind(ads.rewardReceived, S(this, &AdMediation::OnRewardReceived));
  bind(ads.bannerLoaded, S(this, &AdMediation::OnBannerLoaded));
  bind(ads.bannerLoadFailed, SI(this, &AdMediation::OnBannerLoadFailed));
  bind(ads.bannerClicked, S(this, &AdMediation::OnBannerClicked));
  bind(ads.bannerRevenuePaid, S(this, &AdMediation::OnBannerRevenuePaid));
}

void AdMediation::Awake() { Subscribe(true); }

void AdMediation::OnDestroy() { Subscribe(false); }

void AdMediation::OnEnable() {
  if (initStarted_) return;
  initStarted_ = true;
  Services::Ads().Initialize(sdkKey);
}

void AdMediation::OnSdkInitialized() {
  if (initialized_) return;  // a second "initialised" from the service changes nothing
  initialized_ = true;
  InitializeBannerAds();
  InitializeInterstitialAds();
  InitializeRewardedAds();
}

void AdMediation::Update() {
  CheckInterstitial();
  CheckRewardedVideo();
}

// ---- loading ----

void AdMediation::InitializeInterstitialAds() { LoadInterstitial(); }
void AdMediation::LoadInterstitial() { Services::Ads().LoadInterstitial(adUnitIdInter); }
void AdMediation::InitializeRewardedAds() { LoadRewardedAd(); }
void AdMediation::LoadRewardedAd() { Services::Ads().LoadRewardedAd(adUnitIdReward); }

void AdMediation::ScheduleLoad(bool rewarded, int attempt) {
  const double seconds = std::pow(2.0, std::min(6, attempt));
  StartRoutine(RetryLoad(rewarded, seconds));
}

engine::Routine AdMediation::RetryLoad(bool rewarded, double seconds) {
  co_await engine::Seconds(seconds);  // game time: the retries wait while the game clock stops
  if (rewarded)
    LoadRewardedAd();
  else
    LoadInterstitial();
}

void AdMediation::OnInterLoaded(std::string) { retryAttemptInter = 0; }

void AdMediation::OnInterLoadFailed(std::string, int) {
  ++retryAttemptInter;
  ScheduleLoad(false, retryAttemptInter);
}

void AdMediation::OnRewardLoaded(std::string) { retryAttemptReward = 0; }

void AdMediation::OnRewardLoadFailed(std::string, int) {
  ++retryAttemptReward;
  ScheduleLoad(true, retryAttemptReward);
}

bool AdMediation::isAvailableInter() const { return Services::Ads().IsInterstitialReady(adUnitIdInter); }
bool AdMediation::isAvailableVideo() const { return Services::Ads().IsRewardedAdReady(adUnitIdReward); }

// ---- interstitial ----

bool AdMediation::ShowInterstitial(engine::Event<> onClose) {
  if (IsShowing()) {
    engine::Log::Info("Ad already showing");
    return false;
  }
  onInterClose = std::move(onClose);
  interClosedFlag = false;
  if (!isAvailableInter()) {
    engine::Log::Info("Ad not ready");
    return false;
  }
  engine::Log::Info("Showing");
  interShowing_ = true;
  interScene_ = ServiceQueue::SceneLoads();
  insideShow_ = true;
  Services::Ads().ShowInterstitial(adUnitIdInter);
  insideShow_ = false;
  return true;
}

void AdMediation::OnInterDisplayed(std::string) {}

void AdMediation::OnInterDisplayFailed(std::string, int code) {
  engine::Log::Info("Interstitial failed to display: {}", AdErrorCodeName(code));
  // The show is over without a close: its callbacks still run once, so the game goes on.
  if (interShowing_) FinishInter();
  LoadInterstitial();
}

void AdMediation::OnInterHidden(std::string) {
  if (!interShowing_) return;  // a second close of the same ad
  interClosedFlag = true;
  FinishInter();
  CheckInterstitial();
}

void AdMediation::FinishInter() {
  if (insideShow_) {
    // Answered inside the show call: the caller's own step after a successful show comes first.
    engine::Ref<AdMediation> self(this);
    ServiceQueue::Post(0, [self] {
      if (self) self->FinishInter();
    });
    return;
  }
  if (!interShowing_) return;
  interShowing_ = false;
  engine::Event<> close = std::move(onInterClose);
  onInterClose.Clear();
  if (ServiceQueue::SceneLoads() != interScene_) {
    if (!close.Empty()) engine::Log::Info("Interstitial closed after its scene was gone; its callbacks are dropped");
    return;
  }
  close.Invoke();
}

void AdMediation::CheckInterstitial() {
  // The one place that loads the next interstitial after a close.
  if (!interClosedFlag || interShowing_) return;
  interClosedFlag = false;
  LoadInterstitial();
}

// ---- rewarded ----

bool AdMediation::ShowReward(engine::Event<> onCompleted, engine::Event<> onFailed) {
  if (IsShowing()) {
    engine::Log::Info("Ad already showing");
    return false;
  }
  rewardClosedFlag = false;
  rewardCompletedFlag = false;
  rewardedCompleted = std::move(onCompleted);
  rvFailed = std::move(onFailed);
  if (!isAvailableVideo()) {
    engine::Log::Info("Reward based video ");
    return false;
  }
  engine::Log::Info("Showing");
  rewardShowing_ = true;
  rewardScene_ = ServiceQueue::SceneLoads();
  insideShow_ = true;
  Services::Ads().ShowRewardedAd(adUnitIdReward);
  insideShow_ = false;
  return true;
}

void AdMediation::OnRewardDisplayed(std::string) {}

void AdMediation::OnRewardDisplayFailed(std::string, int code) {
  engine::Log::Info("Rewarded ad failed to display: {}", AdErrorCodeName(code));
  if (rewardShowing_ && !rewardClosedFlag) {
    rewardCompletedFlag = false;
    FinishReward(false);
  }
  LoadRewardedAd();
}

void AdMediation::OnRewardReceived(std::string) {
  if (!rewardShowing_ || rewardCompletedFlag) return;  // no show waiting, or the reward came twice
  rewardCompletedFlag = true;
  if (rewardClosedFlag) CheckRewardedVideo();  // it came just after the close: it still counts
}

void AdMediation::OnRewardHidden(std::string) {
  if (!rewardShowing_ || rewardClosedFlag) return;  // a second close of the same ad
  rewardClosedFlag = true;
  rewardClosedAt_ = engine::Time::realtimeSinceStartup();
  CheckRewardedVideo();
}

void AdMediation::CheckRewardedVideo() {
  if (!rewardClosedFlag) return;
  if (!rewardCompletedFlag && engine::Time::realtimeSinceStartup() - rewardClosedAt_ < kRewardGrace) {
    // The reward can trail the close a little; the per-frame check decides once the grace is over.
    return;
  }
  rewardClosedFlag = false;
  const bool completed = rewardCompletedFlag;
  rewardCompletedFlag = false;
  FinishReward(completed);
  LoadRewardedAd();
}

void AdMediation::FinishReward(bool completed) {
  if (insideShow_) {
    engine::Ref<AdMediation> self(this);
    ServiceQueue::Post(0, [self, completed] {
      if (self) self->FinishReward(completed);
    });
    return;
  }
  if (!rewardShowing_) return;
  rewardShowing_ = false;
  // Taken out first: each show's callbacks run at most once, whatever they do.
  engine::Event<> done = std::move(completed ? rewardedCompleted : rvFailed);
  rewardedCompleted.Clear();
  rvFailed.Clear();
  if (ServiceQueue::SceneLoads() != rewardScene_) {
    // The player earned it, wherever they went since: the reward is still paid (the callbacks
    // hold their screens by handle and pay the profile without them). A failure has nothing left
    // to give back.
    if (!completed) {
      engine::Log::Info("Rewarded ad failed after its scene was gone; nothing to give back");
      return;
    }
    engine::Log::Info("Rewarded ad ended after its scene was gone; paying its reward");
  }
  done.Invoke();
}

// ---- banner ----

void AdMediation::InitializeBannerAds() {
  if (bannerCreated_) return;  // one banner object for the whole run
  bannerCreated_ = true;
  AdService& ads = Services::Ads();
  ads.CreateBanner(bannerAdUnitID);
  ads.SetBannerExtraParameter(bannerAdUnitID, "adaptive_banner", "true");
  ads.SetBannerBackgroundColor(bannerAdUnitID, engine::Color{0, 0, 0, 0});
}

void AdMediation::ShowBanner() {
  bannerWanted_ = true;
  ApplyBanner();
}

void AdMediation::HideBanner() {
  bannerWanted_ = false;
  ApplyBanner();
}

void AdMediation::ApplyBanner() {
  const bool visible = IsBannerVisible();
  if (bannerCreated_ && visible != bannerShown_) {
    bannerShown_ = visible;
    if (visible)
      Services::Ads().ShowBanner(bannerAdUnitID);
    else
      Services::Ads().HideBanner(bannerAdUnitID);
  }
  for (auto* strip : engine::FindObjectsOfType<brawlix::ShowBanner>()) strip->CheckMask(visible);
}

void AdMediation::OnBannerLoaded(std::string) {
  isBannerLoaded = true;
  // Shown only if the screen on top asked for it (the per-screen rule), not on every load.
  ApplyBanner();
  engine::Log::Info("Banner ad loaded");
}

void AdMediation::OnBannerLoadFailed(std::string, int code) {
  isBannerLoaded = false;
  ApplyBanner();
  engine::Log::Info("Banner ad failed to load with error code: {}", AdErrorCodeName(code));
}

void AdMediation::OnBannerClicked(std::string) { engine::Log::Info("Banner ad clicked"); }
void AdMediation::OnBannerRevenuePaid(std::string) { engine::Log::Info("Banner ad revenue paid"); }

}  // namespace brawlix
