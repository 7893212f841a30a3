/*
 * Reads and writes the one shared TimeState behind the game clock; the runtime advances it, and
 * the setters here change only its settings.
 */
#include "engine/core/Time.h"

#include "engine/core/TimeState.h"

namespace engine {

TimeState& TimeState::Get() {
  static TimeState s;
  return s;
}

float Time::timeScale() { return TimeState::Get().timeScale; }
// Negative scales become 0, so scaled time can stop but not run backwards.
void Time::SetTimeScale(float s) { TimeState::Get().timeScale = s < 0 ? 0 : s; }
float Time::fixedDeltaTime() { return TimeState::Get().fixedDeltaTime; }
void Time::SetFixedDeltaTime(float dt) { TimeState::Get().fixedDeltaTime = dt < 0 ? 0 : dt; }
float Time::deltaTime() {
  auto& s = TimeState::Get();
  // The same call gives 0.02 in a fixed step and the frame's scaled delta elsewhere, with default
  // settings.
  return s.inFixed ? s.fixedDeltaTime : s.deltaTime;
}
float Time::unscaledDeltaTime() { return TimeState::Get().unscaledDeltaTime; }
double Time::time() {
  auto& s = TimeState::Get();
  // Switches clocks along with deltaTime, so code in a fixed step sees the step's own time.
  return s.inFixed ? s.fixedTime : s.time;
}
double Time::unscaledTime() { return TimeState::Get().unscaledTime; }
double Time::fixedTime() { return TimeState::Get().fixedTime; }
double Time::realtimeSinceStartup() { return TimeState::Get().realtime; }
long long Time::frameCount() { return TimeState::Get().frameCount; }
long long Time::fixedStepCount() { return TimeState::Get().fixedSteps; }
bool Time::inFixedTimeStep() { return TimeState::Get().inFixed; }
int Time::targetFrameRate() { return TimeState::Get().targetFrameRate; }
void Time::SetTargetFrameRate(int fps) { TimeState::Get().targetFrameRate = fps; }
float Time::maximumDeltaTime() { return TimeState::Get().maximumDeltaTime; }
void Time::SetMaximumDeltaTime(float s) { TimeState::Get().maximumDeltaTime = s; }
// Restores the settings as well as the counters: scale 1, step 0.02, target rate 60. References to
// the state stay valid, as it is assigned in place.
void Time::Reset() { TimeState::Get() = TimeState{}; }

}  // namespace engine
