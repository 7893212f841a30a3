/*
 * Moves a value towards a target like a critically damped spring, with the speed carried between
 * calls in the caller's velocity. The scalar and vector forms run the same steps: limit the
 * distance, advance the spring using an approximate exponential decay, then stop on the target if
 * the step went past it. The angle form only picks the nearest equivalent target and uses the
 * scalar form.
 */
#include "engine/core/SmoothDamp.h"

#include <algorithm>

namespace engine {
namespace {

// Padé-style approximation of exp(-x), stable for any x >= 0.
float DampFactor(float x) { return 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x); }

// Shared by the vector forms: V needs +, -, * float and Dot / SqrMagnitude.
template <typename V>
V SmoothDampVector(V current, V target, V& velocity, float smoothTime, float deltaTime, float maxSpeed) {
  // Written as a negated test so that a NaN delta also returns here, with velocity untouched.
  if (!(deltaTime > 0.0f)) return current;
  smoothTime = std::max(kSmoothDampMinTime, smoothTime);
  float omega = 2.0f / smoothTime;
  float x = omega * deltaTime;
  float e = DampFactor(x);

  V change = current - target;
  V originalTarget = target;
  float maxChange = maxSpeed * smoothTime;
  float sq = change.SqrMagnitude();
  // Limits the length rather than each axis, which keeps the direction of travel straight.
  if (sq > maxChange * maxChange && sq > 0.0f) change = change * (maxChange / std::sqrt(sq));
  target = current - change;

  V temp = (velocity + change * omega) * deltaTime;
  velocity = (velocity - temp * omega) * e;
  V output = target + (change + temp) * e;

  // Past the target along the approach direction: stop on it.
  if (V::Dot(originalTarget - current, output - originalTarget) > 0.0f) {
    output = originalTarget;
    velocity = V{};
  }
  return output;
}

}  // namespace

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime, float maxSpeed) {
  if (!(deltaTime > 0.0f)) return current;
  // The floor keeps omega finite, at most 20000.
  smoothTime = std::max(kSmoothDampMinTime, smoothTime);
  float omega = 2.0f / smoothTime;
  float x = omega * deltaTime;
  float e = DampFactor(x);

  float change = current - target;
  float originalTarget = target;
  float maxChange = maxSpeed * smoothTime;
  // Chasing 100 from 0 with maxSpeed 10 and smoothTime 0.5 cuts change from -100 to -5, so this
  // step aims at 5.
  change = std::clamp(change, -maxChange, maxChange);
  target = current - change;

  // From 0 to 10 at rest, with smoothTime 1 and deltaTime 0.5: omega 2, x 1, e about 0.368, temp
  // -10, new velocity about 7.37 and output about 2.63.
  float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * e;
  float output = target + (change + temp) * e;

  // True when rising and now above the target, or falling and now at or below it.
  if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
    output = originalTarget;
    velocity = 0.0f;
  }
  return output;
}

Vec2 SmoothDamp(Vec2 current, Vec2 target, Vec2& velocity, float smoothTime, float deltaTime, float maxSpeed) {
  return SmoothDampVector(current, target, velocity, smoothTime, deltaTime, maxSpeed);
}

Vec3 SmoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float deltaTime, float maxSpeed) {
  return SmoothDampVector(current, target, velocity, smoothTime, deltaTime, maxSpeed);
}

float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float deltaTime,
                      float maxSpeed) {
  return SmoothDamp(current, current + math::DeltaAngle(current, target), velocity, smoothTime, deltaTime,
                    maxSpeed);
}

}  // namespace engine
