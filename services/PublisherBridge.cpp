/*
 * Passes requests on to the purchase, analytics and promotion components, and the ad settings to
 * the saved player data. A component that is not wired is tolerated: purchases log a line,
 * promotion calls do nothing and a configuration read gives empty text. Logged events also go into
 * a list in memory, which needs no instance.
 */
#include "services/PublisherBridge.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RunEnd.h"
#include "engine/core/Time.h"
#include "profile/PlayerPersistentData.h"
#include "services/AnalyticsManager.h"
#include "services/InAppPurchaseManager.h"
#include "services/PromotionManager.h"

namespace brawlix {
namespace {

std::vector<std::string>& Events() {
  static std::vector<std::string> e;
  return e;
}
// The list is static and outlives a run, so without this a new run would begin with the events of
// the last one.
const engine::ResetAtRunEnd resetEvents{[] { Events().clear(); }};
// Enough for a long session; older events are dropped first.
constexpr size_t kMaxKept = 4096;

}  // namespace

int PublisherBridge::CanShowAd() { return PlayerPersistentData::CanShowAd(); }
void PublisherBridge::SetCanShowAd(int value) { PlayerPersistentData::SetCanShowAd(value); }
float PublisherBridge::TimeShowAds() { return PlayerPersistentData::TimeShowAds(); }
void PublisherBridge::SetTimeShowAds(float value) { PlayerPersistentData::SetTimeShowAds(value); }

// A second bridge destroys its whole object, so the components beside it go too, and the first
// keeps its place. Instance() may already return this very bridge, hence the second half of the
// test.
void PublisherBridge::Awake() {
  PublisherBridge* existing = Instance();
  if (existing && existing != this) {
    engine::Destroy(gameObject());
    return;
  }
  SetInstanceBrutely(this);
  engine::DontDestroyOnLoad(gameObject());
}

void PublisherBridge::OnEnable() { engine::Time::SetTargetFrameRate(60); }

// Without a purchase manager onSuccess is dropped unrun, and only the log tells of it.
void PublisherBridge::PurchaseIAP(const std::string& sku, engine::Event<> onSuccess) {
  if (!iap) {
    engine::Log::Info("BuyProductID FAIL. Not initialized.");
    return;
  }
  iap->BuyProduct(sku, std::move(onSuccess));
}

void PublisherBridge::PurchaseIAP(const std::string& sku, std::function<void()> onSuccess) {
  engine::Event<> e;
  // An empty function is left out, so the event never holds something that cannot be called.
  if (onSuccess) e += std::move(onSuccess);
  PurchaseIAP(sku, std::move(e));
}

void PublisherBridge::RestorePurchase() {
  if (iap)
    iap->RestorePurchases();
  else
    engine::Log::Info("RestorePurchases FAIL. Not initialized.");
}

void PublisherBridge::LogEvent(const std::string& eventName) {
  engine::Log::Info("Log Event: {}", eventName);
  auto& e = Events();
  // At 4096 entries the oldest 2048 go in one erase, so the remaining ones are shifted once per
  // 2048 events and not on every call.
  if (e.size() >= kMaxKept) e.erase(e.begin(), e.begin() + kMaxKept / 2);
  e.push_back(eventName);
  if (PublisherBridge* bridge = Instance())
    if (bridge->analytics) bridge->analytics->LogGameEvent(eventName);
}

const std::vector<std::string>& PublisherBridge::LoggedEvents() { return Events(); }
void PublisherBridge::ClearLoggedEvents() { Events().clear(); }

bool PublisherBridge::RateUsPrized() { return AnalyticsManager::RateUsPrized(); }

std::string PublisherBridge::GetConfig(const std::string& cfgName) {
  return analytics ? analytics->GetConfigData(cfgName) : std::string();
}

void PublisherBridge::SetupCrossPromotion(const std::string& clickUrl, const std::string& imageUrl, engine::Vec2 size,
                                          CrossPromotionPosition position) {
  if (promo) promo->SetupCrossPromotion(clickUrl, imageUrl, size, position);
}

void PublisherBridge::ShowPromotion() {
  if (promo) promo->ShowPromotion();
}

void PublisherBridge::HidePromotion() {
  if (promo) promo->HidePromotion();
}

}  // namespace brawlix
