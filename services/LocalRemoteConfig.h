#pragma once
// Our remote configuration: the values of a JSON file (the shipped resource or a file of the
// player's choice, or the service script's own), checked when fetched. A value of the wrong type
// is left out with an error naming the file and the key, so that key keeps the game's default.
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "services/RemoteConfigService.h"

namespace brawlix {

class ServiceScript;

class LocalRemoteConfig : public RemoteConfigService {
 public:
  static constexpr double kFetchDelay = 0.5;

  LocalRemoteConfig(ServiceScript& script, std::string file);
  ~LocalRemoteConfig() override;

  void FetchAsync(double cacheAgeSeconds, std::function<void(FetchOutcome)> done) override;
  FetchInfo Info() const override { return info_; }
  void Activate() override { active_ = fetched_; }
  std::optional<std::string> GetValue(const std::string& key) const override;

  // Checks a values object; bad keys are left out and reported through `errors`. False when the
  // text is not a JSON object at all.
  static bool ReadValues(const std::string& text, const std::string& source, std::map<std::string, std::string>& out,
                         std::vector<std::string>& errors);

 private:
  bool Load(std::map<std::string, std::string>& out);
  ServiceScript& script_;
  std::string file_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  FetchInfo info_;
  std::map<std::string, std::string> fetched_, active_;
};

}  // namespace brawlix
