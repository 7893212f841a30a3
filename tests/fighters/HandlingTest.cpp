// The special handlings of the shipped throwing, chained and wrist weapons.
#include <cmath>

#include "WeaponFixture.h"
#include "engine/core/Layers.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "fighters/Nunchakuing.h"
#include "fighters/Puppeteer.h"
#include "fighters/Throwing.h"
#include "fighters/Wristing.h"
#include "match/Ammo.h"

using namespace brawlix;
using engine::Vec2;

namespace {

// Weapon numbers for ArmFighter, whose pair names the left hand first and the right hand second.
constexpr int kShuriken = 12;
constexpr int kNunchaku = 13;

// The long lifetime keeps expiry from being mistaken for destruction on contact, and the empty
// action leaves the flight to the throwing code.
struct OneShot : Ammo {
  OneShot() { lifeTime = 100; }
  void LiveAction() override {}
};

// Arms the player's right hand and measures time from that moment, so the seconds in the tests are
// counted from the start of the wind-up.
class ThrowingTest : public WeaponWorld {
 protected:
  void SetUp() override {
    WeaponWorld::SetUp();
    MakeManager();
    player = MakePlayer();
    // Held still: no lift pulses on the head.
    player->puppeteer->SetEnabled(false);
    rt.Frame();
    content::ArmFighter(player, {0, kShuriken});
    // Read with no frame in between, since it is the zero point for each RunUntil.
    armedAt = engine::Time::time();
    shuriken = Held(player, Hand::Right);
    // A fatal failure in SetUp keeps the test body from running, so the tests use shuriken and
    // throwing without checking them again.
    ASSERT_NE(shuriken, nullptr);
    throwing = dynamic_cast<Throwing*>(shuriken->SpecialHandling());
    ASSERT_NE(throwing, nullptr);
  }
  // Takes a point in time since arming, not a duration: RunUntil(2.65) after RunUntil(2.55) runs
  // only about 0.1 s more. The last frame may overshoot the mark by less than its own length.
  void RunUntil(double sinceArmed) {
    double until = armedAt + sinceArmed;
    // The small tolerance counts a time that is equal but for rounding as reached, which saves a
    // stray extra frame. The guard ends the loop if time stands still.
    for (int guard = 0; engine::Time::time() < until - 1e-9 && guard < 100000; ++guard) rt.Frame();
  }
  float Spin() const { return throwing->rotating->localEulerAngles().z; }
  // A wall on the enemies' layer across the aim, at that distance.
  engine::GameObject* TargetInLine(float distance) {
    Vec2 from = shuriken->transform()->position().xy();
    // The distance is to the centre of the wall. With a level aim, a distance of 4 puts the near
    // face of the 1.5 wide box at 3.25.
    Vec2 at = from + throwing->AimDirection() * distance;
    auto* go = engine::GameObject::Create("Target");
    go->SetLayer(content::layer::kEnemy);
    go->transform()->SetPosition({at.x, at.y, 0});
    go->AddComponent<engine::BoxCollider2D>()->SetSize({1.5f, 8});
    return go;
  }

