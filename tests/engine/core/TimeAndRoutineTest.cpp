/*
 * Drives a Runtime with simulated frame times and checks the engine clock and the coroutines that
 * wait on it. Small components count fixed steps or append words to a log, and the tests compare
 * these after a known number of frames or seconds. A routine runs up to its first wait inside
 * StartRoutine and is resumed by the frame loop after that, so expected counts include the first
 * run. Scale and fixed step are static settings on Time, so they must be set before the frames
 * being measured.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

struct Host : Component {
  int fixedSteps = 0;
  void FixedUpdate() override { ++fixedSteps; }
};

class TimeTest : public ::testing::Test {
 protected:
  Runtime rt;
};

TEST_F(TimeTest, FixedStepsPerRealSecondConstantWhenScaledTogether) {
  auto* h = GameObject::Create("h")->AddComponent<Host>();
  struct Case {
    float scale, step;
  };
  // Steps per real second are scale / step, and the cases keep that ratio: 1 / 0.006, 0.25 /
  // 0.0015 and 0.5 / 0.003 all give about 166.7. The margin of 2 covers a part step left over at
  // either end.
  for (Case c : {Case{1.0f, 0.006f}, Case{0.25f, 0.0015f}, Case{0.5f, 0.003f}}) {
    Time::SetTimeScale(c.scale);
    Time::SetFixedDeltaTime(c.step);
    rt.Frame();  // settle any remainder of the previous case
    int before = h->fixedSteps;
    rt.RunSeconds(1.0);
    EXPECT_NEAR(h->fixedSteps - before, 1.0 / 0.006, 2) << "scale " << c.scale;
  }
  Time::SetFixedDeltaTime(0);
  int before = h->fixedSteps;
  rt.RunSeconds(0.5);
  EXPECT_EQ(h->fixedSteps, before) << "step 0 means no physics steps";
}

TEST_F(TimeTest, DeltaIsCappedAndScaled) {
  Time::SetTimeScale(0.5f);
  // A 2 s frame is longer than the cap, so the unscaled delta becomes the cap itself and the scale
  // is applied to the capped value.
  rt.Frame(2.0);
  EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), Time::maximumDeltaTime());
  EXPECT_FLOAT_EQ(Time::deltaTime(), Time::maximumDeltaTime() * 0.5f);
}

struct Waiter : Component {
  std::vector<std::string> log;
  Routine Scaled() {
    co_await Seconds(1);
    log.push_back("scaled");
  }
  Routine Real() {
    co_await RealSeconds(1);
    log.push_back("real");
  }
  Routine Frames() {
    log.push_back("f0");
    co_await NextFrame();
    log.push_back("f1");
    co_await EndOfFrame();
    log.push_back("eof");
  }
  Routine Child() {
    co_await NextFrame();
    log.push_back("child");
  }
  Routine Parent() {
    co_await Child();
    log.push_back("parent");
  }
  Routine Throws() {
    co_await NextFrame();
    throw std::runtime_error("boom");
  }
  // Counts before it waits, so the start itself adds one: after k frames the counter stands at k +
  // 1.
  Routine Forever(int* counter) {
    for (;;) {
      ++*counter;
      co_await NextFrame();
    }
  }
  // Waits before it counts, so starting it adds nothing.
  Routine Physics(int* counter) {
    for (;;) {
      co_await NextPhysicsStep();
      ++*counter;
    }
  }
};

TEST_F(TimeTest, ScaledWaitsFreezeAtZeroWhileRealWaitsGoOn) {
  auto* w = GameObject::Create("w")->AddComponent<Waiter>();
  Time::SetTimeScale(0);
  w->StartRoutine(w->Scaled());
  w->StartRoutine(w->Real());
  rt.RunSeconds(1.5);
  EXPECT_EQ(w->log, (std::vector<std::string>{"real"}));
  Time::SetTimeScale(1);
  rt.RunSeconds(1.1);
  EXPECT_EQ(w->log, (std::vector<std::string>{"real", "scaled"}));
}

// Real waits count real seconds from when they start, whatever the clock did before or does now.
TEST_F(TimeTest, ARealWaitStartedAfterAPauseLastsItsRealSecond) {
  for (float scale : {0.0f, 2.0f}) {
    auto* w = GameObject::Create("w")->AddComponent<Waiter>();
    Time::SetTimeScale(0);
    rt.RunSeconds(2);
    Time::SetTimeScale(scale);
    w->StartRoutine(w->Real());
    // At scale 2, half a real second is a full scaled second, so a wait on the scaled clock would
    // already be over here.
    rt.RunSeconds(0.5);
    EXPECT_TRUE(w->log.empty()) << "scale " << scale << ": not over after half a real second";
    rt.RunSeconds(0.6);
    EXPECT_EQ(w->log, (std::vector<std::string>{"real"})) << "scale " << scale << ": over by 1.1 s";
    Destroy(w->gameObject());
    rt.Frame();
  }
}

TEST_F(TimeTest, FrameWaitsAndNestedRoutines) {
  auto* w = GameObject::Create("w")->AddComponent<Waiter>();
  w->StartRoutine(w->Frames());
  EXPECT_EQ(w->log, (std::vector<std::string>{"f0"})) << "runs at once up to its first wait";
  rt.Frame();
  EXPECT_EQ(w->log, (std::vector<std::string>{"f0", "f1", "eof"}));
  w->log.clear();
  w->StartRoutine(w->Parent());
  rt.Frame();
  EXPECT_EQ(w->log, (std::vector<std::string>{"child", "parent"}));
}

TEST_F(TimeTest, ExceptionEndsOnlyThatRoutine) {
  LogCapture cap;
  auto* w = GameObject::Create("w")->AddComponent<Waiter>();
  int n = 0;
  w->StartRoutine(w->Throws());
  w->StartRoutine(w->Forever(&n));
  rt.RunFrames(3);
  EXPECT_TRUE(cap.Contains("boom"));
  // One run at the start plus three frames; the throw in the first frame left this routine going.
  EXPECT_EQ(n, 4);
}

TEST_F(TimeTest, RoutinesStopWithDeactivationAndDestruction) {
  auto* go = GameObject::Create("w");
  auto* w = go->AddComponent<Waiter>();
  int n = 0, m = 0;
  w->StartRoutine(w->Forever(&n));
  rt.Frame();
  go->SetActive(false);
  rt.RunFrames(3);
  EXPECT_EQ(n, 2);
  go->SetActive(true);
  rt.RunFrames(3);
  EXPECT_EQ(n, 2) << "a routine does not come back with its object";

  RoutineHandle h = w->StartRoutine(w->Forever(&m));
  w->StopRoutine(h);
  rt.RunFrames(2);
  // The one count comes from the start; the handle stopped the routine before a frame could resume
  // it.
  EXPECT_EQ(m, 1);

  w->StartRoutine(w->Forever(&m));
  Destroy(go);
  rt.RunFrames(3);
  EXPECT_EQ(Routines::ActiveCount(), 0);
}

TEST_F(TimeTest, PhysicsStepWaitsOncePerStep) {
  auto* w = GameObject::Create("w")->AddComponent<Waiter>();
  Time::SetFixedDeltaTime(0.006f);
  int n = 0;
  w->StartRoutine(w->Physics(&n));
  rt.RunSeconds(0.6);
  EXPECT_NEAR(n, Time::fixedStepCount(), 1);
  EXPECT_GT(n, 90);
}

TEST(RoutineWithoutOwner, StartRequiresActiveObject) {
  Runtime rt;
  LogCapture cap;
  auto* go = GameObject::Create("w");
  auto* w = go->AddComponent<Waiter>();
  go->SetActive(false);
  int n = 0;
  // Calling Forever only creates the coroutine. Its body must not run when the start is refused,
  // so n stays 0.
  EXPECT_FALSE(w->StartRoutine(w->Forever(&n)));
  EXPECT_EQ(n, 0);
  EXPECT_TRUE(cap.Contains("inactive"));
}

}  // namespace
