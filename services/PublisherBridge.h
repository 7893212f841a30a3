#pragma once
// The publisher-services facade: store purchases, analytics events, remote configuration and the
// cross-promotion picture, each delegated to its service component. One instance, surviving
// scene loads, on the services object (ServiceHost).
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "foundation/Singleton.h"
#include "services/CrossPromotionPosition.h"

namespace brawlix {

class AnalyticsManager;
class InAppPurchaseManager;
class PromotionManager;

class PublisherBridge : public Singleton<PublisherBridge> {
 public:
  engine::Ref<AnalyticsManager> analytics;
  engine::Ref<InAppPurchaseManager> iap;
  engine::Ref<PromotionManager> promo;

  // 1 until the ad-free pack is bought, then 0 for good ("CanShowAd", default 1).
  static int CanShowAd();
  static void SetCanShowAd(int value);
  // The interstitial interval from remote configuration ("TimeShowAds", default 45).
  static float TimeShowAds();
  static void SetTimeShowAds(float value);

  // Buys a store product; onSuccess runs once when the purchase went through, never otherwise.
  void PurchaseIAP(const std::string& sku, engine::Event<> onSuccess);
  void PurchaseIAP(const std::string& sku, std::function<void()> onSuccess);
  void RestorePurchase();

  // Logs "Log Event: " + name and sends it to analytics. Static so fighters and screens can log
  // before the services object exists (tests, demo scenes); the event is then kept in memory only.
  static void LogEvent(const std::string& eventName);
  // Events logged this run, oldest first.
  static const std::vector<std::string>& LoggedEvents();
  static void ClearLoggedEvents();

  // Whether the rating prompt pays its prize (remote "Rate_Type" is 1; false until the remote
  // values arrive).
  static bool RateUsPrized();

  // The remote configuration value as text ("" when the key is not held).
  std::string GetConfig(const std::string& cfgName);

  void RateGame() {}
  void Rate() {}
  void ShareGame() {}

  void SetupCrossPromotion(const std::string& clickUrl, const std::string& imageUrl, engine::Vec2 size,
                           CrossPromotionPosition position);
  void ShowPromotion();
  void HidePromotion();

  void Awake() override;
  void OnEnable() override;
};

}  // namespace brawlix
