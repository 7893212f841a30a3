#pragma once
// Phone features. The desktop build has no motor or browser hand-off: calls are logged and kept
// in a short history that tests read.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Device {
 public:
  struct Call {
    enum class Kind { Vibrate, OpenURL };
    Kind kind;
    int ms = 0;       // Vibrate
    std::string url;  // OpenURL
  };

  // Nothing happens for ms <= 0, nor while vibration is switched off (the player's setting).
  static void Vibrate(int ms);
  static void SetVibrationEnabled(bool on);
  static bool VibrationEnabled();
  static void OpenURL(std::string_view url);

  // Oldest first; the last kHistorySize calls.
  static std::vector<Call> History();
  static void ClearHistory();
  static constexpr std::size_t kHistorySize = 64;
};

}  // namespace engine
