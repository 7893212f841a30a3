#pragma once
// Critically damped approach to a moving target. The caller keeps `velocity` between calls and
// passes the same variable every frame. Never overshoots the target; a zero deltaTime changes
// nothing.
#include <limits>

#include "engine/core/Math.h"

namespace engine {

inline constexpr float kSmoothDampMinTime = 0.0001f;

// smoothTime is roughly the time to reach the target (clamped to kSmoothDampMinTime); maxSpeed
// caps how fast the value may chase a far target.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = std::numeric_limits<float>::infinity());
Vec2 SmoothDamp(Vec2 current, Vec2 target, Vec2& velocity, float smoothTime, float deltaTime,
                float maxSpeed = std::numeric_limits<float>::infinity());
Vec3 SmoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float deltaTime,
                float maxSpeed = std::numeric_limits<float>::infinity());
// Degrees; goes the short way round, so 350 -> 10 passes through 360. The result is not wrapped.
float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float deltaTime,
                      float maxSpeed = std::numeric_limits<float>::infinity());

}  // namespace engine
