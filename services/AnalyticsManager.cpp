/*
 * Runs the start-up chain of analytics and remote configuration. OnEnable checks the dependencies,
 * and only when they are available logs the app start and fetches; FetchComplete activates a
 * successful fetch and lets GetData hand the values to cross-promotion, the ad intervals and the
 * rating prize. The steps continue in callbacks, so each checks that the component still exists.
 */
#include "services/AnalyticsManager.h"

#include <charconv>
#include <optional>

#include "engine/core/Log.h"
#include "engine/core/RunEnd.h"
#include "engine/render/Camera.h"
#include "services/AdPacing.h"
#include "services/AnalyticsService.h"
#include "services/PublisherBridge.h"
#include "services/RemoteConfigService.h"
#include "services/Services.h"

namespace brawlix {
namespace {

// Kept outside the component, so it can be read without an instance; the reset below puts it back
// to false when a run ends.
bool rateUsPrized = false;
const engine::ResetAtRunEnd resetPrized{[] { rateUsPrized = false; }};

// A whole number, or nothing for a missing or malformed value.
std::optional<long long> IntegerValue(const std::optional<std::string>& text) {
  if (!text || text->empty()) return std::nullopt;
  long long v = 0;
  auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), v);
  // The number must fill the whole text: "45" gives 45, while "45s" and "4.5" stop early and give
  // nothing. A value too large for the type is reported through ec and is rejected too.
  if (ec != std::errc() || end != text->data() + text->size()) return std::nullopt;
  return v;
}

}  // namespace

bool AnalyticsManager::RateUsPrized() { return rateUsPrized; }
void AnalyticsManager::SetRateUsPrized(bool on) { rateUsPrized = on; }

void AnalyticsManager::OnEnable() {
  // Disabling and enabling the component again must not log a second app start or fetch again.
  if (started_) return;
  started_ = true;
  engine::Ref<AnalyticsManager> self(this);
  Services::Analytics().CheckDependencies([self](DependencyStatus status) {
    if (!self) return;
    self->dependencyStatus = status;
    if (status == DependencyStatus::Available) {
      Services::Analytics().LogEvent(AnalyticsService::kAppOpen);
      self->FetchDataAsync();
    } else {
      engine::Log::Error("Could not resolve all analytics dependencies: {}", DependencyStatusName(status));
    }
  });
}

void AnalyticsManager::FetchDataAsync() {
  engine::Log::Info("Fetching data...");
  engine::Ref<AnalyticsManager> self(this);
  Services::Remote().FetchAsync(0, [self](FetchOutcome outcome) {
    if (self) self->FetchComplete(outcome);
  });
}

void AnalyticsManager::FetchComplete(FetchOutcome outcome) {
  // The outcome only picks a log line; whether values are applied depends on the status the
  // service reports below.
  switch (outcome) {
    case FetchOutcome::Canceled:
      engine::Log::Info("Fetch canceled.");
      break;
    case FetchOutcome::Faulted:
      engine::Log::Info("Fetch encountered an error.");
      break;
    case FetchOutcome::Completed:
      engine::Log::Info("Fetch completed successfully!");
      break;
  }
  const FetchInfo info = Services::Remote().Info();
  switch (info.lastFetchStatus) {
    case LastFetchStatus::Success:
      // Activation comes before GetData, which reads its values through the same service. The
      // other statuses skip both, so the stored settings stay as they are.
      Services::Remote().Activate();
      GetData();
      break;
    case LastFetchStatus::Failure:
      if (info.lastFetchFailureReason == FetchFailureReason::Throttled)
        engine::Log::Info("Fetch throttled until {}", info.throttledEndTime);
      else
        engine::Log::Error("Fetch failed for unknown reason");
      break;
    case LastFetchStatus::Pending:
      engine::Log::Info("Latest Fetch call still pending.");
      break;
  }
}

void AnalyticsManager::GetData() {
  RemoteConfigService& remote = Services::Remote();
  const std::string url = remote.GetValue("crosspromotion_url_game").value_or("");
  const std::string image = remote.GetValue("image_url_game").value_or("");
  // Both addresses are needed; with either missing or empty, cross-promotion is not set up.
  if (!url.empty() && !image.empty())
    if (PublisherBridge* bridge = PublisherBridge::Instance()) {
      // The picture is a square of 15% of the view width, so a view 1920 wide gives a side of 288.
      const float side = 0.15f * static_cast<float>(engine::Camera::viewWidth());
      bridge->SetupCrossPromotion(url, image, {side, side}, CrossPromotionPosition::BottomLeft);
    }
  // Only values the fetch really holds are written: a missing interval must not become 0 (an
  // interstitial after every game), and a missing rating type keeps the prize as it was.
  if (auto interval = IntegerValue(remote.GetValue("TimeOffsetShowAds")); interval && *interval >= 0) {
    // Both bridges get the same interval, as each keeps its own. A remote 0 is accepted and
    // removes the wait, while -5 is refused and leaves both untouched.
    PublisherBridge::SetTimeShowAds(static_cast<float>(*interval));
    AdPacing::SetTimeShowAds(static_cast<float>(*interval));
  } else {
    engine::Log::Info("TimeOffsetShowAds not in the remote values; keeping {}", AdPacing::TimeShowAds());
  }
  if (auto rate = IntegerValue(remote.GetValue("Rate_Type"))) {
    engine::Log::Info("Rate_Type: {}", *rate);
    // Just 1 turns the prize on; another whole number, such as 0 or 2, turns it off.
    SetRateUsPrized(*rate == 1);
  } else {
    engine::Log::Info("Rate_Type not in the remote values");
  }
}

void AnalyticsManager::LogGameEvent(const std::string& eventName) { Services::Analytics().LogEvent(eventName); }

std::string AnalyticsManager::GetConfigData(const std::string& cfgName) {
  // A missing key comes back as an empty string, so callers cannot tell it from a key whose value
  // is empty.
  return Services::Remote().GetValue(cfgName).value_or("");
}

}  // namespace brawlix