  Player* player = nullptr;
  Weapon* shuriken = nullptr;
  Throwing* throwing = nullptr;
  double armedAt = 0;
};

TEST_F(ThrowingTest, SpinsThePictureAtOrBelowTheHandling) {
  ASSERT_TRUE(throwing->rotating);
  EXPECT_TRUE(throwing->rotating->IsChildOf(throwing->transform()));
  EXPECT_EQ(throwing->rotating->name(), "Picture");
  EXPECT_EQ(throwing->throwingBody->gameObject(), shuriken->gameObject());
}

TEST_F(ThrowingTest, WindsUpThenThrowsAtTheEndOfTheAimWithoutATarget) {
  EXPECT_EQ(throwing->collideMask, static_cast<int32_t>(engine::Layers::GetMask({"Enemy", "Enemy2", "Enemy3"})));
  EXPECT_FALSE(throwing->IsFlying()) << "held, it is not simulated";
  RunUntil(1.95);
  EXPECT_FLOAT_EQ(Spin(), 0) << "no spin before cooldown - preparedTime";
  RunUntil(2.1);
  EXPECT_NE(Spin(), 0) << "spinning from 2 s";
  RunUntil(3.35);
  EXPECT_FALSE(throwing->IsFlying()) << "aiming until 3.4 s";
  RunUntil(3.45);
  ASSERT_TRUE(throwing->IsFlying()) << "thrown anyway at 3.4 s";
  rt.Frame();
  Vec2 v = throwing->throwingBody->velocity();
  EXPECT_GT(v.Magnitude(), 5);
  // The dot product of two unit vectors is the cosine of the angle between them, so 0.9 allows
  // about 26 degrees off the aim.
  EXPECT_GT(Vec2::Dot(v.Normalized(), throwing->AimDirection()), 0.9f) << "along the aim";
}

// With a wall in line the throw comes at 2.6 s, 0.8 s earlier than the throw without a target.
TEST_F(ThrowingTest, ThrowsAtTheFirstRayHitFromTheStartOfTheAim) {
  engine::GameObject* target = TargetInLine(4);
  // Opened before the throw, because the capture has to be listening when the target's name is
  // logged.
  engine::LogCapture log;
  RunUntil(2.55);
  EXPECT_FALSE(throwing->IsFlying());
  RunUntil(2.65);
  EXPECT_TRUE(throwing->IsFlying()) << "an opponent in line at 2.6 s";
  EXPECT_TRUE(log.Contains(target->name()));
}

TEST_F(ThrowingTest, ComesBackToTheHandAtItsFirstContactAndWindsUpAgain) {
  TargetInLine(3);
  RunUntil(2.65);
  ASSERT_TRUE(throwing->IsFlying());
  // The frame limit turns a projectile that meets nothing into a failed assertion below instead of
  // an endless loop.
  for (int i = 0; i < 120 && throwing->IsFlying(); ++i) rt.Frame();
  ASSERT_FALSE(throwing->IsFlying()) << "the wall stops it";
  double back = engine::Time::time();
  // The zero offset means something only together with the parent check on the next line, as it
  // would hold under another parent as well.
  EXPECT_EQ(shuriken->transform()->localPosition(), engine::Vec3{}) << "back in the hand";
  EXPECT_EQ(shuriken->transform()->parent(), player->GetHand(Hand::Right)->transform());
  // The next wind-up starts from the return: it aims (and meets the wall) 2.6 s later.
  armedAt = back;
  RunUntil(2.55);
  EXPECT_FALSE(throwing->IsFlying());
  RunUntil(2.7);
  EXPECT_TRUE(throwing->IsFlying());
}

TEST_F(ThrowingTest, AOneShotProjectileIsDestroyedOnContact) {
  // The added Ammo is the only difference from the returning shuriken of the test before, so it
  // alone decides between coming back and being destroyed.
  shuriken->gameObject()->AddComponent<OneShot>();
  // The Ref turns empty when its weapon is destroyed, which the raw shuriken pointer cannot show.
  // After the loop only ref may be read.
  engine::Ref<Weapon> ref = shuriken;
  TargetInLine(3);
  RunUntil(2.65);
  ASSERT_TRUE(throwing->IsFlying());
  for (int i = 0; i < 120 && ref; ++i) rt.Frame();
  EXPECT_FALSE(ref) << "gone instead of returning";
}

// The enemy holds the weapon in its left hand while the fixture's player holds one in the right,
// so both the mask and the mirrored aim can be compared in one world.
TEST_F(ThrowingTest, AnEnemyAimsAtThePlayerLayer) {
  EnemyAI* enemy = MakeEnemy();
  content::ArmFighter(enemy, {kShuriken, 0});
  auto* t = dynamic_cast<Throwing*>(Held(enemy, Hand::Left)->SpecialHandling());
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->collideMask, static_cast<int32_t>(engine::Layers::GetMask({"Player"})));
  EXPECT_EQ(t->hand, Hand::Left);
  // The left hand aims the other way round from the right one.
  Vec2 offset = (t->transform()->position() - t->weapon->transform()->position()).xy().Normalized();
  EXPECT_GT(Vec2::Dot(t->AimDirection(), offset), 0.99f);
  EXPECT_LT(Vec2::Dot(throwing->AimDirection(),
                      (throwing->transform()->position() - shuriken->transform()->position()).xy().Normalized()),
            -0.99f);
}

