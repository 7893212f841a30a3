/*
 * Pins down the behaviour of the event bus and of the two ways to find a shared component,
 * Singleton and Hiderton. The bus tests register callbacks that write into a Recorder, post events
 * and compare the recorded values, so both the number of calls and their order are checked. The
 * other tests create components inside a Runtime and watch what Instance returns as objects come,
 * go or are inactive. The classes derived from the two templates are empty, because only the
 * lookup matters.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "foundation/EventDispatcher.h"
#include "foundation/Hiderton.h"
#include "foundation/Singleton.h"
#include "foundation/TravelerRefs.h"

using namespace brawlix;
using engine::GameObject;

namespace {

// Tells the callbacks apart by value: for a post of 0.5, A records 0.5 and B records 10.5. The
// any_cast throws unless the payload is exactly a float, which is why the tests post 0.5f and not
// 0.5.
struct Recorder {
  std::vector<float> got;
  void A(std::any v) { got.push_back(std::any_cast<float>(v)); }
  void B(std::any v) { got.push_back(10 + std::any_cast<float>(v)); }
};

class BusTest : public ::testing::Test {
 protected:
  void SetUp() override { bus = GameObject::Create("bus")->AddComponent<EventDispatcher>(); }
  engine::Runtime rt;
  EventDispatcher* bus = nullptr;
  Recorder r;
  // Builds a new callback at each call. Removing with A() therefore works only because callbacks
  // are matched by object and method, not by identity.
  EventCallback A() { return EventCallback(&r, &Recorder::A); }
  EventCallback B() { return EventCallback(&r, &Recorder::B); }
};

TEST_F(BusTest, DuplicatesRunTwiceAndOneRemovalTakesOne) {
  bus->RegisterListener(EventID::PlayerHPChanged, A());
  bus->RegisterListener(EventID::PlayerHPChanged, A());
  bus->PostEvent(EventID::PlayerHPChanged, 0.5f);
  EXPECT_EQ(r.got, (std::vector<float>{0.5f, 0.5f}));
  bus->RemoveListener(EventID::PlayerHPChanged, A());  // a callback built anew
  r.got.clear();
  bus->PostEvent(EventID::PlayerHPChanged, 0.25f);
  EXPECT_EQ(r.got, (std::vector<float>{0.25f}));
}

// The list is A, B, A. Had the removal taken the first A, the post would have recorded 10.5 before
// 0.5.
TEST_F(BusTest, RegistrationOrderAndLastOccurrenceRemoval) {
  bus->RegisterListener(EventID::PlayerHPChanged, A());
  bus->RegisterListener(EventID::PlayerHPChanged, B());
  bus->RegisterListener(EventID::PlayerHPChanged, A());
  bus->RemoveListener(EventID::PlayerHPChanged, A());
  bus->PostEvent(EventID::PlayerHPChanged, 0.5f);
  EXPECT_EQ(r.got, (std::vector<float>{0.5f, 10.5f})) << "the last A went, the first stays ahead of B";
}

// Removing the last listener leaves an empty entry behind; the next post of that event drops it
// without calling anything, and a later registration starts a new one.
TEST_F(BusTest, EmptyEntryStaysUntilAPostRemovesIt) {
  bus->RegisterListener(EventID::Enemy1HPChanged, A());
  bus->RemoveListener(EventID::Enemy1HPChanged, A());
  EXPECT_TRUE(bus->HasEntry(EventID::Enemy1HPChanged));
  bus->PostEvent(EventID::Enemy1HPChanged, 1.0f);
  EXPECT_FALSE(bus->HasEntry(EventID::Enemy1HPChanged));
  EXPECT_TRUE(r.got.empty());
  bus->RegisterListener(EventID::Enemy1HPChanged, A());
  bus->PostEvent(EventID::Enemy1HPChanged, 1.0f);
  EXPECT_EQ(r.got.size(), 1u);

  engine::LogCapture cap;
  bus->PostEvent(EventID::Enemy3HPChanged, 1.0f);
  bus->RemoveListener(EventID::Enemy3HPChanged, A());
  EXPECT_TRUE(cap.Lines().empty()) << "no entry: nothing happens, nothing logged";
}

TEST_F(BusTest, SelfRemovalDuringPostCompletesThatPost) {
  int selfCalls = 0, after = 0;
  // Declared before it is assigned so that the lambda can name it. The lambda holds references to
  // self and the counters, so these must outlive both posts.
  EventCallback self;
  self = EventCallback([&](std::any) {
    ++selfCalls;
    bus->RemoveListener(EventID::PlayerHPChanged, self);
    bus->RegisterListener(EventID::PlayerHPChanged, EventCallback([&](std::any) { ++after; }));
  });
  bus->RegisterListener(EventID::PlayerHPChanged, self);
  bus->RegisterListener(EventID::PlayerHPChanged, A());
  // The list starts as self, A. While self runs it removes itself and adds a third callback, yet A
  // is still called and the new one is not. The second post finds A and the new callback, so the
  // counter for self stays at 1.
  bus->PostEvent(EventID::PlayerHPChanged, 0.5f);
  EXPECT_EQ(selfCalls, 1);
  EXPECT_EQ(r.got.size(), 1u) << "the rest of the list still ran";
  EXPECT_EQ(after, 0) << "added during the post: only later posts";
  bus->PostEvent(EventID::PlayerHPChanged, 0.5f);
  EXPECT_EQ(selfCalls, 1);
  EXPECT_EQ(after, 1);
}

TEST_F(BusTest, ExtensionForwardsToTheSceneBus) {
  // No sender and no bus are passed; the call has to find the fixture's dispatcher by itself.
  EventDispatcherExtension::RegisterListener(nullptr, EventID::Enemy2HPChanged, A());
  EventDispatcherExtension::PostEvent(nullptr, EventID::Enemy2HPChanged, 0.75f);
  EXPECT_EQ(r.got, (std::vector<float>{0.75f}));
}

struct LateService : Singleton<LateService> {};

TEST(SingletonTest, PendingActionRunsOnceForTheNextInstanceAndOnlyTheLast) {
  engine::Runtime rt;
  EXPECT_EQ(LateService::Instance(), nullptr);
  int first = 0, second = 0;
  LateService::promiseAction() = [&] { ++first; };
  // There is one slot, so this assignment replaces the first action before any instance exists to
  // run it.
  LateService::promiseAction() = [&] { ++second; };
  auto* s = GameObject::Create("svc")->AddComponent<LateService>();
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  GameObject::Create("svc2")->AddComponent<LateService>();
  EXPECT_EQ(second, 1) << "the slot was cleared";
  EXPECT_EQ(LateService::Instance(), s) << "the first active one in the scene";
}

TEST(SingletonTest, DestroyedCacheIsSearchedAgain) {
  engine::Runtime rt;
  auto* a = GameObject::Create("a")->AddComponent<LateService>();
  EXPECT_EQ(LateService::Instance(), a);
  engine::Destroy(a->gameObject());
  rt.Frame();
  auto* b = GameObject::Create("b")->AddComponent<LateService>();
  EXPECT_EQ(LateService::Instance(), b);
  // The cached instance is static and would outlive this test's Runtime, so it is cleared by hand.
  LateService::SetInstanceBrutely(nullptr);
}

struct HiddenPanel : Hiderton<HiddenPanel> {};
struct MissingPanel : Hiderton<MissingPanel> {};

TEST(HidertonTest, FoundOnInactiveListedObjectAndMissingOneLogs) {
  engine::Runtime rt;
  auto* refs = GameObject::Create("refs")->AddComponent<TravelerRefs>();
  auto* hidden = GameObject::Create("panel");
  auto* panel = hidden->AddComponent<HiddenPanel>();
  hidden->SetActive(false);
  // An object without the component comes first, so the lookup must pass over it rather than stop
  // there.
  refs->hidertonList.push_back(GameObject::Create("empty"));
  refs->hidertonList.push_back(hidden);
  EXPECT_EQ(HiddenPanel::Instance(), panel);

  // The capture starts after the successful lookup, so the count of 2 belongs to the two failed
  // ones alone.
  engine::LogCapture cap;
  EXPECT_EQ(MissingPanel::Instance(), nullptr);
  EXPECT_EQ(MissingPanel::Instance(), nullptr);
  EXPECT_EQ(cap.Count("Put Hiderton of MissingPanel in the Resource Manager!"), 2) << "a later lookup searches again";
}

}  // namespace
