#pragma once
// Analytics events and remote configuration. The remote values arrive once per start; only the
// keys the fetch holds with valid values are written, so a missing interval keeps the stored one.
#include <string>

#include "engine/core/Component.h"

namespace brawlix {

enum class DependencyStatus;
enum class FetchOutcome;

class AnalyticsManager : public engine::Component {
 public:
  DependencyStatus dependencyStatus{};

  // Whether the rating prompt pays its prize (remote "Rate_Type" is 1). Read by the settings
  // screen's RateUsPrized; false until the remote values arrive.
  static bool RateUsPrized();
  static void SetRateUsPrized(bool on);

  void FetchDataAsync();
  void FetchComplete(FetchOutcome outcome);
  void GetData();
  void LogGameEvent(const std::string& eventName);
  std::string GetConfigData(const std::string& cfgName);

  void OnEnable() override;

 private:
  bool started_ = false;
};

}  // namespace brawlix
