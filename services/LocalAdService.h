#pragma once
// Our ad service: ads load after a short real-time delay and can fail, as the script says. In a
// window an unscripted show puts up a placeholder ad and waits for the player; without one the
// viewer watches to the end after a second. Every call is logged for tests.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "services/AdFormat.h"
#include "services/AdService.h"

namespace brawlix {

class AdPlaceholder;
class BannerStrip;
class ServiceScript;

class LocalAdService : public AdService {
 public:
  struct Call {
    std::string name;  // "load_interstitial", "show_rewarded", ...
    std::string unit;
    double realTime = 0;
    double gameTime = 0;
  };
  // Default delays in real seconds (authored: fast enough to never keep a player waiting).
  static constexpr double kInitDelay = 0.3, kLoadDelay = 0.5, kShowDelay = 1.0, kBannerRetry = 30.0;

  LocalAdService(ServiceScript& script, bool windowed);
  ~LocalAdService() override;

  void Initialize(const std::string& sdkKey) override;
  void LoadInterstitial(const std::string& unit) override;
  bool IsInterstitialReady(const std::string& unit) const override;
  void ShowInterstitial(const std::string& unit) override;
  void LoadRewardedAd(const std::string& unit) override;
  bool IsRewardedAdReady(const std::string& unit) const override;
  void ShowRewardedAd(const std::string& unit) override;
  void CreateBanner(const std::string& unit) override;
  void SetBannerExtraParameter(const std::string& unit, const std::string& key, const std::string& value) override;
  void SetBannerBackgroundColor(const std::string& unit, engine::Color color) override;
  void ShowBanner(const std::string& unit) override;
  void HideBanner(const std::string& unit) override;

  const std::vector<Call>& Calls() const { return calls_; }
  std::vector<Call> CallsNamed(const std::string& name) const;
  bool BannerVisible() const { return bannerVisible_ && bannerLoaded_; }
  int BannersCreated() const { return bannersCreated_; }
  const std::map<std::string, std::string>& BannerParameters() const { return bannerParameters_; }
  // The placeholder ad on screen, if any (window runs).
  AdPlaceholder* Placeholder() const { return placeholder_.Get(); }

 private:
  // One format's ads: which units are loaded.
  struct AdSlot {
    const AdFormat& format;
    std::map<std::string, bool> ready;
  };
  void Log(const std::string& name, const std::string& unit);
  void Load(AdSlot& slot, const std::string& unit);
  static bool IsReady(const AdSlot& slot, const std::string& unit);
  void Show(AdSlot& slot, const std::string& unit);
  void LoadBanner();
  void UpdateStrip();
  ServiceScript& script_;
  bool windowed_;
  // Each answer carries the generation it was made in; a replaced service drops its answers.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  std::vector<Call> calls_;
  AdSlot inter_{kInterstitialAd, {}}, reward_{kRewardedAd, {}};
  std::string bannerUnit_;
  bool bannerLoaded_ = false, bannerVisible_ = false;
  int bannersCreated_ = 0;
  std::map<std::string, std::string> bannerParameters_;
  engine::Ref<AdPlaceholder> placeholder_;
  engine::Ref<BannerStrip> strip_;
};

}  // namespace brawlix
