/*
 * Records phone-feature requests as log lines and as entries in a bounded history instead of
 * performing them. Requests that pass their checks go through Record, and History hands out copies
 * made under the same mutex. The vibration switch and the history are both put back by the run-end
 * callback.
 */
#include "engine/platform/Device.h"

#include <deque>
#include <mutex>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/RunEnd.h"

namespace engine {
namespace {

struct DeviceState {
  std::mutex mutex;
  std::deque<Device::Call> history;
};

// Built on first use, so it is ready even for a call made during another file's static
// initialisation.
DeviceState& State() {
  static DeviceState s;
  return s;
}

void Record(Device::Call call) {
  DeviceState& s = State();
  std::lock_guard lock(s.mutex);
  s.history.push_back(std::move(call));
  // The 65th call pushes out the first.
  if (s.history.size() > Device::kHistorySize) s.history.pop_front();
}

}  // namespace

namespace {
bool vibrationOn = true;
// The player's setting is read again by the next run; the history is the run's own.
const ResetAtRunEnd resetDevice{[] {
  vibrationOn = true;
  Device::ClearHistory();
}};
}  // namespace

void Device::SetVibrationEnabled(bool on) { vibrationOn = on; }
bool Device::VibrationEnabled() { return vibrationOn; }

void Device::Vibrate(int ms) {
  if (ms <= 0 || !vibrationOn) return;
  Log::Info("Vibrate {} ms", ms);
  Record({Call::Kind::Vibrate, ms, {}});
}

void Device::OpenURL(std::string_view url) {
  if (url.empty()) {
    Log::Warning("Open URL: empty link ignored");
    return;
  }
  Log::Info("Open URL {}", url);
  Record({Call::Kind::OpenURL, 0, std::string(url)});
}

std::vector<Device::Call> Device::History() {
  DeviceState& s = State();
  std::lock_guard lock(s.mutex);
  return {s.history.begin(), s.history.end()};
}

void Device::ClearHistory() {
  DeviceState& s = State();
  std::lock_guard lock(s.mutex);
  s.history.clear();
}

}  // namespace engine
