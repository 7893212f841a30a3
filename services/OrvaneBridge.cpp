#include "services/OrvaneBridge.h"

#include "engine/core/Log.h"

namespace brawlix {
namespace {
std::vector<std::string>& Events() {
  static std::vector<std::string> e;
  return e;
}
// Enough for a long session; older events are dropped first.
constexpr size_t kMaxKept = 4096;
}  // namespace

void OrvaneBridge::LogEvent(const std::string& eventName) {
  engine::Log::Info("Log Event: {}", eventName);
  auto& e = Events();
  if (e.size() >= kMaxKept) e.erase(e.begin(), e.begin() + kMaxKept / 2);
  e.push_back(eventName);
}

const std::vector<std::string>& OrvaneBridge::LoggedEvents() { return Events(); }
void OrvaneBridge::ClearLoggedEvents() { Events().clear(); }

}  // namespace brawlix
