/*
 * Drives the short-lived match effects (damage numbers, impact sprites, blood sprays, severed
 * pieces and delayed item animations) in a running game world and checks where they appear, how
 * long they live and where they go afterwards. The pooled ones share one cycle: a spawn detaches
 * an instance from its partition's holder, a timer runs down on physics steps, and expiry puts the
 * instance back under that holder, inactive. Tests therefore read pool state from the holders'
 * child counts and move time on with the fixture's frame and game-second helpers. The number and
 * hit controllers sit on top of the pool and add text, colour, offset and angle. They keep state
 * between spawns, such as the last number shown, so several tests reset that state or seed the
 * random draws first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "MatchFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkeletonAnimation.h"
#include "engine/render/TextMesh.h"
#include "match/Blood.h"
#include "match/BodyCorpse.h"
#include "match/CollisionFXController.h"
#include "match/DamageShower.h"
#include "match/DamageShowerController.h"
#include "match/DelayAppear.h"
#include "match/FXAmmo.h"
#include "match/Pool.h"

using namespace brawlix;
using engine::Vec2;
using engine::Vec3;

namespace {

// Partition indexes as the pool computes them: a base for the class plus the value of the kind.
// FXAmmo starts at 1, so Dust, the second kind, lands on 2. Blood starts at 4 and is asked for
// with the first kind, which adds nothing.
constexpr int kNumbers = 0, kImpulse = 1, kDust = 2, kStun = 3, kBlood = 4;

// Looks at each direct child's own active flag, so an inactive holder would not make its children
// count as inactive.
int InactiveChildren(engine::Transform* t) {
  int n = 0;
  for (auto* c : t->children()) n += c->gameObject()->activeSelf() ? 0 : 1;
  return n;
}

class EffectsTest : public MatchWorld {};

TEST_F(EffectsTest, PoolHandsOutEveryInstanceThenGrowsAndTakesTheNewOneBack) {
  engine::Transform* holder = Holder(kNumbers);
  const int premade = holder->childCount();
  ASSERT_GT(premade, 0);
  ASSERT_EQ(InactiveChildren(holder), premade) << "free instances are inactive children";

  std::set<DamageShower*> out;
  // Refs turn false once their object is destroyed, which a raw pointer could not show; the last
  // loop of the test depends on that.
  std::vector<engine::Ref<DamageShower>> refs;
  // The bound is inclusive on purpose: with 5 premade instances this spawns 6 times, and the sixth
  // request meets an empty holder.
  for (int k = 0; k <= premade; ++k) {
    DamageShower* d = nullptr;
    fx.pool->Spawn(d, CollisionFX::Impulse, true);
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->gameObject()->activeSelf()) << "isShowed activates it";
    EXPECT_EQ(d->transform()->parent(), nullptr) << "handed-out instances are detached";
    EXPECT_EQ(d->Storage(), holder);
    EXPECT_FLOAT_EQ(d->time, d->lifeTime) << "timer restarted";
    // The set drops duplicates, so its final size also proves that no instance was handed out
    // twice while still in use.
    out.insert(d);
    refs.emplace_back(d);
  }
  EXPECT_EQ(out.size(), static_cast<size_t>(premade + 1)) << "the empty partition made one more";
  EXPECT_EQ(holder->childCount(), 0);

  // The small surplus over the lifetime leaves room for the physics step on which the expiry is
  // noticed.
  RunGameSeconds(refs[0]->lifeTime + 0.05);
  EXPECT_EQ(holder->childCount(), premade + 1) << "the new instance joined the pool";
  EXPECT_EQ(InactiveChildren(holder), premade + 1);
  for (auto& d : refs) EXPECT_TRUE(d) << "pooled instances are never destroyed";
}

TEST_F(EffectsTest, SpawnTakesThePartitionOfTheClassPlusTheKind) {
  struct Case {
    CollisionFX kind;
    int partition;
  };
  FXAmmo* a = nullptr;
  for (Case c :
       {Case{CollisionFX::Impulse, kImpulse}, Case{CollisionFX::Dust, kDust}, Case{CollisionFX::Stun, kStun}}) {
    // Read before the spawn, because taking an instance detaches it and lowers the count by one.
    int before = Holder(c.partition)->childCount();
    fx.pool->Spawn(a, c.kind, false);
    ASSERT_NE(a, nullptr) << CollisionFXName(c.kind);
    EXPECT_EQ(a->Storage(), Holder(c.partition)) << CollisionFXName(c.kind);
    EXPECT_FALSE(a->gameObject()->activeSelf()) << "hidden until the caller places it";
    EXPECT_EQ(Holder(c.partition)->childCount(), before - 1);
  }
  Blood* b = nullptr;
  fx.pool->Spawn(b, CollisionFX::Impulse, false);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->Storage(), Holder(kBlood));

  // FXAmmo + Blood lands on the blood partition, which holds no FXAmmo: nothing is handed out.
  engine::LogCapture log;
  int blood = Holder(kBlood)->childCount();
  // The variable still points at the Stun instance from the loop above, so a null afterwards shows
  // that a failed spawn clears the caller's pointer.
  fx.pool->Spawn(a, CollisionFX::Blood, true);
  EXPECT_EQ(a, nullptr);
  EXPECT_EQ(Holder(kBlood)->childCount(), blood) << "the instance went back";
  EXPECT_TRUE(log.Contains("Something wrong!"));
}

TEST_F(EffectsTest, TimedLifeRunsOnThePhysicsStep) {
  DamageShower* d = nullptr;
  fx.pool->Spawn(d, CollisionFX::Impulse, true);
  ASSERT_NE(d, nullptr);
  // The life is set before the restart so that the countdown begins at 0.3, the value the later
  // checks subtract from.
  d->SetLifeTime(0.3f);
  d->Restart();
  d->transform()->SetPosition({1, 2, 0});

  // Paused: frames pass, no physics step runs, the number neither rises nor expires.
  engine::Time::SetTimeScale(0);
  long long steps = engine::Time::fixedStepCount();
  rt.RunFrames(60);
  EXPECT_EQ(engine::Time::fixedStepCount(), steps);
  EXPECT_TRUE(d->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(d->transform()->position().y, 2);

  engine::Time::SetTimeScale(1);
  steps = engine::Time::fixedStepCount();
  rt.RunFrames(6);
  // How many physics steps six frames produce is measured, not assumed. With 5 steps the number
  // would have risen 0.03 to y = 2.03 and have 0.27 seconds left.
  long long ran = engine::Time::fixedStepCount() - steps;
  ASSERT_GT(ran, 0);
  EXPECT_NEAR(d->transform()->position().y, 2 + 0.006 * static_cast<double>(ran), 1e-4)
      << "one unit per second of game time";
  EXPECT_NEAR(d->time, 0.3 - 0.006 * static_cast<double>(ran), 1e-4);

  // Part of the life is already spent, so another full 0.3 seconds is certain to pass the end.
  RunGameSeconds(0.3);
  EXPECT_FALSE(d->gameObject()->activeSelf());
  EXPECT_EQ(d->transform()->parent(), Holder(kNumbers));
}

TEST_F(EffectsTest, BodyCorpseDestroysItsPieceOnlyOnceSwitchedOn) {
  engine::Ref<engine::GameObject> limb = engine::GameObject::Create("limb");
  BodyCorpse* corpse = content::AddBodyCorpse(limb);
  // The component starts switched off here. Three times its life passes without effect, and since
  // the limb also survives the first 0.05 seconds after switching on, the time spent disabled was
  // not counted.
  corpse->SetLifeTime(0.1f);
  corpse->Restart();
  RunGameSeconds(0.3);
  EXPECT_TRUE(limb) << "a limb still on the fighter stays";

  corpse->SetEnabled(true);
  RunGameSeconds(0.05);
  EXPECT_TRUE(limb);
  RunGameSeconds(0.1);
  EXPECT_FALSE(limb) << "no pool holder: destroyed when its time is up";

  // A knocked-out weapon gets one added at runtime, with the default two seconds.
  engine::Ref<engine::GameObject> weapon = engine::GameObject::Create("weapon");
  // Added directly, the component is enabled from the start and needs no restart. The waits of 1.9
  // and then 2.1 seconds in total bracket its two-second life.
  auto* added = weapon->AddComponent<BodyCorpse>();
  EXPECT_FLOAT_EQ(added->time, 2);
  RunGameSeconds(1.9);
  EXPECT_TRUE(weapon);
  RunGameSeconds(0.2);
  EXPECT_FALSE(weapon);
}

TEST_F(EffectsTest, NumberTextColourAndSize) {
  DamageShowerController* numbers = fx.damageShower;
  // Index 0 is used for hits dealt by an enemy, 1 for hits dealt by the player and 2 for healing.
  const auto& colors = numbers->colorList;
  ASSERT_EQ(colors.size(), 3u);
  struct Case {
    CollideTag tag;
    int amount;
    TextType type;
    std::string text;
    engine::Color color;
    int fontSize;
  };
  // An amount of 0 gives the word Block whatever the type; otherwise healing gets a plus sign and
  // damage a minus. The colour column holds the dealer's colour even for Large, where the check
  // expects violet instead.
  const std::vector<Case> cases = {
      {CollideTag::PlayerDealer, 0, TextType::Damage, "Block", colors[1], 5},
      {CollideTag::EnemyDealer, 0, TextType::Damage, "Block", colors[0], 5},
      {CollideTag::None, 0, TextType::Heal, "Block", colors[2], 5},  // nothing healed still reads Block
      {CollideTag::None, 350, TextType::Heal, "+350", colors[2], 5},
      {CollideTag::EnemyDealer, 180, TextType::Damage, "-180", colors[0], 5},
      {CollideTag::PlayerDealer, 324, TextType::Critical, "-324", colors[1], 5},
      {CollideTag::PlayerDealer, 540, TextType::Large, "-540", colors[1], 8},  // drawn in violet
  };
  for (size_t k = 0; k < cases.size(); ++k) {
    const Case& c = cases[k];
    // Far apart, so no number is shifted.
    Vec3 at{10.0f * static_cast<float>(k), 3, 7};
    numbers->Spawn(at, c.tag, c.amount, c.type);
    DamageShower* d = numbers->lastText.Get();
    ASSERT_NE(d, nullptr);
    engine::TextMesh* t = d->damageText.Get();
    EXPECT_EQ(t->text, c.text) << k;
    EXPECT_EQ(t->color, c.type == TextType::Large ? d->violet : c.color) << k;
    // If violet equalled the dealer's colour, the colour check above would pass without proving
    // that Large overrides it.
    if (c.type == TextType::Large) {
      EXPECT_NE(d->violet, c.color);
    }
    EXPECT_EQ(t->fontSize, c.fontSize) << k;
    EXPECT_EQ(t->sortingOrder(), 10);
    EXPECT_EQ(d->transform()->position(), (Vec3{at.x, at.y, 0})) << "depth 0";
  }
}

// Quick hits on one spot: each number is moved by whole shifts of `scale` along the four
// directions until no live number is within one unit (inclusive), so none lands on another.
TEST_F(EffectsTest, QuickHitsOnOneSpotAreShiftedUntilNoNumberCrowdsThem) {
  DamageShowerController* numbers = fx.damageShower;
  float x = 18;
  // The shifts are drawn at random: the same draws whatever ran before.
  engine::Random::InitState(0x9E3779B97F4A7C15ull);
  // The scales need different numbers of shifts to get clear of one number: 0.45 needs at least
  // three, as two reach only 0.9; 1.0 needs two, as one lands exactly on the inclusive limit; 1.05
  // needs one.
  for (float scale : {0.45f, 1.0f, 1.05f}) {
    numbers->scale = scale;
    numbers->lastText = nullptr;
    // The spot moves to x = 30, 42 and 54 in turn, giving each scale a fresh place away from the
    // numbers of the previous round.
    const Vec3 p{x += 12, 1, 0};
    std::vector<Vec2> at;
    for (int k = 0; k < 6; ++k) {
      numbers->Spawn(p, CollideTag::PlayerDealer, 100, TextType::Damage);
      at.push_back(numbers->lastText->transform()->position().xy());
    }
    EXPECT_EQ(at[0], p.xy()) << "nothing shown before: the first lands on the hit";
    for (size_t k = 1; k < at.size(); ++k) {
      // Expresses the displacement in shifts: at scale 0.45 an offset of (0.9, -0.45) becomes (2,
      // -1). Whole numbers on both axes mean that nothing but full shifts was applied.
      Vec2 steps = (at[k] - p.xy()) * (1 / scale);
      EXPECT_NEAR(steps.x, std::round(steps.x), 1e-3f) << "scale " << scale << " hit " << k;
      EXPECT_NEAR(steps.y, std::round(steps.y), 1e-3f) << "scale " << scale << " hit " << k;
      EXPECT_NE(at[k], p.xy());
      // Compares with all earlier numbers, not just the previous one, because a shift away from
      // the latest could land on an older one.
      for (size_t m = 0; m < k; ++m)
        EXPECT_GT(Vec2::Distance(at[k], at[m]), 1.0f) << "scale " << scale << " hits " << m << " and " << k;
    }
  }
  numbers->Spawn({-8, 1, 0}, CollideTag::PlayerDealer, 100, TextType::Damage);
  EXPECT_EQ(numbers->lastText->transform()->position(), (Vec3{-8, 1, 0})) << "a hit elsewhere is not shifted";

  // Exactly one unit away still crowds; a number back in the pool does not.
  numbers->scale = 1.05f;
  numbers->lastText = nullptr;
  numbers->Spawn({-8, 4, 0}, CollideTag::PlayerDealer, 1, TextType::Damage);
  DamageShower* first = numbers->lastText.Get();
  // This hit is exactly 1.0 from the number at x = -8, so it must be moved although the two do not
  // share a spot.
  numbers->Spawn({-7, 4, 0}, CollideTag::PlayerDealer, 1, TextType::Damage);
  EXPECT_NE(numbers->lastText->transform()->position().xy(), (Vec2{-7, 4}));
  // Both numbers are switched off so that the next pair starts with no live neighbour; otherwise
  // the single-shift distance below could not be relied on.
  numbers->lastText->gameObject()->SetActive(false);
  first->gameObject()->SetActive(false);
  numbers->lastText = nullptr;
  numbers->Spawn({-8, 4, 0}, CollideTag::PlayerDealer, 1, TextType::Damage);
  numbers->Spawn({-8, 4, 0}, CollideTag::PlayerDealer, 1, TextType::Damage);
  EXPECT_NEAR(Vec2::Distance(numbers->lastText->transform()->position().xy(), {-8, 4}), 1.05f, 1e-4f)
      << "one shift clears the only live number";

  // Every one of the four directions gets drawn.
  engine::Random::InitState(7);
  std::set<std::pair<float, float>> seen;
  for (int k = 0; k < 80; ++k) {
    numbers->lastText = nullptr;
    numbers->Spawn({8, 1, 0}, CollideTag::PlayerDealer, 1, TextType::Damage);
    DamageShower* a = numbers->lastText.Get();
    numbers->Spawn({8, 1, 0}, CollideTag::PlayerDealer, 1, TextType::Damage);
    Vec2 s = numbers->lastText->transform()->position().xy() - Vec2{8, 1};
    // Rounding to hundredths turns a shift of 1.05 into 105, so float noise cannot make one
    // direction look like several in the set.
    seen.insert({std::round(s.x * 100), std::round(s.y * 100)});
    a->gameObject()->SetActive(false);
    numbers->lastText->gameObject()->SetActive(false);
  }
  EXPECT_EQ(seen.size(), 4u);
}

TEST_F(EffectsTest, BloodAngleIsTheUnsignedAngleFromRightPlusTheOffset) {
  CollisionFXController* hits = fx.collisionFX;
  hits->angleOffset = 10;
  hits->currentColor = engine::Color::Hex(0x5fd33a);
  // The limb is moved and turned so that local and world values differ: a spray wrongly placed in
  // the limb's space would be 30 degrees off.
  auto* holder = engine::GameObject::Create("limb")->transform();
  holder->SetPosition({3, 1, 0});
  holder->SetLocalEulerAngles({0, 0, 30});
  struct Case {
    Vec2 dir;
    float angle;
  };
  // Up and down both give 90 because the sign is dropped, and a zero direction counts as 0. For
  // (-1, -1) the angle is 135, so the spray stands at 145 with the offset of 10.
  for (Case c : {Case{{0, -1}, 90}, Case{{0, 1}, 90}, Case{{1, 0}, 0}, Case{{-1, 0}, 180}, Case{{0, 0}, 0},
                 Case{{2, 2}, 45}, Case{{-1, -1}, 135}}) {
    hits->BloodSpawn({3.5f, 1.5f, 4}, c.dir, holder);
    Blood* b = nullptr;
    // The new spray is found among the limb's children; sprays switched off by earlier cases are
    // passed over.
    for (auto* child : holder->children())
      if (auto* candidate = child->gameObject()->GetComponent<Blood>(); candidate && child->gameObject()->activeSelf())
        b = candidate;
    ASSERT_NE(b, nullptr);
    EXPECT_NEAR(engine::math::WrapAngle(b->transform()->rotationZ()), c.angle + 10, 1e-3)
        << "dir (" << c.dir.x << ", " << c.dir.y << ")";
    EXPECT_NEAR(Vec3::Distance(b->transform()->position(), {3.5f, 1.5f, 0}), 0, 1e-4);
    EXPECT_EQ(b->particle->startColor, hits->currentColor);
    b->gameObject()->SetActive(false);  // out of the way of the next case
  }
}

TEST_F(EffectsTest, BloodKeepsItsSpawnRotationWhileTheLimbTurns) {
  auto* holder = engine::GameObject::Create("limb")->transform();
  fx.collisionFX->angleOffset = 0;
  fx.collisionFX->BloodSpawn({0, 0, 0}, {0, 1}, holder);
  ASSERT_EQ(holder->childCount(), 1);
  engine::Transform* spray = holder->GetChild(0);
  // A spray that simply followed its parent would read 130 after the first turn, not 90. The short
  // run afterwards gives it time to correct itself.
  for (float turn : {40.0f, 135.0f, 290.0f}) {
    holder->SetLocalEulerAngles({0, 0, turn});
    RunGameSeconds(0.02);
    EXPECT_NEAR(engine::math::WrapAngle(spray->rotationZ()), 90, 1e-3) << "limb at " << turn;
  }
  // Back in the pool and out again: the new placement is the one kept.
  RunGameSeconds(spray->GetComponent<Blood>()->lifeTime);
  ASSERT_EQ(spray->parent(), Holder(kBlood));
  holder->SetLocalEulerAngles({0, 0, 0});
  // The pool may hand out other instances first, so spawning repeats until this same spray is the
  // limb's newest child. Reuse is the point: a rotation remembered from its first life would show
  // as 90 instead of 0.
  for (int guard = 0; holder->childCount() == 0 || holder->GetChild(holder->childCount() - 1) != spray; ++guard) {
    ASSERT_LT(guard, 50) << "the spray never came back out";
    fx.collisionFX->BloodSpawn({0, 0, 0}, {1, 0}, holder);
  }
  holder->SetLocalEulerAngles({0, 0, 77});
  RunGameSeconds(0.02);
  EXPECT_NEAR(engine::math::WrapAngle(spray->rotationZ()), 0, 1e-3);
}

TEST_F(EffectsTest, BloodColourButtonWrapsToTheFirst) {
  CollisionFXController* hits = fx.collisionFX;
  const int n = static_cast<int>(hits->bloodColors.size());
  ASSERT_GE(n, 2);
  // The index is passed by reference and updated. Starting on the last colour, a step to the next
  // one runs past the end and wraps to 0.
  int index = n - 1;
  EXPECT_EQ(hits->SetBloodColor(index, true), hits->bloodColors[0]);
  EXPECT_EQ(index, 0);
  EXPECT_EQ(hits->currentColor, hits->bloodColors[0]);
  EXPECT_EQ(hits->SetBloodColor(index, true), hits->bloodColors[1]);
  EXPECT_EQ(index, 1);
  EXPECT_EQ(hits->SetBloodColor(index, false), hits->bloodColors[1]) << "without next: the stored choice";
  // A stored index beyond the list falls back to the first colour, and the caller's variable is
  // corrected too.
  index = n + 3;
  EXPECT_EQ(hits->SetBloodColor(index, false), hits->bloodColors[0]);
  EXPECT_EQ(index, 0);
}

TEST_F(EffectsTest, ImpactEffectsSitAtTheirOffsetAndStunLivesItsDuration) {
  CollisionFXController* hits = fx.collisionFX;
  // Entries are picked by kind and subtracted from the hit position: Dust uses (0, -1), so a hit
  // at y = 3 shows at 4, and Stun uses (0, -0.6), so y = 1 becomes 1.6.
  hits->offsetList = {{0.5f, 0.25f}, {0, -1}, {0, -0.6f}, {0, 0}};
  int free = Holder(kDust)->childCount();
  hits->Spawn({2, 3, 9}, CollisionFX::Dust);
  ASSERT_EQ(Holder(kDust)->childCount(), free - 1);
  FXAmmo* dust = nullptr;
  for (FXAmmo* a : engine::FindObjectsOfType<FXAmmo>())
    if (a->Storage() == Holder(kDust)) dust = a;
  ASSERT_NE(dust, nullptr);
  EXPECT_NEAR(Vec3::Distance(dust->transform()->position(), {2, 4, 0}), 0, 1e-5);

  auto* head = engine::GameObject::Create("head")->transform();
  head->SetPosition({1, 1, 0});
  hits->Spawn(head->position(), CollisionFX::Stun, head, 0.5f);
  ASSERT_EQ(head->childCount(), 1);
  engine::Transform* stars = head->GetChild(0);
  EXPECT_NEAR(Vec3::Distance(stars->position(), {1, 1.6f, 0}), 0, 1e-5);
  // The passed duration does not overwrite lifeTime. Were the two equal, the expiry check at the
  // end could not tell which one was used.
  ASSERT_NE(stars->GetComponent<FXAmmo>()->lifeTime, 0.5f) << "the fixture needs a different authored life";
  head->SetPosition({4, 1, 0});
  RunGameSeconds(0.2);
  EXPECT_NEAR(stars->position().x, 4, 1e-5) << "rides on the head";
  RunGameSeconds(0.35);
  EXPECT_EQ(stars->parent(), Holder(kStun)) << "gone after its duration";
}

TEST_F(EffectsTest, DelayAppearHoldsTheAnimationForAQuarterToOneSecond) {
  auto* go = engine::GameObject::Create("item");
  // Inactive while it is assembled, so the spine is already assigned when the first activation
  // starts the delay.
  go->SetActive(false);
  auto* spine = go->AddComponent<engine::SkeletonAnimation>();
  go->AddComponent<DelayAppear>()->spine = spine;
  for (int round = 0; round < 2; ++round) {
    go->SetActive(true);
    EXPECT_EQ(spine->timeScale, 0);
    // 0.2 seconds is below the shortest delay and 1.05 in total is above the longest, so the
    // checks hold for whatever delay is drawn. The second round shows that reactivating starts a
    // new hold.
    RunGameSeconds(0.2);
    EXPECT_EQ(spine->timeScale, 0) << "round " << round;
    RunGameSeconds(0.85);
    EXPECT_EQ(spine->timeScale, 1) << "round " << round;
    go->SetActive(false);
  }
}

}  // namespace
