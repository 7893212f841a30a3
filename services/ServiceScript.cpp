/*
 * Turns a service script's JSON text into a list of steps per call and hands those steps out one
 * at a time. Parse checks the nesting and the grammar first, then walks service by service and
 * call by call, with ParseStep judging each step against the reply table and the call it is for.
 * The result is built in a local script and moved to the caller only when the whole text was good,
 * so a failed Parse leaves `out` as it was. Reading a step with Next changes the script, as each
 * call keeps its own position.
 */
#include "services/ServiceScript.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "foundation/StrictJson.h"
#include "services/LocalRemoteConfig.h"

namespace brawlix {
namespace {

using Json = nlohmann::json;

struct ReplyName {
  ServiceReply reply;
  const char* name;
};
// Used in both directions: ParseStep looks a reply up by name, ServiceReplyName by value. A reply
// left out of this table could not be scripted and would print as "?".
constexpr ReplyName kReplies[] = {
    {ServiceReply::Answer, "answer"}, {ServiceReply::Fail, "fail"},
    {ServiceReply::Never, "never"},   {ServiceReply::Twice, "twice"},
    {ServiceReply::Late, "late"},     {ServiceReply::Inside, "inside"},
    {ServiceReply::Early, "early"},   {ServiceReply::RewardAfterClose, "reward_after_close"},
    {ServiceReply::Cancel, "cancel"}, {ServiceReply::Throttled, "throttled"},
};

// Which replies make sense for a call beyond the common six.
bool Allowed(const std::string& call, ServiceReply r) {
  // A reply without a case here passes for every call, so a new one that suits only some calls
  // needs its own case.
  switch (r) {
    case ServiceReply::Early:
      return call == "ads.show_rewarded" || call == "ads.show_interstitial";
    case ServiceReply::RewardAfterClose:
      return call == "ads.show_rewarded";
    case ServiceReply::Cancel:
      return call == "store.buy";
    case ServiceReply::Throttled:
      return call == "remote.fetch";
    default:
      return true;
  }
}

bool ParseStep(const Json& j, const std::string& call, const std::string& where, ServiceStep& step,
               std::string& error) {
  // A step is a bare name or an object; this points at whichever value holds the name, so both
  // forms share the checks below. "fail" and {"reply": "fail"} give the same step, with `after`
  // left at -1.
  const Json* reply = &j;
  if (j.is_object()) {
    for (auto& [k, v] : j.items())
      if (k != "reply" && k != "after") {
        error = where + "." + k + ": unknown field (a step has \"reply\" and \"after\")";
        return false;
      }
    if (!j.contains("reply")) {
      error = where + ".reply: missing";
      return false;
    }
    reply = &j["reply"];
    if (j.contains("after")) {
      const Json& a = j["after"];
      // The type test has to come first, because get<double>() throws on a value that is not a
      // number. Both 0 and 3600 are accepted.
      if (!a.is_number() || a.get<double>() < 0 || a.get<double>() > 3600) {
        error = where + ".after: must be a number of seconds from 0 to 3600";
        return false;
      }
      step.after = a.get<double>();
    }
  }
  if (!reply->is_string()) {
    error = where + (j.is_object() ? ".reply" : "") + ": must be a reply name";
    return false;
  }
  const std::string name = reply->get<std::string>();
  for (const auto& r : kReplies)
    if (name == r.name) {
      if (!Allowed(call, r.reply)) {
        error = where + ": \"" + name + "\" is not a reply of " + call;
        return false;
      }
      step.reply = r.reply;
      return true;
    }
  error = where + ": unknown reply \"" + name + "\"";
  return false;
}

}  // namespace

const char* ServiceReplyName(ServiceReply r) {
  for (const auto& x : kReplies)
    if (x.reply == r) return x.name;
  return "?";
}

// Parse also learns the known services from the prefixes in this list, so a call added under a new
// prefix makes that service known. The message for an unknown service spells the names out
// separately.
const std::vector<std::string>& ServiceScript::Calls() {
  static const std::vector<std::string> calls = {
      "ads.init",
      "ads.load_interstitial",
      "ads.load_rewarded",
      "ads.load_banner",
      "ads.show_interstitial",
      "ads.show_rewarded",
      "store.init",
      "store.buy",
      "store.restore",
      "analytics.init",
      "remote.fetch",
      "web.probe",
      "web.picture",
  };
  return calls;
}

void ServiceScript::Set(const std::string& call, std::vector<ServiceStep> steps) {
  // An empty list takes the script off the call. No stored track is ever empty because of this,
  // and Next relies on it when it computes size() - 1.
  if (steps.empty()) {
    steps_.erase(call);
    return;
  }
  steps_[call] = Track{std::move(steps), 0};
}

ServiceStep ServiceScript::Next(const std::string& call) {
  auto it = steps_.find(call);
  if (it == steps_.end()) return {};
  Track& t = it->second;
  // The index stops at the last step, which therefore repeats. With two steps `next` goes 0, 1, 2
  // and stays at 2, and the calls get steps 0, 1, 1, 1.
  ServiceStep s = t.steps[std::min(t.next, t.steps.size() - 1)];
  if (t.next < t.steps.size()) ++t.next;
  return s;
}

bool ServiceScript::Parse(const std::string& text, const std::string& fileName, ServiceScript& out,
                          std::string& error) {
  // Nesting deeper than a script needs is refused before parsing, so no input can exhaust the stack.
  int depth = 0;
  // Brackets inside a string are not nesting, so the scan follows quotes and backslashes. An
  // escaped quote does not end the string, and a bracket after it is still not counted.
  bool inString = false, escaped = false;
  for (char c : text) {
    if (inString) {
      if (escaped)
        escaped = false;
      else if (c == '\\')
        escaped = true;
      else if (c == '"')
        inString = false;
      continue;
    }
    if (c == '"')
      inString = true;
    else if (c == '{' || c == '[') {
      if (++depth > 16) {
        error = fileName + ": nested too deeply";
        return false;
      }
    } else if (c == '}' || c == ']')
      --depth;
  }
  std::string problem;
  // A failure is told by `problem`, so the returned value is looked at only once that is empty.
  Json root = ParseStrictJson(text, problem, 17);
  if (!problem.empty()) {
    error = fileName + ": " + problem;
    return false;
  }
  if (!root.is_object()) {
    error = fileName + ": must hold a JSON object of services";
    return false;
  }
  ServiceScript script;
  const auto& calls = Calls();
  for (auto& [service, body] : root.items()) {
    const std::string prefix = service + ".";
    // rfind with position 0 is a starts-with test. The dot in the prefix makes the whole service
    // name count: "ad." does not match "ads.init".
    bool known = std::any_of(calls.begin(), calls.end(), [&](const std::string& c) { return c.rfind(prefix, 0) == 0; });
    if (!known) {
      error = fileName + ": " + service + ": unknown service (ads, store, analytics, remote, web)";
      return false;
    }
    if (!body.is_object()) {
      error = fileName + ": " + service + ": must be an object of calls";
      return false;
    }
    for (auto& [name, value] : body.items()) {
      const std::string call = prefix + name;
      const std::string where = fileName + ": " + call;
      // This name and "remote.values" are data, not calls. They are not in Calls(), so they must
      // be handled before the lookup below that refuses unknown calls.
      if (call == "store.pending") {
        if (!value.is_array()) {
          error = where + ": must be a list of product ids";
          return false;
        }
        for (size_t i = 0; i < value.size(); ++i) {
          if (!value[i].is_string() || value[i].get<std::string>().empty()) {
            error = where + "[" + std::to_string(i) + "]: must be a product id";
            return false;
          }
          script.pendingPurchases.push_back(value[i].get<std::string>());
        }
        continue;
      }
      if (call == "remote.values") {
        if (!value.is_object()) {
          error = where + ": must be an object of keys";
          return false;
        }
        // Checked now as the fetch would check them: a wrong value is a wrong script.
        std::map<std::string, std::string> values;
        std::vector<std::string> problems;
        LocalRemoteConfig::ReadValues(value.dump(), where, values, problems);
        if (!problems.empty()) {
          error = problems.front();
          return false;
        }
        // The script keeps the text; the map filled above served only as a check.
        script.remoteValues = value.dump();
        continue;
      }
      if (std::find(calls.begin(), calls.end(), call) == calls.end()) {
        error = where + ": unknown call";
        return false;
      }
      std::vector<ServiceStep> steps;
      if (value.is_array()) {
        // Set would read an empty list as a wish to unscript the call, and the mistake would go
        // unnoticed.
        if (value.empty()) {
          error = where + ": needs at least one step";
          return false;
        }
        for (size_t i = 0; i < value.size(); ++i) {
          ServiceStep s;
          if (!ParseStep(value[i], call, where + "[" + std::to_string(i) + "]", s, error)) return false;
          steps.push_back(s);
        }
      } else {
        // A value outside a list is a single step, which then answers every call, since Next
        // repeats the last one.
        ServiceStep s;
        if (!ParseStep(value, call, where, s, error)) return false;
        steps.push_back(s);
      }
      script.Set(call, std::move(steps));
    }
  }
  out = std::move(script);
  return true;
}

}  // namespace brawlix
