#pragma once
// The publisher-services facade: analytics for now (purchases and remote settings grow here).
#include <string>
#include <vector>

namespace brawlix {

class OrvaneBridge {
 public:
  // Logs "Log Event: " + name and records the event with the analytics service.
  static void LogEvent(const std::string& eventName);
  // Events recorded this run, oldest first.
  static const std::vector<std::string>& LoggedEvents();
  static void ClearLoggedEvents();
};

}  // namespace brawlix
