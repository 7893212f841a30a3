/*
 * Supplies remote configuration values from local JSON, with the delays and failures of a real
 * fetch. FetchAsync takes its outcome from the service script and, on success, has Load pick a
 * source and ReadValues check it into text values. The result waits in fetched_ until Activate
 * copies it to active_, the only map GetValue reads. A fetch alone therefore changes nothing for
 * the game.
 */
#include "services/LocalRemoteConfig.h"

#include <climits>
#include <ctime>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/platform/Resources.h"
#include "foundation/StrictJson.h"
#include "services/ServiceQueue.h"
#include "services/ServiceScript.h"

namespace brawlix {
namespace {

// The keys the game reads, with the kind of value each must have.
enum class Kind { Integer, Text };
// The bounds are inclusive and apply to Integer keys; Text entries fill them with zeros that are
// not read.
struct KnownKey {
  const char* key;
  Kind kind;
  long long min, max;
};
// A key listed here is held to its kind and range. TimeOffsetShowAds takes 0 and 86400, while
// 86401 is reported and left out.
constexpr KnownKey kKnown[] = {
    {"TimeOffsetShowAds", Kind::Integer, 0, 86400},
    {"Rate_Type", Kind::Integer, -1000000, 1000000},
    {"crosspromotion_url_game", Kind::Text, 0, 0},
    {"image_url_game", Kind::Text, 0, 0},
};

// Has no extension; Load adds ".json" only to name the source in error messages.
constexpr const char* kResource = "Services/RemoteConfig";

}  // namespace

LocalRemoteConfig::LocalRemoteConfig(ServiceScript& script, std::string file)
    : script_(script), file_(std::move(file)) {}
LocalRemoteConfig::~LocalRemoteConfig() { *alive_ = false; }

// One bad key does not spoil the rest: it adds an error and the loop goes on, so the result can be
// true with errors present. Values are added to out, which is not cleared first.
bool LocalRemoteConfig::ReadValues(const std::string& text, const std::string& source,
                                   std::map<std::string, std::string>& out, std::vector<std::string>& errors) {
  std::string problem;
  nlohmann::json j = ParseStrictJson(text, problem);
  // The parser reports through problem, so that is checked before the parsed value is looked at.
  if (!problem.empty()) {
    errors.push_back(source + ": " + problem);
    return false;
  }
  if (!j.is_object()) {
    errors.push_back(source + ": must hold a JSON object of remote values");
    return false;
  }
  for (auto& [key, v] : j.items()) {
    const KnownKey* known = nullptr;
    for (const auto& k : kKnown)
      if (key == k.key) known = &k;
    if (known && known->kind == Kind::Integer) {
      // An unsigned value above the largest long long would wrap to a small one in get<long long>.
      const bool fits =
          v.is_number_integer() &&
          !(v.is_number_unsigned() && v.get<unsigned long long>() > static_cast<unsigned long long>(LLONG_MAX));
      // The order matters: fits is tested first, so get<long long> is not reached for text, for a
      // fraction such as 2.5 or for a number too large to hold.
      if (!fits || v.get<long long>() < known->min || v.get<long long>() > known->max) {
        errors.push_back(source + ": " + key + ": must be a whole number from " + std::to_string(known->min) + " to " +
                         std::to_string(known->max));
        continue;
      }
      out[key] = std::to_string(v.get<long long>());
    } else if (known || v.is_string()) {
      if (!v.is_string()) {
        errors.push_back(source + ": " + key + ": must be text");
        continue;
      }
      out[key] = v.get<std::string>();
    } else if (v.is_number() || v.is_boolean()) {
      // Keys outside the table are still passed on, as their JSON text: true becomes "true" and
      // 1.5 becomes "1.5". Null, lists and nested objects are refused.
      out[key] = v.dump();
    } else {
      errors.push_back(source + ": " + key + ": must be a number, text or true/false");
    }
  }
  return true;
}

// Reads exactly one source, in the order script, chosen file, shipped resource. A chosen file that
// cannot be opened is a failure and does not fall back to the resource.
bool LocalRemoteConfig::Load(std::map<std::string, std::string>& out) {
  std::string text, source;
  if (script_.remoteValues) {
    text = *script_.remoteValues;
    source = "service script remote.values";
  } else if (!file_.empty()) {
    std::ifstream in(file_);
    if (!in) {
      engine::Log::Error("Remote configuration: cannot read {}", file_);
      return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    text = ss.str();
    source = file_;
  } else {
    if (engine::Resources::AssetsRoot().empty()) return true;  // nothing shipped: every key keeps its default
    try {
      text = engine::Resources::LoadText(kResource);
    } catch (const std::exception& e) {
      engine::Log::Error("Remote configuration: {}", e.what());
      return false;
    }
    source = std::string("Resources/") + kResource + ".json";
  }
  std::vector<std::string> errors;
  bool ok = ReadValues(text, source, out, errors);
  for (const auto& e : errors) engine::Log::Error("Remote configuration: {}", e);
  return ok;
}

// The cache age is ignored, so each successful fetch reads its source anew, and it does so when
// the answer is delivered, not when the call is made.
void LocalRemoteConfig::FetchAsync(double, std::function<void(FetchOutcome)> done) {
  ServiceStep step = script_.Next("remote.fetch");
  info_.lastFetchStatus = LastFetchStatus::Pending;
  std::function<void()> answer;
  if (step.reply == ServiceReply::Fail) {
    answer = [this, done] {
      info_ = {LastFetchStatus::Failure, FetchFailureReason::Error, {}};
      if (done) done(FetchOutcome::Faulted);
    };
  } else if (step.reply == ServiceReply::Throttled) {
    answer = [this, done] {
      // Names an hour from now as a local time of day without a date: at 23:30:00 the text is
      // "00:30:00".
      std::time_t later = std::time(nullptr) + 3600;
      char buf[16] = {};
      std::tm tm{};
      localtime_r(&later, &tm);
      std::strftime(buf, sizeof buf, "%H:%M:%S", &tm);
      info_ = {LastFetchStatus::Failure, FetchFailureReason::Throttled, buf};
      if (done) done(FetchOutcome::Faulted);
    };
  } else {
    answer = [this, done] {
      std::map<std::string, std::string> values;
      if (!Load(values)) {
        info_ = {LastFetchStatus::Failure, FetchFailureReason::Error, {}};
        if (done) done(FetchOutcome::Faulted);
        return;
      }
      // Replaced as a whole and only after a good load, so a failed fetch keeps the values of the
      // last good one, and a key gone from the source is gone here too.
      fetched_ = std::move(values);
      // Updated before done runs, so the callback can read the outcome from Info().
      info_ = {LastFetchStatus::Success, FetchFailureReason::Unknown, {}};
      if (done) done(FetchOutcome::Completed);
    };
  }
  ServiceQueue::Deliver(step, kFetchDelay, alive_, answer);
}

// No value means that the key was absent, was refused or has not been activated yet; the caller
// then uses its own default.
std::optional<std::string> LocalRemoteConfig::GetValue(const std::string& key) const {
  auto it = active_.find(key);
  if (it == active_.end()) return std::nullopt;
  return it->second;
}

}  // namespace brawlix