class NunchakuTest : public WeaponWorld {};

TEST_F(NunchakuTest, ChainHangsFromTheHandAndItsEndStrikesForTheHolder) {
  MakeManager();
  Player* player = MakePlayer();
  EnemyAI* enemy = MakeEnemy();
  content::ArmFighter(player, {0, kNunchaku});
  content::ArmFighter(enemy, {kNunchaku, 0});
  rt.Frame();
  auto* mine = dynamic_cast<Nunchakuing*>(Held(player, Hand::Right)->SpecialHandling());
  auto* theirs = dynamic_cast<Nunchakuing*>(Held(enemy, Hand::Left)->SpecialHandling());
  ASSERT_TRUE(mine && theirs);
  BodyPart* hand = player->GetHand(Hand::Right);
  EXPECT_EQ(mine->chainJoint->connectedBody(), hand->partRb.Get());
  EXPECT_TRUE(mine->chainJoint->isCreated());
  for (auto& link : mine->chains) EXPECT_EQ(link->bodyType(), engine::RigidbodyType2D::Dynamic);
  // The striking end answers with the holder and the hand's body, not with its own link, which is
  // how its blows are credited to the fighter.
  EXPECT_EQ(mine->subWeapon->Control(), player);
  EXPECT_EQ(mine->subWeapon->Rbody(), hand->partRb.Get());
  EXPECT_EQ(mine->subWeapon->gameObject()->layer(), content::layer::kWeaponRight);
  // The tag follows the holder, not the weapon: the same nunchaku is a player dealer here and an
  // enemy dealer below.
  EXPECT_EQ(mine->subWeapon->gameObject()->tag(), "PlayerDealer");
  EXPECT_EQ(theirs->subWeapon->gameObject()->tag(), "EnemyDealer");
  EXPECT_EQ(theirs->subWeapon->Control(), enemy);

  // The end swings under gravity but stays on its chain.
  engine::Physics2D::SetGravity({0, -9.81f});
  engine::Rigidbody2D* end = mine->chains.back().Get();
  // Measured relative to the hand, so a fighter that moves as a whole does not pass for a swinging
  // chain.
  Vec2 start = end->position() - hand->partRb->position();
  // The starting gap between the first and last link plus 0.1 of slack is the ceiling for each
  // later frame: the chain may fold but not stretch.
  float reach = (end->position() - mine->chains.front()->position()).Magnitude() + 0.1f;
  float moved = 0;
  for (int i = 0; i < 60; ++i) {
    rt.Frame();
    EXPECT_LE((end->position() - mine->chains.front()->position()).Magnitude(), reach);
    // The largest shift is kept, since the end may have swung back near its start by the last
    // frame.
    moved = std::max(moved, ((end->position() - hand->partRb->position()) - start).Magnitude());
  }
  EXPECT_GT(moved, 0.1f) << "the end swings against the hand";

  // A blow of the end counts as the player's, scaled by the end's own damage scale.
  enemy->health = enemy->maxHealth = 1000;
  Hit(enemy->GetPart(BodyPartName::Body), mine->subWeapon->gameObject());
  // The cast drops the fraction of the damage: a scale of 0.33 gives 59.4, counted as 59, and
  // leaves 941.
  EXPECT_EQ(enemy->health, 1000 - static_cast<int>(mine->subWeapon->damageScale * 180));
}

