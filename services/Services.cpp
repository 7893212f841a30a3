/*
 * Keeps the one installed set of services and hands out references into it. A getter that finds no
 * set builds the local one over an empty script first. UseLocal replaces the whole set, so a
 * reference taken before it must not be used after it.
 */
#include "services/Services.h"

#include <filesystem>

#include "engine/core/RunEnd.h"
#include "services/LocalAdService.h"
#include "services/LocalAnalytics.h"
#include "services/LocalRemoteConfig.h"
#include "services/LocalStore.h"
#include "services/OfflineWebClient.h"
#include "services/ServiceQueue.h"
#include "services/ServiceScript.h"

namespace brawlix {
namespace {

// Members are destroyed in reverse order, so the script, declared first, outlives the services
// built on it.
struct Installed {
  ServiceScript script;
  LocalServiceOptions options;
  std::unique_ptr<AdService> ads;
  std::unique_ptr<StoreService> store;
  std::unique_ptr<AnalyticsService> analytics;
  std::unique_ptr<RemoteConfigService> remote;
  std::unique_ptr<WebClient> web;
};

Installed& I() {
  static Installed i;
  return i;
}
// The next run gets the plain local services unless it installs its own. The services go before
// the script they answer from, as in UseLocal.
const engine::ResetAtRunEnd resetInstalled{[] {
  Installed& i = I();
  i.ads.reset();
  i.store.reset();
  i.analytics.reset();
  i.remote.reset();
  i.web.reset();
  // Assignment goes member by member, script first; without the resets above, the old services
  // would still be alive while their script was replaced.
  i = Installed{};
}};

std::string InData(const std::string& dir, const char* name) {
  if (dir.empty()) return {};
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  return (std::filesystem::path(dir) / name).string();
}

void EnsureInstalled() {
  // `ads` stands for the whole set, because UseLocal fills all five together.
  if (!I().ads) Services::UseLocal(ServiceScript{});
}

}  // namespace

void Services::UseLocal(const ServiceScript& script, LocalServiceOptions options) {
  Installed& i = I();
  // The old services go first: their pending answers die with them.
  i.ads.reset();
  i.store.reset();
  i.analytics.reset();
  i.remote.reset();
  i.web.reset();
  // The services are built from this stored copy, since the argument may be a temporary, as it is
  // in EnsureInstalled.
  i.script = script;
  i.options = std::move(options);
  const std::string& dir = i.options.dataDirectory;
  i.ads = std::make_unique<LocalAdService>(i.script, i.options.windowed);
  i.store = std::make_unique<LocalStore>(i.script, i.options.windowed, InData(dir, "store-ledger.json"));
  i.analytics = std::make_unique<LocalAnalytics>(i.script, InData(dir, "analytics.jsonl"));
  i.remote = std::make_unique<LocalRemoteConfig>(i.script, i.options.remoteConfigFile);
  i.web = std::make_unique<OfflineWebClient>(i.script);
}

void Services::Reset() {
  ServiceQueue::Clear();
  UseLocal(ServiceScript{});
}

AdService& Services::Ads() {
  EnsureInstalled();
  return *I().ads;
}
StoreService& Services::Store() {
  EnsureInstalled();
  return *I().store;
}
AnalyticsService& Services::Analytics() {
  EnsureInstalled();
  return *I().analytics;
}
RemoteConfigService& Services::Remote() {
  EnsureInstalled();
  return *I().remote;
}
WebClient& Services::Web() {
  EnsureInstalled();
  return *I().web;
}
ServiceScript& Services::Script() {
  EnsureInstalled();
  return I().script;
}
// Installs nothing, unlike the getters above: before the first install it returns the default
// options.
const LocalServiceOptions& Services::Options() { return I().options; }

}  // namespace brawlix
