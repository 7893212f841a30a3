/*
 * Checks the engine's small building blocks: statics reset at the end of a run, delegates and
 * events, transform hierarchies, seeded random numbers and rounding. Tests that create game
 * objects put a Runtime on the stack first, and its scope marks the length of the run. The
 * remaining ones work on plain values and need no Runtime.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/RunEnd.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

using namespace engine;

namespace {

int runCount = 0;
// At namespace scope the callback is in place before the tests start, so it takes effect whenever
// a Runtime here ends.
const ResetAtRunEnd resetRunCount{[] { runCount = 0; }};

// State a run leaves in statics is gone when its Runtime ends, not before: the next run starts as
// the process did, whatever the one before it seeded or counted.
TEST(RunEndTest, ARuntimesEndResetsWhatARunLeftInStatics) {
  { Runtime warm; }
  // A Runtime has already come and gone above, so this draw and the last one both follow a run's
  // end.
  int firstDraw;
  {
    Runtime rt;
    firstDraw = Random::Range(0, 1 << 30);
  }
  {
    Runtime rt;
    // Disturbs the seed, the position in the sequence and the counter, so that the reset has
    // something to undo.
    Random::InitState(99);
    Random::Range(0, 10);
    runCount = 5;
    rt.Frame();
    EXPECT_EQ(runCount, 5) << "kept while the run lasts";
  }
  EXPECT_EQ(runCount, 0);
  Runtime rt;
  EXPECT_EQ(Random::Range(0, 1 << 30), firstDraw) << "the next run draws from the same start";
}

// The two handlers move `hits` in opposite directions, so the total tells which one ran.
struct Listener {
  int hits = 0;
  void On(int v) { hits += v; }
  void Other(int v) { hits -= v; }
};

TEST(EventTest, DelegatesForTheSameReceiverAndMethodCompareEqual) {
  Listener a, b;
  EXPECT_TRUE((Delegate<void(int)>(&a, &Listener::On) == Delegate<void(int)>(&a, &Listener::On)));
  EXPECT_FALSE((Delegate<void(int)>(&a, &Listener::On) == Delegate<void(int)>(&b, &Listener::On)));
  EXPECT_FALSE((Delegate<void(int)>(&a, &Listener::On) == Delegate<void(int)>(&a, &Listener::Other)));

  Event<int> e;
  e += Delegate<void(int)>(&a, &Listener::On);
  // Adding the same handler twice keeps both entries. One removal leaves one, so e(5) yields 5,
  // not 10 or 0.
  e += Delegate<void(int)>(&a, &Listener::On);
  e -= Delegate<void(int)>(&a, &Listener::On);
  e(5);
  EXPECT_EQ(a.hits, 5) << "removal takes one occurrence";
}

TEST(EventTest, InvokeUsesTheListAsItWasWhenTheCallBegan) {
  Event<> e;
  int first = 0, late = 0;
  Delegate<void()> lateHandler = [&] { ++late; };
  // Declared before it is assigned because the lambda captures it by reference in order to remove
  // itself.
  Delegate<void()> self;
  self = [&] {
    ++first;
    e -= self;
    e += lateHandler;
  };
  e += self;
  e();
  EXPECT_EQ(first, 1);
  EXPECT_EQ(late, 0) << "added during the call: not called by it";
  // The changes made during the first call show now: `self` is gone, so `first` stays at 1, and
  // the late handler runs.
  e();
  EXPECT_EQ(first, 1);
  EXPECT_EQ(late, 1);
}

TEST(TransformTest, ParentingAndMirroring) {
  Runtime rt;
  auto* root = GameObject::Create("root");
  auto* arm = GameObject::Create("arm", root->transform());
  root->transform()->SetPosition({10, 0, 0});
  arm->transform()->SetLocalPosition({2, 1, 0});
  arm->transform()->SetLocalEulerAngles({0, 0, 30});
  EXPECT_NEAR(arm->transform()->position().x, 12, 1e-5);

  root->transform()->SetLocalEulerAngles({0, 180, 0});
  // The local offset of 2 now points the other way: 10 - 2 = 8.
  EXPECT_NEAR(arm->transform()->position().x, 8, 1e-5) << "y 180 mirrors the children";
  EXPECT_TRUE(arm->transform()->IsMirrored());
  Vec3 e = arm->transform()->eulerAngles();
  EXPECT_NEAR(e.y, 180, 1e-4);
  EXPECT_NEAR(e.z, 30, 1e-3);

  // Setting a world angle under a mirror lands where asked.
  arm->transform()->SetEulerAngles({0, 0, 45});
  // The root is still turned by 180, so the arm's local rotation has to cancel that turn.
  EXPECT_FALSE(arm->transform()->IsMirrored());
  EXPECT_NEAR(arm->transform()->eulerAngles().z, 45, 1e-3);

  // Re-parenting keeps the world placement.
  auto* other = GameObject::Create("other");
  other->transform()->SetPosition({-3, 4, 0});
  other->transform()->SetLocalEulerAngles({0, 0, 90});
  Vec3 before = arm->transform()->position();
  arm->transform()->SetParent(other->transform());
  EXPECT_NEAR((arm->transform()->position() - before).Magnitude(), 0, 1e-4);
  // The new parent is turned by 90, so the local angle has to become -45 for the world angle to
  // stay 45.
  EXPECT_NEAR(arm->transform()->eulerAngles().z, 45, 1e-3);
}

TEST(TransformTest, SiblingOrder) {
  Runtime rt;
  auto* p = GameObject::Create("p");
  auto* a = GameObject::Create("a", p->transform());
  auto* b = GameObject::Create("b", p->transform());
  auto* c = GameObject::Create("c", p->transform());
  c->transform()->SetAsFirstSibling();
  EXPECT_EQ(p->transform()->GetChild(0), c->transform());
  // The order is now c, a, b; moving `a` to the end below makes it c, b, a.
  EXPECT_EQ(a->transform()->GetSiblingIndex(), 1);
  a->transform()->SetAsLastSibling();
  EXPECT_EQ(b->transform()->GetSiblingIndex(), 1);
}

TEST(RandomTest, RangesAndSeeding) {
  Rng a(7), b(7);
  std::map<int, int> counts;
  for (int i = 0; i < 10000; ++i) {
    int v = a.Range(0, 4);
    EXPECT_EQ(v, b.Range(0, 4));
    ASSERT_GE(v, 0);
    // The integer range excludes its upper bound, while the float range below may return it.
    ASSERT_LT(v, 4);
    ++counts[v];
    float f = a.Range(1.0f, 2.0f);
    // Keeps `b` in step: without the matching draw the two sequences would drift apart and the
    // equality check would fail.
    b.Range(1.0f, 2.0f);
    ASSERT_GE(f, 1.0f);
    ASSERT_LE(f, 2.0f);
  }
  // 10000 draws over four values average 2500 each; the fixed seed keeps the counts the same on
  // each run.
  for (auto& [k, n] : counts) EXPECT_NEAR(n, 2500, 200) << k;
  // An empty integer range returns its bound.
  EXPECT_EQ(a.Range(5, 5), 5);
}

TEST(MathTest, RoundToIntIsHalfToEven) {
  struct Case {
    float in;
    int out;
  };
  // Ties go to the even neighbour: 0.5 gives 0 and 2.5 gives 2, where rounding away from zero
  // would give 1 and 3.
  for (Case c : {Case{0.5f, 0}, Case{1.5f, 2}, Case{2.5f, 2}, Case{-0.5f, 0}, Case{-1.5f, -2}, Case{2.4f, 2}, Case{2.6f, 3}})
    EXPECT_EQ(math::RoundToInt(c.in), c.out) << c.in;
  // The result is the short way round with its sign: 350 to 10 is +20, not -340.
  EXPECT_NEAR(math::DeltaAngle(350, 10), 20, 1e-4);
  EXPECT_NEAR(math::DeltaAngle(10, 350), -20, 1e-4);
}

}  // namespace