TEST_F(NunchakuTest, DroppedChainComesLoose) {
  MakeManager();
  Player* player = MakePlayer();
  content::ArmFighter(player, {0, kNunchaku});
  rt.Frame();
  auto* n = dynamic_cast<Nunchakuing*>(Held(player, Hand::Right)->SpecialHandling());
  ASSERT_NE(n, nullptr);
  // Read just before the drop and compared with no frame in between, so gravity has no part in the
  // change.
  Vec2 before = n->chains.back()->velocity();
  n->OnDropped({0, 2});
  EXPECT_FALSE(n->chainJoint->enabled());
  EXPECT_GT(n->chains.back()->velocity().y - before.y, 1) << "the impulse goes to the striking end";
}

class WristTest : public WeaponWorld {};

TEST_F(WristTest, EachGloveAddsMassToItsOwnHandAndArm) {
  MakeManager();
  Player* player = MakePlayer();
  auto mass = [&](BodyPartName n) { return player->GetPart(n)->partRb->mass(); };
  // Taken before any glove is worn, as the later checks are all sums on these two values.
  float hand = mass(BodyPartName::HandLeft), arm = mass(BodyPartName::ArmLeft);
  content::ArmFighter(player, {2, 0});
  EXPECT_FLOAT_EQ(mass(BodyPartName::HandLeft), hand + 2.5f);
  EXPECT_FLOAT_EQ(mass(BodyPartName::ArmLeft), arm + 4);
  EXPECT_FLOAT_EQ(mass(BodyPartName::HandRight), hand) << "the other side stays";
  // Arming the right hand must not add to the left again: counted twice, the left hand would stand
  // at 5 above its start instead of 2.5.
  content::ArmFighter(player, {0, 5});
  EXPECT_FLOAT_EQ(mass(BodyPartName::HandRight), hand + 2.5f);
  EXPECT_FLOAT_EQ(mass(BodyPartName::ArmRight), arm + 4);
  EXPECT_FLOAT_EQ(mass(BodyPartName::HandLeft), hand + 2.5f) << "once per glove";
}

TEST_F(WristTest, LeftHandMirrorsTheCorrection) {
  MakeManager();
  Player* player = MakePlayer();
  content::ArmFighter(player, {2, 2});
  // No physics steps: the pose below is the one the gloves see.
  engine::Time::SetFixedDeltaTime(0);
  // The body at 10 and the arms at 40 give the angle of 30 that is checked below: the arm's turn
  // less the body's.
  player->GetPart(BodyPartName::Body)->transform()->SetLocalEulerAngles({0, 0, 10});
  for (BodyPartName arm : {BodyPartName::ArmLeft, BodyPartName::ArmRight})
    player->GetPart(arm)->transform()->SetLocalEulerAngles({0, 0, 40});
  // The weapon's angle is compared only after these frames, which give the correction time to
  // settle to within 0.05 degrees.
  for (int i = 0; i < 240; ++i) rt.Frame();
  auto* left = dynamic_cast<Wristing*>(Held(player, Hand::Left)->SpecialHandling());
  auto* right = dynamic_cast<Wristing*>(Held(player, Hand::Right)->SpecialHandling());
  ASSERT_TRUE(left && right);
  EXPECT_FLOAT_EQ(right->currentAngle, 30);
  // Both sides of the comparison are wrapped, so angles a full turn apart count as equal.
  auto settled = [](Wristing* w) { return engine::math::WrapAngle(w->weapon->transform()->localEulerAngles().z); };
  // The same 30 is taken off on the right and added on the left: a balanced point of 90 would
  // settle at 60 and 120.
  EXPECT_NEAR(settled(right), engine::math::WrapAngle(right->balancedPoint - 30), 0.05f);
  EXPECT_NEAR(settled(left), engine::math::WrapAngle(left->balancedPoint + 30), 0.05f);
}

TEST_F(WristTest, SwitchedOffWhenTheHolderDies) {
  MakeManager();
  Player* player = MakePlayer();
  content::ArmFighter(player, {0, 2});
  auto* w = dynamic_cast<Wristing*>(Held(player, Hand::Right)->SpecialHandling());
  ASSERT_NE(w, nullptr);
  // Enough to kill in one call. No frame follows, so the handling has to be off by the time
  // TakeDamage returns.
  player->TakeDamage(100000);
  EXPECT_FALSE(w->enabled());
}

}  // namespace
