// Contact and trigger callbacks: who gets them, what they carry, and what callbacks may do.
#include <gtest/gtest.h>

#include <string>

#include "PhysicsTestUtil.h"
#include "engine/core/Layers.h"
#include "engine/core/Scene.h"
#include "engine/physics/HingeJoint2D.h"

using namespace engine;
using namespace physics_test;

namespace {

using ContactTest = PhysicsFixture;

TEST_F(ContactTest, BallOnGroundReportsEnterToBothSidesWithOppositeNormals) {
  BoxCollider2D* ground = MakeGround(0);
  auto* groundLog = ground->gameObject()->AddComponent<ContactLog>();
  Rigidbody2D* ball = MakeBall({0.3f, 2});
  auto* ballCollider = ball->GetComponent<CircleCollider2D>();
  auto* ballLog = ball->gameObject()->AddComponent<ContactLog>();
  // Disabled behaviours get contact messages too.
  auto* disabledLog = ball->gameObject()->AddComponent<ContactLog>();
  disabledLog->SetEnabled(false);

  // This must be an assertion that ends the test, because enters[0] below does not exist if the
  // ball never lands.
  ASSERT_TRUE(StepUntil([&] { return !ballLog->enters.empty(); }));
  // A collision is told from the receiver's side: the plain fields name the other party, and those
  // beginning with "other" name the receiver's own collider and body. The ground has no body, so
  // the ball sees a null rigidbody.
  const Collision2D& b = ballLog->enters[0];
  EXPECT_EQ(b.collider, ground);
  EXPECT_EQ(b.otherCollider, ballCollider);
  EXPECT_EQ(b.rigidbody, nullptr);
  EXPECT_EQ(b.otherRigidbody, ball);
  EXPECT_EQ(b.gameObject, ground->gameObject());
  ASSERT_GE(b.contactCount, 1);
  // The normal points from the other collider towards the receiver, so the ball gets up and the
  // ground, further down, gets down.
  EXPECT_TRUE(Near(b.GetContact(0).normal, {0, 1}, 1e-3f));
  EXPECT_NEAR(b.GetContact(0).point.y, 0, 0.02f);
  EXPECT_NEAR(b.GetContact(0).point.x, 0.3f, 0.02f);
  // Falling from 2 to a centre of 0.25 is a drop of 1.75, which at 9.81 gives a speed of about
  // 5.9. A value read after the contact was solved would be close to 0 and fail here.
  EXPECT_GT(b.relativeVelocity.y, 4.0f) << "the ground comes up at the ball at the impact speed";
  EXPECT_EQ(b.GetContact(0).collider, ground);

  ASSERT_EQ(groundLog->enters.size(), 1u);
  const Collision2D& g = groundLog->enters[0];
  EXPECT_EQ(g.collider, ballCollider);
  EXPECT_EQ(g.otherCollider, ground);
  EXPECT_EQ(g.rigidbody, ball);
  EXPECT_EQ(g.gameObject, ball->gameObject());
  ASSERT_GE(g.contactCount, 1);
  EXPECT_TRUE(Near(g.GetContact(0).normal, {0, -1}, 1e-3f));
  EXPECT_NEAR(g.relativeVelocity.y, -b.relativeVelocity.y, 1e-4f);

  Step(300);  // resting on the ground: no more enters, no exit
  // The references taken above point into these vectors, so they are not used again once stepping
  // could add entries.
  EXPECT_EQ(ballLog->enters.size(), 1u);
  EXPECT_EQ(groundLog->enters.size(), 1u);
  EXPECT_TRUE(ballLog->exits.empty());
  EXPECT_EQ(disabledLog->enters.size(), 1u);
  EXPECT_NEAR(ball->position().y, 0.25f, 0.02f);
}

TEST_F(ContactTest, ReshapingOrReattachingATouchingColliderIsNotAnExitAndEnter) {
  BoxCollider2D* ground = MakeGround(0);
  auto* groundLog = ground->gameObject()->AddComponent<ContactLog>();
  Rigidbody2D* ball = MakeBall({0, 0.3f});
  auto* log = ball->gameObject()->AddComponent<ContactLog>();
  ASSERT_TRUE(StepUntil([&] { return !log->enters.empty(); }));
  // Lets the ball settle, so the changes below hit a steady contact and not the first touch.
  Step(50);
  ground->SetSize({41, 1});  // fixtures rebuilt mid-contact
  ball->GetComponent<CircleCollider2D>()->SetRadius(0.26f);
  Step(50);
  // The ball has its own Rigidbody2D, so the new parent does not become its body, though the
  // change still passes through the attachment code.
  ball->gameObject()->transform()->SetParent(ground->transform());  // re-attached, still on its own body
  Step(50);
  EXPECT_EQ(log->enters.size(), 1u);
  EXPECT_TRUE(log->exits.empty());
  EXPECT_EQ(groundLog->enters.size(), 1u);
  EXPECT_TRUE(groundLog->exits.empty());
  EXPECT_TRUE(ground->IsTouching(ball->GetComponent<CircleCollider2D>()));
}

TEST_F(ContactTest, ChildColliderReportsToItsObjectAndToItsBodysObject) {
  BoxCollider2D* ground = MakeGround(0);
  // Three logs watch one contact: the ground's, the child's that owns the collider, and the
  // parent's that owns the body. The blade's lower edge starts at 1 - 0.5 - 0.2 = 0.3, so the
  // blade is what touches the ground.
  auto* groundLog = ground->gameObject()->AddComponent<ContactLog>();
  auto* body = GameObject::Create("Hand");
  body->transform()->SetPosition({0, 1, 0});
  auto* rb = body->AddComponent<Rigidbody2D>();
  auto* bodyLog = body->AddComponent<ContactLog>();
  auto* blade = GameObject::Create("Blade", body->transform());
  blade->transform()->SetLocalPosition({0, -0.5f, 0});
  auto* bladeBox = blade->AddComponent<BoxCollider2D>();
  bladeBox->SetSize({0.2f, 0.4f});
  auto* bladeLog = blade->AddComponent<ContactLog>();

  EXPECT_EQ(bladeBox->attachedRigidbody(), rb);
  ASSERT_TRUE(StepUntil([&] { return !groundLog->enters.empty(); }));
  // One more step, so that a second enter for the same contact would show in the counts below.
  Step();
  ASSERT_EQ(bladeLog->enters.size(), 1u);
  ASSERT_EQ(bodyLog->enters.size(), 1u);
  EXPECT_EQ(bodyLog->enters[0].otherCollider, bladeBox);
  ASSERT_EQ(groundLog->enters.size(), 1u);
  EXPECT_EQ(groundLog->enters[0].collider, bladeBox);
  EXPECT_EQ(groundLog->enters[0].rigidbody, rb);
  EXPECT_EQ(groundLog->enters[0].gameObject, body) << "the incoming body's object";
}

TEST_F(ContactTest, TriggersReportEnterAndExitOnceEachToBothSides) {
  auto* zone = GameObject::Create("Zone");
  zone->transform()->SetPosition({0, 0, 0});
  auto* zoneBox = zone->AddComponent<BoxCollider2D>();
  zoneBox->SetSize({2, 1});
  zoneBox->SetIsTrigger(true);
  auto* zoneLog = zone->AddComponent<ContactLog>();
  Rigidbody2D* ball = MakeBall({0, 2});
  auto* ballCollider = ball->GetComponent<CircleCollider2D>();
  auto* ballLog = ball->gameObject()->AddComponent<ContactLog>();

  // The zone spans y from -0.5 to 0.5. Once the centre is below -2 the whole ball has left it, so
  // both the enter and the exit must have been sent by then.
  ASSERT_TRUE(StepUntil([&] { return ball->position().y < -2; }));
  ASSERT_EQ(zoneLog->triggerEnters.size(), 1u);
  ASSERT_EQ(zoneLog->triggerExits.size(), 1u);
  EXPECT_EQ(zoneLog->triggerEnters[0], ballCollider);
  EXPECT_EQ(zoneLog->triggerExits[0], ballCollider);
  ASSERT_EQ(ballLog->triggerEnters.size(), 1u);
  ASSERT_EQ(ballLog->triggerExits.size(), 1u);
  EXPECT_EQ(ballLog->triggerEnters[0], zoneBox);
  EXPECT_TRUE(zoneLog->enters.empty() && ballLog->enters.empty()) << "a trigger is not a collision";
}

// The ways a collider can leave the world while it overlaps another. Disabling and deactivating
// are requested directly, and the two destroying cases finish at the end of the frame.
enum class Removal { DisableCollider, DeactivateObject, DestroyObject, DestroyCollider };

class ExitOnRemovalTest : public PhysicsFixture, public ::testing::WithParamInterface<Removal> {};

TEST_P(ExitOnRemovalTest, RemovingAnOverlappingColliderSendsTheExitAtOnce) {
  auto* zone = GameObject::Create("Zone");
  auto* zoneBox = zone->AddComponent<BoxCollider2D>();
  zoneBox->SetSize({4, 4});
  zoneBox->SetIsTrigger(true);
  auto* zoneLog = zone->AddComponent<ContactLog>();
  Rigidbody2D* ball = MakeBall({0, 0});
  // Without gravity the ball stays inside the zone, so only the removal can end the overlap.
  ball->SetGravityScale(0);
  auto* ballCollider = ball->GetComponent<CircleCollider2D>();
  std::string seen;
  // Follows the collider to its object during the callback itself, which fails if either is torn
  // down before the exit is sent.
  zoneLog->onTriggerExit = [&](Collider2D* other) { seen = other->gameObject()->name(); };
  Step();
  ASSERT_EQ(zoneLog->triggerEnters.size(), 1u);

  switch (GetParam()) {
    case Removal::DisableCollider:
      ballCollider->SetEnabled(false);
      break;
    case Removal::DeactivateObject:
      ball->gameObject()->SetActive(false);
      break;
    case Removal::DestroyObject:
      Destroy(ball->gameObject());
      break;
    case Removal::DestroyCollider:
      Destroy(ballCollider);
      break;
  }
  rt.Frame();  // destruction happens at the end of the frame
  ASSERT_EQ(zoneLog->triggerExits.size(), 1u);
  EXPECT_EQ(seen, "Ball") << "the leaving collider is still whole during the callback";
  EXPECT_FALSE(zoneBox->IsTouching(ballCollider));
  // Further steps must not report the same exit a second time.
  Step(5);
  EXPECT_EQ(zoneLog->triggerExits.size(), 1u);
  EXPECT_EQ(zoneLog->triggerEnters.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Removals, ExitOnRemovalTest,
                         ::testing::Values(Removal::DisableCollider, Removal::DeactivateObject, Removal::DestroyObject,
                                           Removal::DestroyCollider));

TEST_F(ContactTest, MatrixBlocksAPairAndALayerChangeTakesEffectInTheNextStep) {
  const int kBall = 8, kFloor = 9;
  // Set with one order of the layers and read with the other, and before the balls exist, so the
  // ghost has no chance to touch the floor.
  Physics2D::IgnoreLayerCollision(kBall, kFloor);
  EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(kFloor, kBall)) << "the matrix is symmetric";

  BoxCollider2D* ground = MakeGround(0);
  ground->gameObject()->SetLayer(kFloor);
  Rigidbody2D* ghost = MakeBall({-3, 1}, 0.25f, 1, "Ghost");
  ghost->gameObject()->SetLayer(kBall);
  Rigidbody2D* ball = MakeBall({3, 1});
  auto* ballLog = ball->gameObject()->AddComponent<ContactLog>();
  ASSERT_TRUE(StepUntil([&] { return !ballLog->enters.empty(); }));
  // The floor's top is at 0, so reaching -3 means the ghost passed through it while the ball on
  // the unchanged layer landed.
  EXPECT_TRUE(StepUntil([&] { return ghost->position().y < -3; })) << "the ignored pair never touches";

  Step(100);  // settled on the floor
  ASSERT_NEAR(ball->position().y, 0.25f, 0.02f);
  // The layer changes while the ball rests in a live contact. The existing contact has to be
  // checked against the matrix again, not just new ones, or the ball would stay up.
  ball->gameObject()->SetLayer(kBall);
  Step();
  EXPECT_EQ(ballLog->exits.size(), 1u) << "the contact ends in the very next step";
  Step(100);
  EXPECT_LT(ball->position().y, -1.0f);

  Physics2D::IgnoreLayerCollision(kBall, kFloor, false);
  ghost->SetPosition({-3, 1});
  // The ghost has been falling for many steps. Its speed is cleared so that it meets the floor
  // from a fresh drop of normal height.
  ghost->SetVelocity({0, 0});
  // Nearly no downward speed while still above 0 means the floor now holds it.
  EXPECT_TRUE(StepUntil([&] { return ghost->velocity().y > -0.01f && ghost->position().y > 0; }, 400));
}

// Callbacks that change the world: every change is queued and applied after them, nothing dangles.
TEST_F(ContactTest, CallbacksMayDestroyDeactivateAndBuildWithoutCorruptingTheWorld) {
  SceneManager::Register("Empty", [](Scene&) {});
  MakeGround(0);
  std::vector<Rigidbody2D*> balls;
  // The balls stand 1 apart with a radius of 0.25, so they do not touch each other, and they share
  // one height so that they land together and their callbacks fall in the same dispatch.
  for (int i = 0; i < 6; ++i) balls.push_back(MakeBall({i * 1.0f, 1.0f}, 0.25f, 1, "Ball"));
  std::vector<ContactLog*> logs;
  for (auto* b : balls) logs.push_back(b->gameObject()->AddComponent<ContactLog>());
  // A Ref tests false once its object is destroyed, unlike the raw pointers in the vectors. Balls
  // 1 and 2 are destroyed below, so only the pointers to the others are read afterwards.
  Ref<GameObject> victim = balls[1]->gameObject();
  bool victimDestroyed = false, calledAfterDestroy = false;
  Ref<GameObject> built;

  logs[0]->onEnter = [&](const Collision2D&) {
    Destroy(victim.Get());  // lands in the same step
    victimDestroyed = true;
  };
  // Only a call after the request counts: if this ball's message comes before ball 0's, the flag
  // is still false and the call is allowed.
  logs[1]->onEnter = [&](const Collision2D&) {
    if (victimDestroyed) calledAfterDestroy = true;
  };
  logs[2]->onEnter = [&](const Collision2D& c) {
    // Destroys the object whose callback is running and then goes on building, so the lambda and
    // its log have to live until the callback returns.
    Destroy(c.otherCollider->gameObject());  // itself
    auto* go = GameObject::Create("Built");
    go->transform()->SetPosition({20, 3, 0});
    go->AddComponent<Rigidbody2D>();
    go->AddComponent<CircleCollider2D>();
    auto* hinge = go->AddComponent<HingeJoint2D>();
    hinge->SetAnchor({0.5f, 0});  // pinned to the world beside it: it swings down
    built = go;
  };
  logs[3]->onEnter = [&](const Collision2D& c) {
    c.otherCollider->gameObject()->SetActive(false);
    // Changes a different ball that is landing in the same step, so its layer and body type change
    // while its own contact may still be waiting to be reported.
    balls[4]->gameObject()->SetLayer(3);
    balls[4]->SetBodyType(RigidbodyType2D::Kinematic);
  };
  // Switches the body and then the collider off and on again. The end state equals the start, yet
  // the queued changes must still leave a working body and shape.
  logs[5]->onEnter = [&](const Collision2D& c) {
    c.otherRigidbody->SetSimulated(false);
    c.otherRigidbody->SetSimulated(true);
    c.otherCollider->SetEnabled(false);
    c.otherCollider->SetEnabled(true);
  };

  // Whole frames are run here instead of bare physics steps, because destroyed objects go at the
  // end of a frame.
  for (int i = 0; i < 200; ++i) rt.Frame();
  EXPECT_FALSE(victim) << "destroyed at the end of its frame";
  EXPECT_FALSE(calledAfterDestroy) << "no callbacks after the object was destroyed";
  ASSERT_TRUE(built);
  auto* builtRb = built->GetComponent<Rigidbody2D>();
  ASSERT_TRUE(builtRb->hasBody());
  EXPECT_TRUE(built->GetComponent<HingeJoint2D>()->isCreated());
  EXPECT_LT(builtRb->position().y, 3.0f) << "the body built in a callback simulates";
  // Its object was deactivated in the callback, and an inactive object keeps no body in the world.
  EXPECT_FALSE(balls[3]->hasBody());
  EXPECT_EQ(balls[4]->bodyType(), RigidbodyType2D::Kinematic);
  EXPECT_TRUE(balls[5]->hasBody());
  EXPECT_NEAR(balls[5]->position().y, 0.25f, 0.05f) << "re-made in the callback, it still rests on the ground";

  // A callback that replaces the whole scene (everything is destroyed immediately, mid-dispatch).
  Rigidbody2D* last = MakeBall({0, 1});
  last->gameObject()->AddComponent<ContactLog>()->onEnter = [](const Collision2D&) {
    SceneManager::LoadScene("Empty");
  };
  // Only 0.2 from the last ball, less than the two radii together, so the pair overlaps from the
  // start and more contacts are in play when the scene is replaced.
  MakeBall({0.2f, 1});
  for (int i = 0; i < 120; ++i) rt.Frame();
  // Both balls, the ground and the built object belonged to the old scene, and the new one
  // registers nothing, so the count is 0.
  EXPECT_EQ(SceneManager::GetActiveScene()->objectCount(), 0);
}

}  // namespace
