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
  inter.unitId = s.adUnitIdInter;
  reward.unitId = s.adUnitIdReward;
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
  Load(inter);
  Load(reward);
}

void AdMediation::Update() {
  CheckInterstitial();
  CheckRewardedVideo();
}

// ---- loading ----

void AdMediation::Load(AdSlot& slot) { slot.format.Load(Services::Ads(), slot.unitId); }
bool AdMediation::IsReady(const AdSlot& slot) const { return slot.format.IsReady(Services::Ads(), slot.unitId); }

void AdMediation::OnLoaded(AdSlot& slot) { slot.retryAttempt = 0; }

void AdMediation::OnLoadFailed(AdSlot& slot) {
  ++slot.retryAttempt;
  StartRoutine(RetryLoad(slot.format.rewarded, std::pow(2.0, std::min(6, slot.retryAttempt))));
}

engine::Routine AdMediation::RetryLoad(bool rewarded, double seconds) {
  co_await engine::Seconds(seconds);  // game time: the retries wait while the game clock stops
  Load(rewarded ? reward : inter);
}

void AdMediation::OnInterLoaded(std::string) { OnLoaded(inter); }
void AdMediation::OnInterLoadFailed(std::string, int) { OnLoadFailed(inter); }
void AdMediation::OnRewardLoaded(std::string) { OnLoaded(reward); }
void AdMediation::OnRewardLoadFailed(std::string, int) { OnLoadFailed(reward); }

// ---- showing ----

bool AdMediation::Show(AdSlot& slot, const char* notReady) {
  if (!IsReady(slot)) {
    engine::Log::Info("{}", notReady);
    return false;
  }
  engine::Log::Info("Showing");
  slot.showing = true;
  slot.scene = ServiceQueue::SceneLoads();
  insideShow_ = true;
  slot.format.Show(Services::Ads(), slot.unitId);
  insideShow_ = false;
  return true;
}

void AdMediation::Finish(AdSlot& slot, bool done) {
  if (insideShow_) {
    // Answered inside the show call: the caller's own step after a successful show comes first.
    engine::Ref<AdMediation> self(this);
    const bool rewarded = slot.format.rewarded;
    ServiceQueue::Post(0, [self, rewarded, done] {
      if (self) self->Finish(rewarded ? self->reward : self->inter, done);
    });
    return;
  }
  if (!slot.showing) return;
  slot.showing = false;
  // Taken out first: each show's callbacks run at most once, whatever they do.
  engine::Event<> outcome = std::move(done ? slot.onDone : slot.onFailed);
  slot.onDone.Clear();
  slot.onFailed.Clear();
  if (ServiceQueue::SceneLoads() != slot.scene) {
    if (!slot.format.rewarded) {
      if (!outcome.Empty())
        engine::Log::Info("Interstitial closed after its scene was gone; its callbacks are dropped");
      return;
    }
    // The player earned it, wherever they went since: the reward is still paid (the callbacks
    // hold their screens by handle and pay the profile without them). A failure has nothing left
    // to give back.
    if (!done) {
      engine::Log::Info("Rewarded ad failed after its scene was gone; nothing to give back");
      return;
    }
    engine::Log::Info("Rewarded ad ended after its scene was gone; paying its reward");
  }
  outcome.Invoke();
}

// ---- interstitial ----

bool AdMediation::ShowInterstitial(engine::Event<> onClose) {
  if (IsShowing()) {
    engine::Log::Info("Ad already showing");
    return false;
  }
  inter.onDone = std::move(onClose);
  inter.closedFlag = false;
  return Show(inter, "Ad not ready");
}

void AdMediation::OnInterDisplayed(std::string) {}

void AdMediation::OnInterDisplayFailed(std::string, int code) {
  engine::Log::Info("Interstitial failed to display: {}", AdErrorCodeName(code));
  // The show is over without a close: its callbacks still run once, so the game goes on.
  if (inter.showing) Finish(inter, true);
  Load(inter);
}

void AdMediation::OnInterHidden(std::string) {
  if (!inter.showing) return;  // a second close of the same ad
  inter.closedFlag = true;
  Finish(inter, true);
  CheckInterstitial();
}

void AdMediation::CheckInterstitial() {
  // The one place that loads the next interstitial after a close.
  if (!inter.closedFlag || inter.showing) return;
  inter.closedFlag = false;
  Load(inter);
}

// ---- rewarded ----

bool AdMediation::ShowReward(engine::Event<> onCompleted, engine::Event<> onFailed) {
  if (IsShowing()) {
    engine::Log::Info("Ad already showing");
    return false;
  }
  reward.closedFlag = false;
  rewardCompletedFlag = false;
  reward.onDone = std::move(onCompleted);
  reward.onFailed = std::move(onFailed);
  return Show(reward, "Reward based video ");
}

void AdMediation::OnRewardDisplayed(std::string) {}

void AdMediation::OnRewardDisplayFailed(std::string, int code) {
  engine::Log::Info("Rewarded ad failed to display: {}", AdErrorCodeName(code));
  if (reward.showing && !reward.closedFlag) {
    rewardCompletedFlag = false;
    Finish(reward, false);
  }
  Load(reward);
}

void AdMediation::OnRewardReceived(std::string) {
  if (!reward.showing || rewardCompletedFlag) return;  // no show waiting, or the reward came twice
  rewardCompletedFlag = true;
  if (reward.closedFlag) CheckRewardedVideo();  // it came just after the close: it still counts
}

void AdMediation::OnRewardHidden(std::string) {
  if (!reward.showing || reward.closedFlag) return;  // a second close of the same ad
  reward.closedFlag = true;
  rewardClosedAt_ = engine::Time::realtimeSinceStartup();
  CheckRewardedVideo();
}

void AdMediation::CheckRewardedVideo() {
  if (!reward.closedFlag) return;
  if (!rewardCompletedFlag && engine::Time::realtimeSinceStartup() - rewardClosedAt_ < kRewardGrace) {
    // The reward can trail the close a little; the per-frame check decides once the grace is over.
    return;
  }
  reward.closedFlag = false;
  const bool completed = rewardCompletedFlag;
  rewardCompletedFlag = false;
  Finish(reward, completed);
  Load(reward);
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
