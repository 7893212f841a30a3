/*
 * Checks that a curve sorts its keys by time, interpolates between them with their tangents, holds
 * the end values outside them and refuses bad keys.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

TEST(AnimationCurve, KeysAreHitExactlyAndEndsAreHeld) {
  AnimationCurve c{{1, 2, 0, 0}, {0, 5, 0, 0}, {3, -1, 0, 0}};  // out of order on purpose
  ASSERT_EQ(c.Length(), 3);
  EXPECT_EQ(c.Keys()[0].time, 0);
  EXPECT_EQ(c.Evaluate(0), 5);
  EXPECT_EQ(c.Evaluate(1), 2);
  EXPECT_EQ(c.Evaluate(3), -1);
  EXPECT_EQ(c.Evaluate(-10), 5);
  EXPECT_EQ(c.Evaluate(10), -1);
  // A curve without keys evaluates to 0 rather than failing.
  EXPECT_EQ(AnimationCurve().Evaluate(1), 0);
}

TEST(AnimationCurve, HermiteSegmentsUseTheTangents) {
  // Flat tangents: smoothstep.
  AnimationCurve s = AnimationCurve::EaseInOut(0, 0, 1, 1);
  EXPECT_FLOAT_EQ(s.Evaluate(0.5f), 0.5f);
  // Smoothstep is 3t^2 - 2t^3, at 0.25 that is 0.1875 - 0.03125.
  EXPECT_FLOAT_EQ(s.Evaluate(0.25f), 0.15625f);
  // Leaving at slope 2 over a 2 s segment: h10*dt*m0 + h01*v1 = 0.125*2*2 + 0.5.
  AnimationCurve t{{0, 0, 0, 2}, {2, 1, 0, 0}};
  EXPECT_FLOAT_EQ(t.Evaluate(1), 1.0f);
  // Slope tangents reproduce the line.
  AnimationCurve l = AnimationCurve::Linear(0, 0, 2, 4);
  EXPECT_FLOAT_EQ(l.Evaluate(0.5f), 1.0f);
  EXPECT_FLOAT_EQ(l.Evaluate(1.5f), 3.0f);
  EXPECT_EQ(AnimationCurve::Constant(0, 1, 7).Evaluate(0.3f), 7);
  // An infinite tangent is a step.
  const float inf = std::numeric_limits<float>::infinity();
  AnimationCurve step{{0, 1, 0, inf}, {1, 3, 0, 0}};
  // The first key's value holds right up to the next key, with no blending even at 0.99.
  EXPECT_EQ(step.Evaluate(0.99f), 1);
  EXPECT_EQ(step.Evaluate(1), 3);
}

TEST(AnimationCurve, AddKeyRejectsDuplicateTimesAndNonFiniteValues) {
  AnimationCurve c;
  EXPECT_EQ(c.AddKey(1, 1), 0);
  // The index is the place after sorting: time 0 goes in front of time 1, so it is 0 again.
  EXPECT_EQ(c.AddKey(0, 0), 0);
  // A refused key leaves the old one in place, which is why the curve still gives 1 at time 1
  // below.
  EXPECT_EQ(c.AddKey(1, 9), -1);
  LogCapture log;
  EXPECT_EQ(c.AddKey(std::numeric_limits<float>::quiet_NaN(), 0), -1);
  EXPECT_TRUE(log.Contains("must be finite"));
  EXPECT_EQ(c.Length(), 2);
  EXPECT_EQ(c.Evaluate(1), 1);
}

}  // namespace
}  // namespace engine
