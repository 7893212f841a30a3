/*
 * Checks that health bars follow the right fighter's head and show the health fraction that
 * fighter posts on the event bus. Two paths meet in a bar: each frame it moves towards its
 * target's head and flips or hides as needed, while posted events set its fill independently of
 * frames. The controller ties enemies to bars, which moves both the target and the bus listener,
 * so listener counts are used throughout to catch bars left on an old channel. Player bars differ
 * in that they look up the current player themselves and stay registered when that player
 * disappears.
 */
#include <gtest/gtest.h>

#include <vector>

#include "MatchFixture.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/Image.h"
#include "match/HealthBarController.h"
#include "match/UIFollower.h"
#include "match/UIHealthBar.h"
#include "match/UIHealthBar2.h"

using namespace brawlix;
using engine::Vec2;
using engine::Vec3;

namespace {

class HealthBarTest : public MatchWorld {
 protected:
  HealthBarController* bars() const { return fx.healthBars; }
  UIHealthBar2* EnemyBar(int k) const { return bars()->healthBar2s[static_cast<size_t>(k)].Get(); }
  // The second player follower is also a health bar; the cast would give null if the order of that
  // list changed.
  UIHealthBar2* PlayerBar() const { return dynamic_cast<UIHealthBar2*>(bars()->playerFollower[1].Get()); }
  static float Fill(UIHealthBar2* bar) { return bar->healthBar->localScale().x; }
  // Visibility is that of the display child. The follower's own object stays active while hidden,
  // so it can go on looking for a target.
  static bool Shown(UIFollower* f) { return f->targetDisplay->activeSelf(); }
  static engine::Transform* HeadOf(StickmanControl* f) { return f->head->transform(); }

