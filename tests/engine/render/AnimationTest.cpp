/*
 * Drives an AnimationState by hand with fixed time steps and checks which events it raises, which
 * animation is current and where its time stands. The state tests call Update directly, so each
 * result follows from adding up the steps against the 0.5 s "attack" and 1.0 s "idle" that Set
 * builds. The last test puts the same set behind a SkeletonAnimation component and lets runtime
 * frames advance it, which brings in the global time scale and the renderer.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RenderFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/AnimationSet.h"
#include "engine/render/AnimationState.h"
#include "engine/render/DrawList.h"
#include "engine/render/SkeletonAnimation.h"

namespace engine::test {
namespace {

// The draw callback keeps the raw seen pointer, so the vector must outlive every draw made from
// this set. With null, attack draws its circle without recording the time it was given.
std::shared_ptr<AnimationSet> Set(std::vector<float>* seen = nullptr) {
  auto s = std::make_shared<AnimationSet>("fighter");
  s->Add("attack", 0.5f, [seen](DrawList& dl, float t) {
    if (seen) seen->push_back(t);
    dl.FillCircle({0, 0}, 1, Color::Red());
  });
  s->Add("idle", 1.0f, nullptr);
  return s;
}

// Records every event of a state as "<Event> <animation>".
struct Recorder {
  std::vector<std::string> log;
  // The handlers capture this, so a Recorder must stay at its address for as long as the state can
  // raise events.
  explicit Recorder(AnimationState& s) {
    s.Start += [this](TrackEntry* e) { log.push_back("Start " + e->animationName()); };
    s.Complete += [this](TrackEntry* e) { log.push_back("Complete " + e->animationName()); };
    s.End += [this](TrackEntry* e) { log.push_back("End " + e->animationName()); };
  }
};

using Log_ = std::vector<std::string>;

TEST(AnimationStateTest, OneShotCompletesOnceAndHoldsItsLastFrame) {
  AnimationState s(Set());
  Recorder r(s);
  auto e = s.SetAnimation(0, "attack", false);
  ASSERT_TRUE(e);
  s.Update(0.3f);
  EXPECT_EQ(r.log, (Log_{"Start attack"}));
  EXPECT_FALSE(e->isComplete());
  // Time reaches 0.6 s, past the 0.5 s length, which raises Complete. The further second adds
  // neither a second Complete nor an End, because a finished one-shot stays current until
  // something replaces it.
  s.Update(0.3f);
  s.Update(1.0f);
  EXPECT_EQ(r.log, (Log_{"Start attack", "Complete attack"}));
  EXPECT_EQ(s.CurrentAnimationName(0), "attack");
  EXPECT_FLOAT_EQ(e->normalizedTime(), 1);
}

TEST(AnimationStateTest, LoopingCompletesEveryCycleAndNeverEnds) {
  AnimationState s(Set());
  Recorder r(s);
  auto e = s.SetAnimation(0, "attack", true);
  for (int i = 0; i < 16; ++i) s.Update(0.1f);  // 1.6 s: three cycles
  EXPECT_EQ(e->completions(), 3);
  // The total becomes 2.6 s: five full cycles of 0.5 s with 0.1 s left over, so one long step must
  // count both cycle ends it crosses.
  s.Update(1.0f);  // two more in one long step
  EXPECT_EQ(e->completions(), 5);
  EXPECT_EQ(std::count(r.log.begin(), r.log.end(), "End attack"), 0);
  EXPECT_NEAR(e->animationTime(), 0.1f, 1e-4f);
}

TEST(AnimationStateTest, EmptyAnimationQueuedAfterAOneShot) {
  AnimationState s(Set());
  Recorder r(s);
  s.SetAnimation(0, "attack", false);
  auto empty = s.AddEmptyAnimation(0, 0.2f, 0);
  EXPECT_EQ(s.CurrentAnimationName(0), "attack");
  // At 0.4 s attack still runs. The next step reaches 0.6 s, passes its end at 0.5 s and hands the
  // track to the queued entry.
  s.Update(0.4f);
  EXPECT_EQ(s.CurrentAnimationName(0), "attack");
  s.Update(0.2f);
  EXPECT_EQ(s.CurrentAnimationName(0), "<empty>");
  EXPECT_EQ(r.log, (Log_{"Start attack", "Complete attack", "End attack", "Start <empty>"}));
  s.Update(0.25f);
  EXPECT_TRUE(empty->isComplete());
  EXPECT_EQ(s.CurrentAnimationName(0), "<empty>") << "the empty animation stays current";
  EXPECT_TRUE(empty->isEmpty());
}

TEST(AnimationStateTest, QueuedAfterALoopStartsAtTheEndOfTheRunningCycle) {
  AnimationState s(Set());
  s.SetAnimation(0, "attack", true);
  s.Update(0.7f);  // into the second cycle
  auto next = s.AddAnimation(0, "idle", false);
  // The delay counts on the running entry's track time. At 0.7 s the current 0.5 s cycle ends at
  // 1.0 s, so the switch falls between the totals 0.9 and 1.05.
  EXPECT_FLOAT_EQ(next->delay(), 1.0f);
  s.Update(0.2f);
  EXPECT_EQ(s.CurrentAnimationName(0), "attack");
  s.Update(0.15f);
  EXPECT_EQ(s.CurrentAnimationName(0), "idle");
  EXPECT_NEAR(next->trackTime(), 0.05f, 1e-4f) << "the overshoot carries over";
}

TEST(AnimationStateTest, ReplacingAndClearingEndEntriesOnce) {
  AnimationState s(Set());
  Recorder r(s);
  auto first = s.SetAnimation(0, "attack", true);
  int firstEnds = 0;
  first->End += [&](TrackEntry*) { ++firstEnds; };
  s.SetAnimation(0, "idle", true);
  s.ClearTrack(0);
  // The second clear meets an empty track and must raise nothing, otherwise End idle would appear
  // twice in the log.
  s.ClearTrack(0);
  EXPECT_EQ(firstEnds, 1);
  EXPECT_EQ(r.log, (Log_{"Start attack", "End attack", "Start idle", "End idle"}));
  EXPECT_EQ(s.CurrentAnimationName(0), "");
  EXPECT_EQ(s.GetCurrent(0), nullptr);
}

TEST(AnimationStateTest, EntryHandlersRunBeforeStateHandlersAndMayChainAnimations) {
  AnimationState s(Set());
  std::vector<std::string> order;
  s.Complete += [&](TrackEntry*) { order.push_back("state"); };
  auto e = s.SetAnimation(0, "attack", false);
  e->Complete += [&](TrackEntry*) {
    order.push_back("entry");
    // Replacing the entry here must not cut short the event in progress: the state's own handler
    // still runs for the finished attack.
    s.SetAnimation(0, "idle", true);  // chain from inside the event
  };
  s.Update(0.6f);
  EXPECT_EQ(order, (std::vector<std::string>{"entry", "state"}));
  EXPECT_EQ(s.CurrentAnimationName(0), "idle");
  s.Update(0.1f);
  EXPECT_EQ(order.size(), 2u);
}

TEST(AnimationStateTest, TimeScalesMultiply) {
  AnimationState s(Set());
  s.timeScale = 2;
  auto e = s.SetAnimation(0, "attack", false);
  // The scales give 2 * 0.5 = 1, so 0.4 s stays short of the 0.5 s length and 0.51 s passes it.
  e->timeScale = 0.5f;
  s.Update(0.4f);
  EXPECT_FALSE(e->isComplete());
  s.Update(0.11f);
  EXPECT_TRUE(e->isComplete());
  s.timeScale = 0;
  float before = e->trackTime();
  s.Update(1);
  EXPECT_FLOAT_EQ(e->trackTime(), before);
}

TEST(AnimationStateTest, UnknownAnimationIsAnErrorAndChangesNothing) {
  AnimationState s(Set());
  s.SetAnimation(0, "idle", true);
  LogCapture capture;
  EXPECT_EQ(s.SetAnimation(0, "jump", false), nullptr);
  EXPECT_TRUE(capture.Contains("jump"));
  EXPECT_EQ(s.CurrentAnimationName(0), "idle");
}

class SkeletonAnimationTest : public RenderFixture {};

TEST_F(SkeletonAnimationTest, AdvancesWithTheGameClockAndDrawsItsPose) {
  std::vector<float> seen;
  auto* sk = GameObject::Create("flag")->AddComponent<SkeletonAnimation>();
  sk->SetAnimationSet(Set(&seen));
  sk->loop = true;
  sk->SetAnimationName("attack");
  rt.RunFrames(15);  // 0.25 s at 60 fps
  ASSERT_FALSE(seen.empty());
  // The callback receives a fraction of the animation and not seconds: 0.25 s into a 0.5 s attack
  // is 0.5.
  EXPECT_NEAR(seen.back(), 0.5f, 0.01f);
  EXPECT_FALSE(null->triangles().empty());

  Time::SetTimeScale(0);
  auto entry = sk->state().GetCurrent(0);
  float frozen = entry->trackTime();
  rt.RunFrames(10);
  EXPECT_FLOAT_EQ(entry->trackTime(), frozen) << "scaled time stopped";
  sk->useUnscaledTime = true;
  rt.RunFrames(10);
  EXPECT_GT(entry->trackTime(), frozen);
  // The scale is set through a static call and not on this test's runtime, so it is put back by
  // hand.
  Time::SetTimeScale(1);
}

}  // namespace
}  // namespace engine::test
