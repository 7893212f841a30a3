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
#include "services/AdFormat.h"

namespace brawlix {

class AdMediation : public engine::Component {
 public:
  // One format's ad as the wrapper keeps it: its unit, the failed loads in a row, and the show
  // under way with the callbacks that end it.
  struct AdSlot {
    explicit AdSlot(const AdFormat& format) : format(format) {}
    const AdFormat& format;
    std::string unitId;  // 16 lower-case hex digits, from the build's configuration
    int retryAttempt = 0;
    // The close has come; the next ad loads once the show is over.
    bool closedFlag = false;
    // The close of an interstitial, the earned reward of a rewarded ad.
    engine::Event<> onDone;
    // A rewarded ad that earned nothing.
    engine::Event<> onFailed;
    bool showing = false;
    // Scene loads when the show started: callbacks of a scene that is gone are dropped.
    long long scene = 0;
  };

  // Configuration of the build.
  std::string sdkKey;
  std::string bannerAdUnitID;

  AdSlot inter{kInterstitialAd};
  AdSlot reward{kRewardedAd};
  bool rewardCompletedFlag = false;
  bool isBannerLoaded = false;

  // Real seconds a reward may arrive after its ad was closed and still count.
  static constexpr double kRewardGrace = 1.0;

  AdMediation();

  void Load(AdSlot& slot);
  bool ShowInterstitial(engine::Event<> onClose);
  bool ShowReward(engine::Event<> onCompleted, engine::Event<> onFailed);
  void InitializeBannerAds();
  void ShowBanner();
  void HideBanner();
  bool IsReady(const AdSlot& slot) const;
  bool isAvailableInter() const { return IsReady(inter); }
  bool isAvailableVideo() const { return IsReady(reward); }
  bool isAvailableBanner() const { return isBannerLoaded; }
  void CheckInterstitial();
  void CheckRewardedVideo();

  // Whether an ad is on screen (between a show and its outcome).
  bool IsShowing() const { return inter.showing || reward.showing; }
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
  void OnLoaded(AdSlot& slot);
  void OnLoadFailed(AdSlot& slot);
  engine::Routine RetryLoad(bool rewarded, double seconds);
  // Shows the slot's ad, its callbacks set; false when none is ready.
  bool Show(AdSlot& slot, const char* notReady);
  // Ends the show with its one outcome (an interstitial's is always done).
  void Finish(AdSlot& slot, bool done);
  void ApplyBanner();
  void Subscribe(bool on);

  bool initialized_ = false;
  bool initStarted_ = false;
  bool subscribed_ = false;
  bool bannerCreated_ = false;
  bool bannerWanted_ = false;
  bool bannerShown_ = false;
  bool insideShow_ = false;
  // The show the pending outcome belongs to; answers for an older one are ignored.
  double rewardClosedAt_ = 0;
};

}  // namespace brawlix
