#pragma once
// Internal: the clock's state, written by the runtime.

namespace engine {

struct TimeState {
  float timeScale = 1;
  float fixedDeltaTime = 0.02f;
  float deltaTime = 0;
  float unscaledDeltaTime = 0;
  double time = 0;
  double unscaledTime = 0;
  double fixedTime = 0;
  double realtime = 0;
  long long frameCount = 0;
  long long fixedSteps = 0;
  bool inFixed = false;
  int targetFrameRate = 60;
  float maximumDeltaTime = 1.0f / 3.0f;
  static TimeState& Get();
};

}  // namespace engine
