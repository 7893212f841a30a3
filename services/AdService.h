#pragma once
// The ad mediation service as the wrapper sees it: loads, readiness, shows and the events that
// follow, each delivered on the main thread. LocalAdService is ours; a phone build puts the real
// service behind the same calls.
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Math.h"

namespace brawlix {

// Error codes the service reports with a failure.
enum class AdErrorCode {
  Unspecified = -1,
  NoFill = 204,
  NetworkError = -1000,
  Timeout = -1001,
  FullscreenAdAlreadyShowing = -23,
  DisplayFailed = -4205
};
const char* AdErrorCodeName(int code);

class AdService {
 public:
  virtual ~AdService() = default;

  // Starts initialisation; `initialized` follows.
  virtual void Initialize(const std::string& sdkKey) = 0;

  virtual void LoadInterstitial(const std::string& unit) = 0;
  virtual bool IsInterstitialReady(const std::string& unit) const = 0;
  virtual void ShowInterstitial(const std::string& unit) = 0;

  virtual void LoadRewardedAd(const std::string& unit) = 0;
  virtual bool IsRewardedAdReady(const std::string& unit) const = 0;
  virtual void ShowRewardedAd(const std::string& unit) = 0;

  // One banner per unit, at the bottom centre; creating it starts its loading.
  virtual void CreateBanner(const std::string& unit) = 0;
  virtual void SetBannerExtraParameter(const std::string& unit, const std::string& key, const std::string& value) = 0;
  virtual void SetBannerBackgroundColor(const std::string& unit, engine::Color color) = 0;
  virtual void ShowBanner(const std::string& unit) = 0;
  virtual void HideBanner(const std::string& unit) = 0;

  engine::Event<> initialized;

  engine::Event<std::string> interLoaded, interDisplayed, interClicked, interHidden;
  engine::Event<std::string, int> interLoadFailed, interDisplayFailed;

  engine::Event<std::string> rewardLoaded, rewardDisplayed, rewardClicked, rewardRevenuePaid, rewardHidden,
      rewardReceived;
  engine::Event<std::string, int> rewardLoadFailed, rewardDisplayFailed;

  engine::Event<std::string> bannerLoaded, bannerClicked, bannerRevenuePaid;
  engine::Event<std::string, int> bannerLoadFailed;
};

}  // namespace brawlix
