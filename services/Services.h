#pragma once
// Where the facades find the outside services. Until something else is installed, our local
// services answer, from an empty script (every call answers after its default delay).
#include <memory>
#include <string>

namespace brawlix {

class AdService;
class StoreService;
class AnalyticsService;
class RemoteConfigService;
class WebClient;
class ServiceScript;

struct LocalServiceOptions {
  // Unscripted shows and purchases wait for the player on a placeholder ad or a store dialog;
  // without a window they answer by themselves after their default delay.
  bool windowed = false;
  // Where the analytics log and the store's unconfirmed purchases are kept; empty keeps them in
  // memory only.
  std::string dataDirectory;
  // The remote values' JSON file; empty reads the shipped resource "Services/RemoteConfig".
  std::string remoteConfigFile;
};

class Services {
 public:
  static AdService& Ads();
  static StoreService& Store();
  static AnalyticsService& Analytics();
  static RemoteConfigService& Remote();
  static WebClient& Web();
  static ServiceScript& Script();
  static const LocalServiceOptions& Options();

  // Replaces every service with a fresh local one answering from the script. Pending answers of
  // the old services are dropped. Do it before the services object is created.
  static void UseLocal(const ServiceScript& script, LocalServiceOptions options = {});
  // Back to local services with an empty script, in memory (tests).
  static void Reset();
};

}  // namespace brawlix
