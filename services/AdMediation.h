#pragma once
// The only component that talks to the ad service: keeps one interstitial and one rewarded ad
// loading (retrying failed loads after 2^min(6, n) s of game time), shows them and turns the
// service's events into the game's callbacks. Every show ends in exactly one outcome: a display
// failure runs the failure path once, a reward that arrives within a second of real time after
// the close still counts, a second close does nothing, and a show while an ad is up is refused.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"

namespace brawlix {

class AdMediation : public engine::Component {
 public:
  // Configuration of the build (ad unit ids are 16 lower-case hex digits).
  std::string sdkKey;
  std::string adUnitIdInter;
  std::string adUnitIdReward;
  std::string bannerAdUnitID;

  int retryAttemptInter = 0;
  int retryAttemptReward = 0;
  bool interClosedFlag = false;
  engine::Event<> onInterClose;
  bool rewardClosedFlag = false;
  bool rewardCompletedFlag = false;
  engine::Event<> rewardedCompleted;
  engine::Event<> rvFailed;
  bool isBannerLoaded = false;

  // Real seconds a reward may arrive after its ad was closed and still count.
  static constexpr double kRewardGrace = 1.0;

  AdMediation();

  void InitializeInterstitialAds();
  void LoadInterstitial();
  bool ShowInterstitial(engine::Event<> onClose);
  void InitializeRewardedAds();
  void LoadRewardedAd();
  bool ShowReward(engine::Event<> onCompleted, engine::Event<> onFailed);
  void InitializeBannerAds();
  void ShowBanner();
  void HideBanner();
  bool isAvailableInter() const;
  bool isAvailableVideo() const;
  bool isAvailableBanner() const { return isBannerLoaded; }
  void CheckInterstitial();
  void CheckRewardedVideo();

  // Whether an ad is on screen (between a show and its outcome).
  bool IsShowing() const { return interShowing_ || rewardShowing_; }
  // Whether the banner is on screen now (loaded, asked for and not hidden since).
  bool IsBannerVisible() const { return isBannerLoaded && bannerWanted_; }
  bool IsInitialized() const { return initialized_; }

  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void OnSdkInitialized();
  void OnInterLoaded(std::string unit);
  void OnInterLoadFailed(std::string unit, int code);
  void OnInterDisplayed(std::string unit);
  void OnInterDisplayFailed(std::string unit, int code);
  void OnInterHidden(std::string unit);
  void OnRewardLoaded(std::string unit);
  void OnRewardLoadFailed(std::string unit, int code);
  void OnRewardDisplayed(std::string unit);
  void OnRewardDisplayFailed(std::string unit, int code);
  void OnRewardHidden(std::string unit);
  void OnRewardReceived(std::string unit);
  void OnBannerLoaded(std::string unit);
  void OnBannerLoadFailed(std::string unit, int code);
  void OnBannerClicked(std::string unit);
  void OnBannerRevenuePaid(std::string unit);
  void ScheduleLoad(bool rewarded, int attempt);
  engine::Routine RetryLoad(bool rewarded, double seconds);
  // Ends the rewarded show with its one outcome.
  void FinishReward(bool completed);
  void FinishInter();
  void ApplyBanner();
  void Subscribe(bool on);

  bool initialized_ = false;
  bool initStarted_ = false;
  bool subscribed_ = false;
  bool bannerCreated_ = false;
  bool bannerWanted_ = false;
  bool bannerShown_ = false;
  bool interShowing_ = false;
  bool rewardShowing_ = false;
  bool insideShow_ = false;
  // The show the pending outcome belongs to; answers for an older one are ignored.
  double rewardClosedAt_ = 0;
  // Scene loads when each show started: callbacks of a scene that is gone are dropped.
  long long rewardScene_ = 0, interScene_ = 0;
};

}  // namespace brawlix
