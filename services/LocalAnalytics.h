#pragma once
// Our analytics: each event is appended as one JSON line to a log file (when one is set) and
// kept in memory for tests.
#include <memory>
#include <string>
#include <vector>

#include "services/AnalyticsService.h"

namespace brawlix {

class ServiceScript;

class LocalAnalytics : public AnalyticsService {
 public:
  static constexpr double kCheckDelay = 0.1;

  LocalAnalytics(ServiceScript& script, std::string logFile);
  ~LocalAnalytics() override;

  void CheckDependencies(std::function<void(DependencyStatus)> done) override;
  void LogEvent(const std::string& name) override;

  const std::vector<std::string>& Events() const { return events_; }
  const std::string& logFile() const { return logFile_; }

 private:
  ServiceScript& script_;
  std::string logFile_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  std::vector<std::string> events_;
  bool warned_ = false;
};

}  // namespace brawlix
