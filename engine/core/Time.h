#pragma once
// The game clock. Scaled time drives gameplay and fixed steps; unscaled time drives UI and
// real-time waits. Headless runs advance by a fixed frame delta, so seeded runs repeat.

namespace engine {

class Time {
 public:
  static float timeScale();
  static void SetTimeScale(float s);
  // Seconds per physics step; 0 means no steps at all.
  static float fixedDeltaTime();
  static void SetFixedDeltaTime(float dt);
  // Inside FixedUpdate this is the fixed step, as engines do.
  static float deltaTime();
  static float unscaledDeltaTime();
  static double time();
  static double unscaledTime();
  static double fixedTime();
  static double realtimeSinceStartup();
  static long long frameCount();
  static long long fixedStepCount();
  static bool inFixedTimeStep();
  // Frames per second to aim for in windowed runs (-1: as fast as possible).
  static int targetFrameRate();
  static void SetTargetFrameRate(int fps);
  // Cap on one frame's real delta, so a stall does not run away with fixed steps.
  static float maximumDeltaTime();
  static void SetMaximumDeltaTime(float s);

 private:
  friend class Runtime;
  static void Reset();
};

}  // namespace engine