  // A follower moving in the world, with a display and a target head of its own.
  struct Follower {
    UIFollower* follower;
    engine::Transform* head;
  };
  // The display starts hidden, so a test that finds it shown knows the follower itself switched it
  // on.
  Follower WorldFollower() {
    auto* go = engine::GameObject::Create("follower");
    auto* f = go->AddComponent<UIFollower>();
    f->targetDisplay = engine::GameObject::Create("display", go->transform());
    f->targetDisplay->SetActive(false);
    auto* head = engine::GameObject::Create("head")->transform();
    f->target = head;
    return {f, head};
  }
};

TEST_F(HealthBarTest, FlipsWhileTheHeadHangsBetween125And235Degrees) {
  auto [f, head] = WorldFollower();
  rt.Frame();
  ASSERT_TRUE(f->IsFollowing());
  ASSERT_TRUE(Shown(f));
  struct Case {
    float rotation;
    bool flipped;
  };
  // Both limits are inclusive, and angles are wrapped to a full turn first: -150 becomes 210 and
  // flips, -124 becomes 236 and does not, and 485 becomes 125 and does. Returning from 180 to 124
  // shows that the flip is also undone.
  for (Case c : {Case{0, false}, Case{124, false}, Case{125, true}, Case{180, true}, Case{124, false}, Case{235, true},
                 Case{236, false}, Case{300, false}, Case{-150, true}, Case{-126, true}, Case{-124, false},
                 Case{484, false} /* 124 again */, Case{485, true}}) {
    head->SetLocalEulerAngles({0, 0, c.rotation});
    rt.Frame();
    EXPECT_EQ(f->flipped, c.flipped ? 1 : 0) << c.rotation;
    EXPECT_NEAR(engine::math::WrapAngle(f->transform()->rotationZ()), c.flipped ? 180 : 0, 1e-3) << c.rotation;
    EXPECT_NEAR(f->lastRotation, engine::math::WrapAngle(c.rotation), 1e-3);
  }
}

TEST_F(HealthBarTest, FollowsWithSmoothingAtDepthZero) {
  auto [f, head] = WorldFollower();
  f->scale = 0.1f;
  // Starting at depth 3 makes the later depth check meaningful, as the head itself is at 0.
  f->transform()->SetPosition({0, 0, 3});
  head->SetPosition({5, 3, 0});
  float last = Vec2::Distance(f->transform()->position().xy(), {5, 3});
  rt.RunFrames(3);
  float now = Vec2::Distance(f->transform()->position().xy(), {5, 3});
  EXPECT_LT(now, last) << "moves towards the head";
  EXPECT_GT(now, 0.1f) << "but not in one jump";
  EXPECT_EQ(f->transform()->position().z, 0);
  RunGameSeconds(1);
  EXPECT_LT(Vec2::Distance(f->transform()->position().xy(), {5, 3}), 0.01f);

  // Paused: the smoothing holds still.
  head->SetPosition({-5, 0, 0});
  engine::Time::SetTimeScale(0);
  Vec3 held = f->transform()->position();
  rt.RunFrames(10);
  EXPECT_EQ(f->transform()->position(), held);
}

TEST_F(HealthBarTest, AWaveOfTwoUsesTheFirstTwoBarsAndTheyHearTheirEnemies) {
  EnemyAI* a = MakeEnemy(EventID::Enemy1HPChanged, {-3, 0});
  EnemyAI* b = MakeEnemy(EventID::Enemy2HPChanged, {3, 0});
  // Two enemies for three bars: they are matched by position in the list, and a bar without an
  // enemy is left untouched, with no target and no listener.
  bars()->ChangeHealthBarUI({a, b}, {0, 0});
  EXPECT_EQ(EnemyBar(0)->target.Get(), HeadOf(a));
  EXPECT_EQ(EnemyBar(1)->target.Get(), HeadOf(b));
  for (int k : {0, 1}) {
    EXPECT_TRUE(Shown(EnemyBar(k)));
    EXPECT_EQ(Fill(EnemyBar(k)), 1) << "starts full";
  }
  EXPECT_FALSE(EnemyBar(2)->target) << "the third stays as it was";
  EXPECT_FALSE(Shown(EnemyBar(2)));
  EXPECT_EQ(bus->ListenerCount(EventID::Enemy3HPChanged), 0u);

  float y = EnemyBar(0)->healthBar->localScale().y;
  // Posting directly, without hurting the fighter, isolates the bar's reaction. The second bar
  // stays full because it listens on another channel.
  bus->PostEvent(EventID::Enemy1HPChanged, 0.5f);
  EXPECT_EQ(EnemyBar(0)->healthBar->localScale(), (Vec3{0.5f, y, 0})) << "x is the fraction, y kept, depth 0";
  EXPECT_EQ(Fill(EnemyBar(1)), 1);

  // Killed in one blow: the fighter posts 0 and its bar hides at once.
  b->TakeDamage(100000);
  EXPECT_EQ(Fill(EnemyBar(1)), 0);
  EXPECT_FALSE(Shown(EnemyBar(1)));
  EXPECT_TRUE(Shown(EnemyBar(0)));
}

// A scene builder hands the wave its bars before any of them has woken: the bars must still hear
// their enemies once the scene is up.
class BuiltWaveTest : public FighterWorld {};

TEST_F(BuiltWaveTest, BarsHandedOutWhileTheSceneIsBuiltHearTheirEnemies) {
  content::MatchEffects built;
  EnemyAI* e = nullptr;
  {
    engine::BuildScope scope;
    built = content::BuildMatchEffects();
    auto* go = content::BuildEnemy(nullptr, StickmanSkin::Classic);
    go->transform()->SetPosition({2, 0, 0});
    e = go->GetComponent<EnemyAI>();
    // The bar takes its channel from the enemy, so the id is set before the enemy is handed over.
    e->postEventID = EventID::Enemy1HPChanged;
    built.healthBars->ChangeHealthBarUI({e}, {0});
  }
  rt.Frame();
  UIHealthBar2* bar = built.healthBars->healthBar2s[0].Get();
  ASSERT_TRUE(bar->targetDisplay->activeSelf());
  // A quarter of the health gone leaves a fill of 0.75; the tolerance allows for a maximum that
  // does not divide evenly.
  e->TakeDamage(e->MaxHealth() / 4);
  EXPECT_NEAR(bar->healthBar->localScale().x, 0.75f, 0.01f);
  // More damage than the remaining three quarters: the fill must stop at 0 instead of going
  // negative.
  e->TakeDamage(e->MaxHealth());
  EXPECT_EQ(bar->healthBar->localScale().x, 0);
  EXPECT_FALSE(bar->targetDisplay->activeSelf());
}

TEST_F(HealthBarTest, AReusedBarListensToItsNewEnemyOnly) {
  EnemyAI* first = MakeEnemy(EventID::Enemy1HPChanged);
  bars()->ChangeHealthBarUI({first}, {0});
  // The same channel as the first enemy, so a listener that was added without removing the old one
  // would show up as a count of 2.
  EnemyAI* second = MakeEnemy(EventID::Enemy1HPChanged, {2, 0});
  bars()->ChangeHealthBarUI({second}, {0});
  EXPECT_EQ(bus->ListenerCount(EventID::Enemy1HPChanged), 1u);
  EXPECT_EQ(EnemyBar(0)->target.Get(), HeadOf(second));

  // A different channel this time: the count must fall to 0 on the old one and rise to 1 on the
  // new one.
  EnemyAI* third = MakeEnemy(EventID::Enemy3HPChanged, {4, 0});
  bars()->ChangeHealthBarUI({third}, {0});
  EXPECT_EQ(bus->ListenerCount(EventID::Enemy1HPChanged), 0u);
  EXPECT_EQ(bus->ListenerCount(EventID::Enemy3HPChanged), 1u);
  bus->PostEvent(EventID::Enemy3HPChanged, 0.25f);
  EXPECT_FLOAT_EQ(Fill(EnemyBar(0)), 0.25f);
}

TEST_F(HealthBarTest, AGoneEnemyTakesItsBarOffTheBusAndTheBarWaits) {
  EnemyAI* e = MakeEnemy(EventID::Enemy2HPChanged);
  bars()->ChangeHealthBarUI({e}, {0});
  rt.Frame();
  ASSERT_TRUE(EnemyBar(0)->IsFollowing());
  engine::Destroy(e->gameObject());
  // Leaves frames for the destruction to take effect and for the bar to notice that its target is
  // gone.
  rt.RunFrames(2);
  EXPECT_FALSE(EnemyBar(0)->IsFollowing());
  EXPECT_FALSE(Shown(EnemyBar(0)));
  EXPECT_EQ(bus->ListenerCount(EventID::Enemy2HPChanged), 0u);
  rt.RunFrames(5);
  EXPECT_FALSE(Shown(EnemyBar(0))) << "an enemy bar waits for its next enemy";

  // The next enemy posts on another channel, so the bar is not merely resuming its former
  // registration.
  EnemyAI* next = MakeEnemy(EventID::Enemy1HPChanged);
  bars()->ChangeHealthBarUI({next}, {0});
  rt.Frame();
  EXPECT_TRUE(EnemyBar(0)->IsFollowing());
  EXPECT_TRUE(Shown(EnemyBar(0)));
}

TEST_F(HealthBarTest, PlayerBarsFindThePlayerAndKeepListeningAcrossARevive) {
  rt.RunFrames(2);
  for (auto& f : bars()->playerFollower) EXPECT_FALSE(Shown(f)) << "no player yet";
  EXPECT_EQ(bus->ListenerCount(EventID::PlayerHPChanged), 2u) << "the follower bar and the corner slider";

  Player* p = MakePlayer();
  // The followers find the player through this static pointer, without a call to the controller.
  Player::instance = p;
  rt.Frame();
  for (auto& f : bars()->playerFollower) {
    EXPECT_EQ(f->target.Get(), HeadOf(p));
    EXPECT_TRUE(Shown(f));
  }
  // With a full health of 1000, losing 750 leaves a quarter. The follower bar shows it as a scale
  // and the corner slider as an image fill, both from the same event.
  p->TakeDamage(750);
  EXPECT_FLOAT_EQ(Fill(PlayerBar()), 0.25f);
  auto* corner = bars()->healthBars[0].Get();
  EXPECT_FLOAT_EQ(corner->healthBar->fillAmount(), 0.25f);

  // Gone and revived: the bar keeps its listener and picks up the new fighter by itself.
  engine::Destroy(p->gameObject());
  rt.RunFrames(2);
  EXPECT_FALSE(Shown(PlayerBar()));
  // Unlike an enemy bar, which drops its listener with its enemy, the player's bars keep theirs,
  // so the revived fighter needs no new registration.
  EXPECT_EQ(bus->ListenerCount(EventID::PlayerHPChanged), 2u);
  Player* revived = MakePlayer();
  Player::instance = revived;
  rt.Frame();
  EXPECT_EQ(PlayerBar()->target.Get(), HeadOf(revived));
  EXPECT_TRUE(Shown(PlayerBar()));
  revived->TakeDamage(1000);
  EXPECT_EQ(Fill(PlayerBar()), 0);
  for (auto& img : corner->targetDisplays) EXPECT_EQ(img->alpha(), 1) << "the player's portrait is never dimmed";
}

TEST_F(HealthBarTest, RemoveAllListenerLeavesNoBarOnTheBus) {
  EnemyAI* a = MakeEnemy(EventID::Enemy1HPChanged);
  EnemyAI* b = MakeEnemy(EventID::Enemy2HPChanged, {2, 0});
  EnemyAI* c = MakeEnemy(EventID::Enemy3HPChanged, {4, 0});
  bars()->ChangeHealthBarUI({a, b, c}, {0, 0, 0});
  bars()->RemoveAllListener();
  for (EventID id :
       {EventID::Enemy1HPChanged, EventID::Enemy2HPChanged, EventID::Enemy3HPChanged, EventID::PlayerHPChanged})
    EXPECT_EQ(bus->ListenerCount(id), 0u) << static_cast<int>(id);
  // A post after the removal must change nothing: the bar keeps the full value it was given at the
  // start.
  bus->PostEvent(EventID::Enemy1HPChanged, 0.1f);
  EXPECT_EQ(Fill(EnemyBar(0)), 1);
  bars()->RemoveAllListener();  // twice is harmless
}

TEST_F(HealthBarTest, HideAllAndSingleBarSwitches) {
  // Switches off the bars' own objects, not just their displays, so the single switches below are
  // checked on the objects as well.
  bars()->HideAll();
  for (auto& bar : bars()->healthBar2s) EXPECT_FALSE(bar->gameObject()->activeSelf());
  for (auto& f : bars()->playerFollower) EXPECT_FALSE(f->gameObject()->activeSelf());
  bars()->SetHealthBarActive(0, true);
  bars()->SetPlayerFollowerActive(1, true);
  EXPECT_TRUE(EnemyBar(0)->gameObject()->activeSelf());
  EXPECT_FALSE(EnemyBar(1)->gameObject()->activeSelf());
  EXPECT_TRUE(PlayerBar()->gameObject()->activeSelf());
  engine::LogCapture log;
  // Indexes 3 and -1 fall outside the lists at either end; each call is refused with one log
  // message, which gives the count of 2.
  bars()->SetHealthBarActive(3, true);
  bars()->SetPlayerFollowerActive(-1, true);
  EXPECT_EQ(log.Count("Something wrong!"), 2);
}

TEST_F(HealthBarTest, AnEnemySliderDimsItsPortraitsWhenItDies) {
  UIHealthBar* slider = nullptr;
  engine::Image* portrait = nullptr;
  {
    // Inside the scope the slider has not woken yet, so its event, image and portraits are in
    // place before it registers on the bus.
    engine::BuildScope scope;
    auto* go = engine::GameObject::Create("slider");
    portrait = engine::GameObject::Create("portrait", go->transform())->AddComponent<engine::Image>();
    // Unequal colour channels make it visible if dimming touched anything besides alpha.
    portrait->SetColor({0.2f, 0.4f, 0.6f, 1});
    slider = go->AddComponent<UIHealthBar>();
    slider->healthBar = go->AddComponent<engine::Image>();
    slider->registeredEvent = EventID::Enemy2HPChanged;
    slider->targetDisplays.emplace_back(portrait);
  }
  bus->PostEvent(EventID::Enemy2HPChanged, 0.4f);
  EXPECT_FLOAT_EQ(slider->healthBar->fillAmount(), 0.4f);
  EXPECT_EQ(portrait->alpha(), 1);
  bus->PostEvent(EventID::Enemy2HPChanged, 0.0f);
  EXPECT_EQ(portrait->color(), (engine::Color{0.2f, 0.4f, 0.6f, 0.3f})) << "alpha 0.3, colour kept";

  // Hiding the slider this way also takes it off the bus, so later posts no longer reach it.
  slider->OnInvisible();
  EXPECT_FALSE(slider->gameObject()->activeSelf());
  EXPECT_EQ(bus->ListenerCount(EventID::Enemy2HPChanged), 0u);
}

}  // namespace
