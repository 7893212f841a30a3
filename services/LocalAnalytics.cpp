/*
 * Answers the dependency check through ServiceQueue as the service script says, and records events
 * at once, in memory and, when a path is set, in the log file. Logging neither waits for the check
 * nor looks at its result. The memory list is capped, while the file only grows.
 */
#include "services/LocalAnalytics.h"

#include <chrono>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "services/ServiceQueue.h"
#include "services/ServiceScript.h"

namespace brawlix {

const char* DependencyStatusName(DependencyStatus s) {
  switch (s) {
    case DependencyStatus::Available:
      return "Available";
    case DependencyStatus::UnavailableDisabled:
      return "UnavailableDisabled";
    case DependencyStatus::UnavailableInvalid:
      return "UnavailableInvalid";
    case DependencyStatus::UnavailableMissing:
      return "UnavailableMissing";
    default:
      return "UnavailableOther";
  }
}

LocalAnalytics::LocalAnalytics(ServiceScript& script, std::string logFile)
    : script_(script), logFile_(std::move(logFile)) {}

LocalAnalytics::~LocalAnalytics() { *alive_ = false; }

void LocalAnalytics::CheckDependencies(std::function<void(DependencyStatus)> done) {
  ServiceStep step = script_.Next("analytics.init");
  // Only a scripted Fail makes the check fail; a Throttled or Cancel reply still counts as
  // Available.
  const DependencyStatus status =
      step.reply == ServiceReply::Fail ? DependencyStatus::UnavailableOther : DependencyStatus::Available;
  ServiceQueue::Deliver(step, kCheckDelay, alive_, [done, status] {
    if (done) done(status);
  });
}

void LocalAnalytics::LogEvent(const std::string& name) {
  events_.push_back(name);
  // The 4097th event drops the oldest 2048 and leaves 2049, so the costly shift of the vector
  // comes once per 2048 events, not on each one.
  if (events_.size() > 4096) events_.erase(events_.begin(), events_.begin() + 2048);
  if (logFile_.empty()) return;
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch());
  nlohmann::json line = {{"event", name}, {"unixMs", ms.count()}, {"gameTime", engine::Time::time()}};
  // Opened per event and appended: a killed game keeps every line written before.
  if (std::FILE* f = std::fopen(logFile_.c_str(), "a")) {
    std::string text = line.dump() + "\n";
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
  } else if (!warned_) {
    // One warning per object: later failures stay silent, though each event still tries to open
    // the file again.
    warned_ = true;
    engine::Log::Warning("Local analytics: cannot append to {}; events are kept in memory only", logFile_);
  }
}

}  // namespace brawlix
