/*
 * Checks the easing functions by calling Easing::Evaluate directly. One test holds every ease to
 * the shared rules: exact ends, clamped input and a name that converts back. The others compare
 * single eases with values worked out by hand, or scan them for their highest and lowest points.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Easing.h"

namespace engine {
namespace {

TEST(Easing, EveryEaseStartsAtZeroEndsAtOneAndIsContinuousThere) {
  // Walks the enum by number, so its values must run from 0 to kCount - 1 without gaps; a new ease
  // is then covered here without further work.
  for (int i = 0; i < Easing::kCount; ++i) {
    Ease e = static_cast<Ease>(i);
    SCOPED_TRACE(std::string(Easing::Name(e)));
    // Exact on purpose, as an ease that only came close to 0 or 1 would leave a tween slightly off
    // its end value.
    EXPECT_EQ(Easing::Evaluate(e, 0.0f), 0.0f);
    EXPECT_EQ(Easing::Evaluate(e, 1.0f), 1.0f);
    // The tolerance admits steep starts but no jump: a quarter circle ease-out is already at
    // sqrt(1 - 0.9999^2) = 0.0141 here.
    EXPECT_NEAR(Easing::Evaluate(e, 1e-4f), 0.0f, 0.02f);
    EXPECT_NEAR(Easing::Evaluate(e, 1.0f - 1e-4f), 1.0f, 0.02f);
    // Out of range input is clamped.
    EXPECT_EQ(Easing::Evaluate(e, -0.5f), 0.0f);
    EXPECT_EQ(Easing::Evaluate(e, 1.5f), 1.0f);
    EXPECT_EQ(Easing::FromName(Easing::Name(e)), e);
  }
  EXPECT_FALSE(Easing::FromName("OutWobble").has_value());
}

TEST(Easing, KnownValues) {
  struct Case { Ease ease; float t; float expected; };
  // Examples: InOutCubic at 0.25 is 4 * 0.25^3 = 0.0625, and InExpo at 0.5 is 2^-5 = 0.03125.
  // InBounce mirrors OutBounce, 1 - 0.765625 = 0.234375, and InOutBounce at 0.25 is half of that.
  const Case cases[] = {
      {Ease::Linear, 0.3f, 0.3f},         {Ease::InQuad, 0.5f, 0.25f},      {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InOutQuad, 0.25f, 0.125f},   {Ease::InOutQuad, 0.75f, 0.875f}, {Ease::InCubic, 0.5f, 0.125f},
      {Ease::OutCubic, 0.5f, 0.875f},     {Ease::InOutCubic, 0.25f, 0.0625f},
      {Ease::InSine, 0.5f, 0.2928932f},   {Ease::OutSine, 0.5f, 0.7071068f}, {Ease::InOutSine, 0.25f, 0.1464466f},
      {Ease::InExpo, 0.5f, 0.03125f},     {Ease::OutExpo, 0.5f, 0.96875f},  {Ease::InOutExpo, 0.25f, 0.015625f},
      {Ease::InBack, 0.5f, -0.0876975f},  {Ease::OutBack, 0.5f, 1.0876975f},
      {Ease::OutBounce, 0.5f, 0.765625f}, {Ease::InBounce, 0.5f, 0.234375f}, {Ease::InOutBounce, 0.25f, 0.1171875f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(Easing::Name(c.ease)) + " at " + std::to_string(c.t));
    EXPECT_NEAR(Easing::Evaluate(c.ease, c.t), c.expected, 1e-5f);
  }
  // Symmetric in-outs pass through the middle.
  for (Ease e : {Ease::InOutQuad, Ease::InOutCubic, Ease::InOutSine, Ease::InOutExpo, Ease::InOutBack,
                 Ease::InOutElastic, Ease::InOutBounce, Ease::InOutCirc})
    EXPECT_NEAR(Easing::Evaluate(e, 0.5f), 0.5f, 1e-5f) << Easing::Name(e);
}

// Samples 1001 evenly spaced points, both ends included. The result is the best sample and not the
// exact peak, so callers compare with a tolerance or a bound.
float Extreme(Ease e, bool max) {
  float best = max ? -1e9f : 1e9f;
  for (int i = 0; i <= 1000; ++i) {
    float v = Easing::Evaluate(e, i / 1000.0f);
    best = max ? std::max(best, v) : std::min(best, v);
  }
  return best;
}

TEST(Easing, BackAndElasticOvershootBounceStaysInside) {
  EXPECT_NEAR(Extreme(Ease::OutBack, true), 1.1f, 0.01f);  // the classic 10% overshoot
  EXPECT_NEAR(Extreme(Ease::InBack, false), -0.1f, 0.01f);
  EXPECT_GT(Extreme(Ease::OutElastic, true), 1.2f);
  EXPECT_LT(Extreme(Ease::InElastic, false), -0.2f);

  EXPECT_GE(Extreme(Ease::OutBounce, false), 0.0f);
  EXPECT_LE(Extreme(Ease::OutBounce, true), 1.0f + 1e-6f);
  // Lands on 1 at each bounce and rises back to it from dips in between.
  EXPECT_NEAR(Easing::Evaluate(Ease::OutBounce, 1 / 2.75f), 1.0f, 1e-5f);
  // Halfway between the touches at 1 / 2.75 and 2 / 2.75 the dip is 1/4 deep; the next dip, at
  // 2.25 / 2.75, is 1/16 deep.
  EXPECT_NEAR(Easing::Evaluate(Ease::OutBounce, 1.5f / 2.75f), 0.75f, 1e-5f);
  EXPECT_NEAR(Easing::Evaluate(Ease::OutBounce, 2 / 2.75f), 1.0f, 1e-5f);
  EXPECT_NEAR(Easing::Evaluate(Ease::OutBounce, 2.25f / 2.75f), 0.9375f, 1e-5f);
}

}  // namespace
}  // namespace engine
