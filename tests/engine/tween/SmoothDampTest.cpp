/*
 * Checks SmoothDamp for floats, vectors and angles by stepping it as a game loop would. The caller
 * owns the velocity: it is passed by reference, updated by each call and must be handed back with
 * the returned position on the next one. The tests look at each step as well as the final value,
 * since an overshoot could correct itself before the end.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/SmoothDamp.h"

namespace engine {
namespace {

struct Settle { float smoothTime, dt; };
// Covers frames much shorter than the smoothing time, one ten times longer (0.05 against 0.5), and
// a smoothing time of zero.
const Settle kSettle[] = {{0.05f, 1 / 240.0f}, {0.05f, 1 / 60.0f}, {0.05f, 0.5f}, {0.3f, 1 / 60.0f},
                          {0.3f, 0.1f},        {1.0f, 1 / 30.0f},  {3.0f, 1 / 60.0f}, {0.0f, 1 / 60.0f}};

// Allows twelve smoothing times plus 20 spare steps: 0.05 at dt 0.5 gives ceil(1.2) + 20 = 22. The
// floor of 0.01 gives a zero smoothing time some steps of its own as well.
int StepsFor(const Settle& c) { return static_cast<int>(std::ceil(12 * std::max(c.smoothTime, 0.01f) / c.dt)) + 20; }

TEST(SmoothDamp, SettlesOnTargetWithoutOvershoot) {
  for (const Settle& c : kSettle) {
    for (float target : {10.0f, -4.0f}) {
      SCOPED_TRACE("smoothTime " + std::to_string(c.smoothTime) + " dt " + std::to_string(c.dt) + " target " +
                   std::to_string(target));
      float x = 0, v = 0;
      for (int i = 0, n = StepsFor(c); i < n; ++i) {
        float next = SmoothDamp(x, target, v, c.smoothTime, c.dt);
        ASSERT_TRUE(std::isfinite(next));
        // The start is 0, so the target's sign is the direction of travel, and the product is
        // never negative for either target unless a step goes backwards.
        ASSERT_GE((next - x) * target, 0.0f) << "moved away at step " << i;
        ASSERT_LE(std::abs(next), std::abs(target)) << "overshot at step " << i;
        x = next;
      }
      EXPECT_NEAR(x, target, 1e-3f);
    }
  }
}

TEST(SmoothDamp, VectorsSettleWithoutOvershoot) {
  for (const Settle& c : kSettle) {
    SCOPED_TRACE("smoothTime " + std::to_string(c.smoothTime) + " dt " + std::to_string(c.dt));
    const Vec2 target{3, -4};
    Vec2 p, v;
    Vec3 p3{1, 1, 1}, v3;
    for (int i = 0, n = StepsFor(c); i < n; ++i) {
      p = SmoothDamp(p, target, v, c.smoothTime, c.dt);
      // The dot product is negative while p is short of the target, measured along the line from
      // the origin, and positive beyond it. The small bound is for rounding.
      ASSERT_LE(Vec2::Dot(p - target, target), 1e-4f) << "passed the target at step " << i;
      p3 = SmoothDamp(p3, Vec3{-2, 5, 0}, v3, c.smoothTime, c.dt);
    }
    EXPECT_NEAR(Vec2::Distance(p, target), 0.0f, 1e-3f);
    EXPECT_NEAR(Vec3::Distance(p3, Vec3{-2, 5, 0}), 0.0f, 1e-3f);
  }
}

TEST(SmoothDamp, FastApproachStopsExactlyOnTarget) {
  float v = 500;  // would fly far past 1 this step
  // At 500 a second, 0.1 s would cover 50 units with the target 1 away. The result must be the
  // target itself, and the velocity must drop to zero or the next step would carry on past it.
  EXPECT_EQ(SmoothDamp(0.0f, 1.0f, v, 0.3f, 0.1f), 1.0f);
  EXPECT_EQ(v, 0.0f);
  Vec2 vv{500, 0};
  EXPECT_EQ(SmoothDamp(Vec2{}, Vec2{1, 0}, vv, 0.3f, 0.1f), (Vec2{1, 0}));
  EXPECT_EQ(vv, Vec2{});
}

TEST(SmoothDamp, MaxSpeedCapsTheChase) {
  const float dt = 1 / 60.0f, maxSpeed = 5;
  float x = 0, v = 0, fastest = 0;
  Vec2 p, pv;
  float fastest2 = 0;
  for (int i = 0; i < 600; ++i) {
    // In 600 steps of 1/60 s a speed of 5 covers about 50 units, so the target at 1000 stays far
    // off and the cap is what limits the speed.
    float next = SmoothDamp(x, 1000.0f, v, 0.5f, dt, maxSpeed);
    fastest = std::max(fastest, (next - x) / dt);
    x = next;
    // This target is also 1000 away. The cap applies to the vector's length: 5 on each axis
    // separately could reach about 7.07.
    Vec2 n2 = SmoothDamp(p, Vec2{600, 800}, pv, 0.5f, dt, maxSpeed);
    fastest2 = std::max(fastest2, Vec2::Distance(n2, p) / dt);
    p = n2;
  }
  EXPECT_LE(fastest, maxSpeed * 1.001f);
  EXPECT_GT(fastest, maxSpeed * 0.95f);  // and it does get up to speed
  EXPECT_LE(fastest2, maxSpeed * 1.001f);
  EXPECT_GT(fastest2, maxSpeed * 0.95f);
}

TEST(SmoothDamp, ZeroDeltaChangesNothing) {
  float v = 3;
  // With no time passed, neither the position nor the velocity may change, so the motion carries
  // on unbroken afterwards.
  EXPECT_EQ(SmoothDamp(2.0f, 10.0f, v, 0.3f, 0.0f), 2.0f);
  EXPECT_EQ(v, 3.0f);
  Vec3 vv{1, 2, 3};
  EXPECT_EQ(SmoothDamp(Vec3{1, 1, 1}, Vec3{}, vv, 0.3f, 0.0f), (Vec3{1, 1, 1}));
  EXPECT_EQ(vv, (Vec3{1, 2, 3}));
}

TEST(SmoothDamp, AngleGoesTheShortWayAcrossZero) {
  struct Case { float from, to, end; };
  // The result is not wrapped to 0..360: from 350 to 10 it climbs 20 degrees to 370, and from -170
  // to 170 it falls 20 to -190.
  for (Case c : {Case{350, 10, 370}, Case{10, 350, -10}, Case{-170, 170, -190}}) {
    SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to));
    float a = c.from, v = 0;
    for (int i = 0; i < 300; ++i) {
      float next = SmoothDampAngle(a, c.to, v, 0.2f, 1 / 60.0f);
      ASSERT_GE((next - a) * (c.end - c.from), 0.0f) << "went the long way at step " << i;
      a = next;
    }
    EXPECT_NEAR(a, c.end, 1e-2f);
  }
}

}  // namespace
}  // namespace engine
