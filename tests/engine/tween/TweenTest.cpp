#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <vector>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Log.h"
#include "engine/core/Tween.h"

namespace engine {
namespace {

// A tweened property with a write counter.
struct Prop {
  float value = 0;
  int writes = 0;
  TweenHandle To(float end, float duration) {
    return Tweens::To(this, [this] { return value; }, [this](float v) { value = v, ++writes; }, end, duration)
        .SetEase(Ease::Linear);
  }
};

class TweenTest : public ::testing::Test {
 protected:
  void SetUp() override { Tweens::KillAll(); }
  void TearDown() override { Tweens::KillAll(); }
  // Advances in quarter seconds (exact in floats).
  static void Run(float seconds, float step = 0.25f) {
    for (float t = 0; t < seconds; t += step) Tweens::Update(step, step);
  }
};

TEST_F(TweenTest, ReachesTheEndValueExactlyAtDuration) {
  Prop p{0.1f};
  int completed = 0;
  TweenHandle h = p.To(0.7f, 1).OnComplete([&] { ++completed; });
  EXPECT_EQ(p.value, 0.1f);  // nothing happens before the first update
  Run(0.5f);
  EXPECT_FLOAT_EQ(p.value, 0.4f);
  EXPECT_TRUE(h.IsActive());
  Run(0.5f);
  EXPECT_EQ(p.value, 0.7f);
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(h.IsActive());
  EXPECT_EQ(Tweens::ActiveCount(), 0);
  // A stale handle is harmless.
  h.SetEase(Ease::OutBack).SetDelay(1).Kill(true);
  Run(1);
  EXPECT_EQ(completed, 1);

  // Every value type lands exactly too, on the default ease.
  Vec2 v2{0.1f, 0.2f};
  Vec3 v3{0.3f, 0.1f, 0.7f};
  Color c{0.1f, 0.2f, 0.3f, 0.9f};
  Tweens::To(&v2, [&] { return v2; }, [&](Vec2 v) { v2 = v; }, Vec2{0.7f, -0.3f}, 0.3f);
  Tweens::To(&v3, [&] { return v3; }, [&](Vec3 v) { v3 = v; }, Vec3{0.9f, 0.6f, -0.1f}, 0.3f);
  Tweens::To(&c, [&] { return c; }, [&](Color v) { c = v; }, Color{0.7f, 0.6f, 0.9f, 0.0f}, 0.3f);
  for (int i = 0; i < 18; ++i) Tweens::Update(1 / 60.0f, 1 / 60.0f);
  EXPECT_EQ(v2, (Vec2{0.7f, -0.3f}));
  EXPECT_EQ(v3, (Vec3{0.9f, 0.6f, -0.1f}));
  EXPECT_EQ(c, (Color{0.7f, 0.6f, 0.9f, 0.0f}));
}

TEST_F(TweenTest, DelayWaitsAndTheStartIsReadWhenItStarts) {
  Prop p{0};
  bool started = false;
  p.To(10, 1).SetDelay(0.5f).OnStart([&] { started = true; });
  Run(0.25f);
  EXPECT_FALSE(started);
  EXPECT_EQ(p.writes, 0);
  p.value = 6;  // changed during the delay: the tween starts from here
  Tweens::Update(0.5f, 0.5f);  // 0.25 of delay left, 0.25 into the tween
  EXPECT_TRUE(started);
  EXPECT_FLOAT_EQ(p.value, 7);
}

TEST_F(TweenTest, ZeroDurationCompletesOnFirstUpdate) {
  Prop p{1};
  bool done = false;
  p.To(5, 0).OnComplete([&] { done = true; });
  Tweens::Update(0, 0);
  EXPECT_EQ(p.value, 5);
  EXPECT_TRUE(done);
}

TEST_F(TweenTest, LoopTypes) {
  struct Case { LoopType type; int loops; float at; float expected; };
  const Case cases[] = {
      {LoopType::Restart, 3, 1.5f, 5},      {LoopType::Restart, 3, 2.25f, 2.5f}, {LoopType::Restart, 3, 3, 10},
      {LoopType::Yoyo, 3, 1.25f, 7.5f},     {LoopType::Yoyo, 3, 2.25f, 2.5f},    {LoopType::Yoyo, 3, 3, 10},
      {LoopType::Yoyo, 2, 2, 0},            {LoopType::Incremental, 3, 1.5f, 15}, {LoopType::Incremental, 3, 3, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("type " + std::to_string(static_cast<int>(c.type)) + " at " + std::to_string(c.at));
    Tweens::KillAll();
    Prop p{0};
    bool done = false;
    p.To(10, 1).SetLoops(c.loops, c.type).OnComplete([&] { done = true; });
    Run(c.at);
    EXPECT_FLOAT_EQ(p.value, c.expected);
    EXPECT_EQ(done, c.at >= c.loops);
  }
}

TEST_F(TweenTest, YoyoMirrorsTheEase) {
  Prop p{0};
  p.To(1, 1).SetEase(Ease::InQuad).SetLoops(2, LoopType::Yoyo);
  Run(1.25f);  // back leg, 0.25 in: same height as 0.75 of the way out
  EXPECT_FLOAT_EQ(p.value, 0.5625f);
}

TEST_F(TweenTest, EndlessLoopsNeverComplete) {
  for (int loops : {-1, INT_MAX}) {
    SCOPED_TRACE(loops);
    Tweens::KillAll();
    Prop p{0};
    bool done = false;
    TweenHandle h = p.To(10, 0.5f).SetLoops(loops, LoopType::Yoyo).OnComplete([&] { done = true; });
    Run(100);
    Tweens::Update(1e9f, 1e9f);  // a huge frame must not overflow the loop counter
    Run(0.25f);
    EXPECT_TRUE(h.IsActive());
    EXPECT_FALSE(done);
    EXPECT_GE(h.CompletedLoops(), 200);
    EXPECT_GE(p.value, 0);
    EXPECT_LE(p.value, 10);
  }
}

TEST_F(TweenTest, KillStopsWhereItIsOrCompletes) {
  Prop a{0}, b{0}, other{0};
  int aDone = 0, bDone = 0;
  a.To(10, 1).OnComplete([&] { ++aDone; });
  b.To(10, 1).SetLoops(2, LoopType::Yoyo).OnComplete([&] { ++bDone; });
  other.To(10, 1);
  Run(0.5f);

  EXPECT_EQ(Tweens::Kill(&a), 1);
  EXPECT_EQ(Tweens::Kill(&b, true), 1);
  Run(1);
  EXPECT_FLOAT_EQ(a.value, 5);
  EXPECT_EQ(aDone, 0);
  EXPECT_EQ(b.value, 0);  // the yoyo's final value is its start
  EXPECT_EQ(bDone, 1);
  EXPECT_EQ(other.value, 10);  // other targets untouched

  // Completing a tween still in its delay reads its start and lands on the end.
  Prop d{2};
  int dDone = 0;
  TweenHandle h = d.To(8, 1).SetDelay(5).OnComplete([&] { ++dDone; });
  h.Kill(true);
  h.Kill(true);
  EXPECT_EQ(d.value, 8);
  EXPECT_EQ(dDone, 1);
  EXPECT_FALSE(Tweens::IsTweening(&d));
}

TEST_F(TweenTest, PauseAndPlay) {
  Prop p{0}, q{0};
  TweenHandle h = p.To(10, 1);
  q.To(10, 1).SetDelay(0.5f);
  Run(0.25f);
  EXPECT_EQ(Tweens::Pause(&p), 1);
  Tweens::Pause(&q);
  EXPECT_TRUE(Tweens::IsTweening(&p));
  EXPECT_FALSE(Tweens::IsTweening(&p, true));
  EXPECT_FALSE(h.IsPlaying());
  Run(5);
  EXPECT_FLOAT_EQ(p.value, 2.5f);
  EXPECT_EQ(q.writes, 0);
  Tweens::Play(&p);
  Tweens::Play(&q);  // the delay was paused too: 0.25 of it is left
  Run(0.5f);
  EXPECT_FLOAT_EQ(p.value, 7.5f);
  EXPECT_FLOAT_EQ(q.value, 2.5f);
  h.Pause();
  Run(1);
  EXPECT_FLOAT_EQ(p.value, 7.5f);
  h.Play();
  Run(0.25f);
  EXPECT_EQ(p.value, 10);
}

TEST_F(TweenTest, UnscaledTweenRunsWhileTheGameIsPaused) {
  Prop scaled{0}, unscaled{0};
  scaled.To(10, 1);
  unscaled.To(10, 1).SetUpdate(true);
  for (int i = 0; i < 2; ++i) Tweens::Update(0, 0.25f);
  EXPECT_EQ(scaled.value, 0);
  EXPECT_FLOAT_EQ(unscaled.value, 5);
}

TEST_F(TweenTest, LinkedObjectDeathStopsEveryWrite) {
  auto owner = std::make_shared<int>(0);
  Prop p{0};
  bool done = false;
  TweenHandle h = p.To(10, 1).SetLink(owner).OnComplete([&] { done = true; });
  Run(0.5f);
  int writes = p.writes;
  owner.reset();
  EXPECT_FALSE(h.IsActive());
  EXPECT_FALSE(Tweens::IsTweening(&p));
  Run(1);
  h.Kill(true);
  EXPECT_EQ(p.writes, writes);
  EXPECT_FALSE(done);

  // The owner dies in OnStart, before the first write.
  auto owner2 = std::make_shared<int>(0);
  Prop q{0};
  q.To(10, 1).SetLink(owner2).OnStart([&] { owner2.reset(); });
  Run(0.5f);
  EXPECT_EQ(q.writes, 0);
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, CallbacksMayKillAndCreateTweens) {
  Prop a{0}, b{0}, c{0};
  TweenHandle ha;
  int chained = 0;
  ha = a.To(1, 0.5f).OnComplete([&] {
    ha.Kill(true);        // itself, already completing
    Tweens::Kill(&b);     // a tween later in this same update
    c.To(3, 0.5f).OnComplete([&] { ++chained; });
  });
  b.To(10, 1);
  Run(0.5f);
  EXPECT_EQ(a.value, 1);
  EXPECT_FLOAT_EQ(b.value, 2.5f);  // written the frame before, never after
  EXPECT_EQ(c.writes, 0);          // created tweens start next frame
  Run(0.5f);
  EXPECT_EQ(c.value, 3);
  EXPECT_EQ(chained, 1);
  EXPECT_FLOAT_EQ(b.value, 2.5f);

  // KillAll from inside an update stops everything after it in the same frame.
  Prop d{0}, e{0};
  d.To(1, 1).OnUpdate([] { Tweens::KillAll(); });
  e.To(1, 1);
  Run(0.25f);
  EXPECT_EQ(e.writes, 0);
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, ThrowingCallbackEndsOnlyItsTween) {
  LogCapture log;
  Prop a{0}, b{0};
  a.To(1, 1).OnUpdate([] { throw std::runtime_error("boom"); });
  b.To(1, 1);
  Run(1);
  EXPECT_TRUE(log.Contains("boom"));
  EXPECT_EQ(b.value, 1);
  EXPECT_EQ(a.writes, 1);
}

TEST_F(TweenTest, FromRunsFromTheEndValueBackToTheCurrent) {
  Prop p{3};
  p.To(10, 1).From().SetDelay(0.5f);
  EXPECT_EQ(p.value, 10);  // shown at the from value at once, through the delay
  Run(0.5f);
  EXPECT_EQ(p.value, 10);
  Run(0.5f);
  EXPECT_FLOAT_EQ(p.value, 6.5f);
  Run(0.5f);
  EXPECT_EQ(p.value, 3);

  Prop q{3};
  q.To(10, 1).From(false).SetDelay(0.5f);
  q.value = 4;  // read when it starts
  Run(0.25f);
  EXPECT_EQ(q.value, 4);
  Run(0.75f);
  EXPECT_FLOAT_EQ(q.value, 7);
  Run(0.5f);
  EXPECT_EQ(q.value, 4);
}

TEST_F(TweenTest, CurveEasing) {
  // A punch curve: out and back, sampled over its own length.
  AnimationCurve punch{{0, 0, 0, 0}, {1, 1, 0, 0}, {2, 0, 0, 0}};
  Prop p{2};
  p.To(4, 1).SetEase(punch);
  Run(0.5f);
  EXPECT_FLOAT_EQ(p.value, 4);
  Run(0.25f);
  EXPECT_FLOAT_EQ(p.value, 3);
  Run(0.25f);
  EXPECT_EQ(p.value, 2);
}

}  // namespace
}  // namespace engine
