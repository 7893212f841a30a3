#pragma once
// The analytics event service.
#include <functional>
#include <string>

namespace brawlix {

enum class DependencyStatus {
  Available,
  UnavailableDisabled,
  UnavailableInvalid,
  UnavailableMissing,
  UnavailableOther
};
const char* DependencyStatusName(DependencyStatus s);

class AnalyticsService {
 public:
  // The service's own event for a start of the app.
  static constexpr const char* kAppOpen = "app_open";

  virtual ~AnalyticsService() = default;
  // Checks that the service can run; `done` gets the result (on the main thread here).
  virtual void CheckDependencies(std::function<void(DependencyStatus)> done) = 0;
  // Sends an event without parameters.
  virtual void LogEvent(const std::string& name) = 0;
};

}  // namespace brawlix
