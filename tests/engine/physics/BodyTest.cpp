// Rigidbody2D: forces, transform sync (mirroring included), constraints, bodies added and removed.
#include <gtest/gtest.h>

#include "PhysicsTestUtil.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"

#include <chrono>
#include <thread>

using namespace engine;
using namespace physics_test;

namespace {

using BodyTest = PhysicsFixture;

// One row of the table below. The expected velocity is worked out from mass, amount and mode
// alone; box merely varies the collider between rows.
struct ForceCase {
  float mass;
  Vec2 amount;
  ForceMode2D mode;
  bool box;  // the mass, not the shape, decides
};

// PhysicsFixture already derives from ::testing::Test, so only the parameter interface is mixed
// in. Deriving from TestWithParam as well would bring in a second Test base.
class ForceTest : public PhysicsFixture, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(ForceTest, OneStepOfForceGivesFdtOverMAndAnImpulseJOverM) {
  const ForceCase& c = GetParam();
  // Without gravity the added force is the one source of velocity, so the result can be compared
  // to 1e-5.
  Physics2D::SetGravity({0, 0});
  auto* go = GameObject::Create("Body");
  auto* rb = go->AddComponent<Rigidbody2D>();
  rb->SetMass(c.mass);
  rb->SetAngularDrag(0);
  if (c.box)
    go->AddComponent<BoxCollider2D>()->SetSize({3, 0.5f});
  else
    go->AddComponent<CircleCollider2D>()->SetRadius(0.1f);
  // No point of application is given, so the push must not turn the body. The last check of the
  // test holds it to that.
  rb->AddForce(c.amount, c.mode);
  Step();
  // A force acts for one step of 0.006 s: 10 on mass 1 gives 10 * 0.006 / 1 = 0.06. An impulse has
  // no time in it: 5 on mass 2 gives 2.5 whatever the step length.
  Vec2 expected = c.mode == ForceMode2D::Force ? c.amount * (kStep / c.mass) : c.amount / c.mass;
  EXPECT_TRUE(Near(rb->velocity(), expected, 1e-5f));
  // Three more steps with no new force. If the first row's force of 10 stayed on, its speed would
  // grow from 0.06 to 0.24.
  Step(3);
  EXPECT_TRUE(Near(rb->velocity(), expected, 1e-5f)) << "a force lasts one step";
  EXPECT_NEAR(rb->angularVelocity(), 0, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Modes, ForceTest,
                         ::testing::Values(ForceCase{1, {10, 0}, ForceMode2D::Force, false},
                                           ForceCase{4, {-3, 7}, ForceMode2D::Force, true},
                                           ForceCase{2, {0, 5}, ForceMode2D::Impulse, false},
                                           ForceCase{0.5f, {1, -2}, ForceMode2D::Impulse, true}));

TEST_F(BodyTest, ForceAtAPointTurnsTheBodyAndTorqueFollowsTheInertia) {
  Physics2D::SetGravity({0, 0});
  auto* go = GameObject::Create("Bar");
  auto* rb = go->AddComponent<Rigidbody2D>();
  rb->SetMass(2);
  rb->SetAngularDrag(0);
  go->AddComponent<BoxCollider2D>()->SetSize({2, 0.2f});
  // Rod of 2 kg and 2 m: I = m (w^2 + h^2) / 12.
  EXPECT_NEAR(rb->inertia(), 2 * (4 + 0.04f) / 12, 1e-4f);
  // The arm is (1, 0) and the impulse (0, 1), so the angular impulse is 1 * 1 = 1. Mass 2 gives a
  // speed of 0.5, and 1 / 0.673 = 1.485 rad/s is about 85 degrees per second. There is no step
  // before the checks: an impulse must show in the velocities at once.
  rb->AddForceAtPosition({0, 1}, {1, 0}, ForceMode2D::Impulse);
  EXPECT_TRUE(Near(rb->velocity(), {0, 0.5f}, 1e-5f));
  EXPECT_NEAR(rb->angularVelocity(), 1 / rb->inertia() * kRad2Deg, 1e-2f) << "counter-clockwise";
  // The spin is cleared so that the torque is measured alone: -0.5 / 0.673 rad/s is about -42.5
  // degrees per second, which is clockwise.
  rb->SetAngularVelocity(0);
  rb->AddTorque(-0.5f, ForceMode2D::Impulse);
  EXPECT_NEAR(rb->angularVelocity(), -0.5f / rb->inertia() * kRad2Deg, 1e-2f);
}

TEST_F(BodyTest, SetInertiaTurnsABodyWithoutCollidersAndOverridesTheShapes) {
  Physics2D::SetGravity({0, 0});
  auto* bare = GameObject::Create("Link")->AddComponent<Rigidbody2D>();
  bare->SetMass(0.5f);
  bare->SetAngularDrag(0);
  EXPECT_EQ(bare->inertia(), 0) << "nothing gives it any";
  // With no collider to derive an inertia from, the set value is what lets a torque turn this
  // body. It is read back after a step to show that stepping keeps it.
  bare->SetInertia(0.25f);
  Step();
  EXPECT_NEAR(bare->inertia(), 0.25f, 1e-6f);
  bare->AddTorque(1, ForceMode2D::Impulse);
  // 1 / 0.25 = 4 rad/s. The API speaks degrees per second, hence the conversion.
  EXPECT_NEAR(bare->angularVelocity(), 4 * kRad2Deg, 1e-2f);

  // On a body with an off-centre collider it is about the centre of mass, and 0 gives it back.
  auto* go = GameObject::Create("Bar");
  auto* rb = go->AddComponent<Rigidbody2D>();
  rb->SetMass(2);
  auto* box = go->AddComponent<BoxCollider2D>();
  box->SetSize({2, 0.2f});
  // The offset makes the two possible reference points differ. About the body's origin the bar
  // would have m * d^2 = 2 * 9 = 18 more than about its centre of mass, so a mix-up cannot pass
  // the checks below.
  box->SetOffset({3, 0});
  rb->SetInertia(1.5f);
  Step();
  EXPECT_NEAR(rb->inertia(), 1.5f, 1e-5f);
  // Zero is not an inertia here but the way to drop the override: the value worked out from mass
  // and shape, about 0.673, must return.
  rb->SetInertia(0);
  Step();
  EXPECT_NEAR(rb->inertia(), 2 * (4 + 0.04f) / 12, 1e-4f);
}

TEST_F(BodyTest, TransformAndBodyFollowEachOther) {
  auto* root = GameObject::Create("Fighter");
  root->transform()->SetPosition({5, 0, 0});
  auto* go = GameObject::Create("Segment", root->transform());
  // The parent stands at x = 5, so the local (1, 3) is (6, 3) in the world. The body works in
  // world coordinates and must report that before any step has run.
  go->transform()->SetLocalPosition({1, 3, 0});
  auto* rb = go->AddComponent<Rigidbody2D>();
  go->AddComponent<CircleCollider2D>();
  auto* child = GameObject::Create("Marker", go->transform());
  child->transform()->SetLocalPosition({0, 1, 0});

  EXPECT_TRUE(Near(rb->position(), {6, 3}, 1e-5f));
  // 50 steps are 0.3 s. The bound below asks only for a drop of more than 0.1, so it does not
  // depend on the exact gravity.
  Step(50);
  EXPECT_LT(rb->position().y, 2.9f);
  EXPECT_TRUE(Near(go->transform()->position().xy(), rb->position(), 1e-4f)) << "written back";
  EXPECT_TRUE(Near(child->transform()->position().xy(), rb->position() + Vec2{0, 1}, 1e-4f));

  // The game moves the object (or its parent): the body is teleported before the next step.
  go->transform()->SetPosition({-2, 10, 0});
  Step();
  EXPECT_NEAR(rb->position().x, -2, 1e-4f);
  // The wider tolerance in y leaves room for the distance the body falls during the step that
  // takes over the teleport.
  EXPECT_NEAR(rb->position().y, 10, 0.05f);
  // The segment's local x is now -2 - 5 = -7, so moving the parent to 0 puts it at world x = -7.
  // The body must notice a change made to an ancestor, not just to its own object.
  root->transform()->SetPosition({0, 0, 0});
  Step();
  EXPECT_NEAR(rb->position().x, -7, 1e-4f);

  // Now the other direction. No step comes between the setter and the check, so the transform must
  // be written by the setter itself.
  rb->SetPosition({1, 1});
  EXPECT_TRUE(Near(go->transform()->position().xy(), {1, 1}, 1e-5f)) << "the object follows at once";
  rb->SetRotation(30);
  EXPECT_NEAR(go->transform()->rotationZ(), 30, 1e-3f);
}

TEST_F(BodyTest, NestedBodiesEachKeepTheirOwnMotion) {
  Physics2D::SetGravity({0, 0});
  Rigidbody2D* outer = MakeBall({0, 0}, 0.2f, 1, "Outer");
  auto* innerGo = GameObject::Create("Inner", outer->transform());
  innerGo->transform()->SetLocalPosition({0, 3, 0});
  auto* inner = innerGo->AddComponent<Rigidbody2D>();
  innerGo->AddComponent<CircleCollider2D>()->SetRadius(0.2f);
  outer->SetVelocity({1, 0});
  outer->SetAngularVelocity(90);
  inner->SetVelocity({0, 1});
  // 100 steps are 0.6 s. The outer ball goes from x = 0 to 0.6 and turns by up to 54 degrees; the
  // inner one goes from y = 3 to 3.6 by its own velocity.
  Step(100);
  EXPECT_TRUE(Near(outer->position(), {0.6f, 0}, 1e-4f));
  EXPECT_TRUE(Near(inner->position(), {0, 3.6f}, 1e-4f)) << "the parent body's motion is not added";
  // The inner transform hangs below a parent that moved and turned, so its local values must be
  // recomputed on write-back for its world position to match the body.
  EXPECT_TRUE(Near(innerGo->transform()->position().xy(), inner->position(), 1e-4f));
  EXPECT_NEAR(innerGo->transform()->rotationZ(), 0, 1e-3f) << "nor its spin";
}

TEST_F(BodyTest, MirroredBodyKeepsShapesAndTransformTogether) {
  Physics2D::SetGravity({0, 0});
  auto* root = GameObject::Create("FacingLeft");
  // A half turn about y flips x and keeps y. The child's local turn of 20 degrees therefore
  // appears in the world as -20.
  root->transform()->SetLocalEulerAngles({0, 180, 0});
  auto* go = GameObject::Create("Arm", root->transform());
  go->transform()->SetLocalPosition({1, 0, 0});
  go->transform()->SetLocalEulerAngles({0, 0, 20});
  auto* rb = go->AddComponent<Rigidbody2D>();
  auto* box = go->AddComponent<BoxCollider2D>();
  box->SetSize({0.4f, 0.4f});
  box->SetOffset({1, 0});
  rb->SetAngularDrag(0);

  EXPECT_NEAR(rb->rotation(), -20, 1e-3f) << "world angle of the mirrored object's up axis";
  // The mirrored transform puts the offset (1, 0) in the world direction (-cos 20, sin 20). A body
  // at -20 degrees reaches that only with the offset flipped to (-1, 0), so the shape has to be
  // built mirrored.
  EXPECT_TRUE(Near(box->bounds().center(), go->transform()->TransformPoint({1, 0, 0}).xy(), 1e-4f));
  rb->SetAngularVelocity(90);
  rb->SetVelocity({1, 0.5f});
  Step(100);
  // With no angular drag the turn is exact: -20 + 90 * 0.6 = 34 degrees. The positive sense of
  // rotation stays that of the world, not of the mirrored object.
  EXPECT_NEAR(rb->rotation(), -20 + 90 * 100 * kStep, 0.05f);
  EXPECT_TRUE(Near(box->bounds().center(), go->transform()->TransformPoint({1, 0, 0}).xy(), 1e-3f))
      << "the shape sits where the mirrored transform puts it";
  // Writing the body's angle back must keep the flip, although a 2D body knows nothing but an
  // angle.
  EXPECT_TRUE(go->transform()->IsMirrored());
}

TEST_F(BodyTest, FrozenAxesHoldUnderForce) {
  Physics2D::SetGravity({0, -9.81f});
  Rigidbody2D* slider = MakeBall({0, 5});
  slider->SetConstraints(RigidbodyConstraints2D::FreezePositionX);
  Rigidbody2D* spinner = MakeBall({3, 5});
  // The flags combine, which leaves x as this ball's one free direction.
  spinner->SetConstraints(RigidbodyConstraints2D::FreezeRotation | RigidbodyConstraints2D::FreezePositionY);
  Rigidbody2D* pinned = MakeBall({6, 5});
  pinned->SetConstraints(RigidbodyConstraints2D::FreezeAll);
  for (int i = 0; i < 200; ++i) {
    for (auto* rb : {slider, spinner, pinned}) {
      // Added again before each step, because a force lasts one step. The upward 5 is less than
      // the weight of 9.81 on mass 1, so the slider still falls while the sideways 50 strains its
      // frozen x.
      rb->AddForce({50, 5});
      rb->AddTorque(5);
    }
    Step();
  }
  EXPECT_NEAR(slider->position().x, 0, 1e-3f);
  EXPECT_LT(slider->position().y, 4) << "free along y";
  EXPECT_NE(slider->rotation(), 0);
  EXPECT_NEAR(spinner->position().y, 5, 1e-3f);
  EXPECT_GT(spinner->position().x, 4) << "free along x";
  EXPECT_NEAR(spinner->rotation(), 0, 1e-4f);
  EXPECT_TRUE(Near(pinned->position(), {6, 5}, 1e-3f));
  EXPECT_NEAR(pinned->rotation(), 0, 1e-4f);

  // Teleporting a frozen body re-anchors the freeze where it now is.
  slider->SetPosition({2, 5});
  Step(20);
  EXPECT_NEAR(slider->position().x, 2, 1e-3f);
}

TEST_F(BodyTest, KinematicMovePositionArrivesInOneStep) {
  auto* go = GameObject::Create("Platform");
  auto* rb = go->AddComponent<Rigidbody2D>();
  rb->SetBodyType(RigidbodyType2D::Kinematic);
  go->AddComponent<BoxCollider2D>()->SetSize({2, 0.2f});
  // This sets a target for the next step. Covering 0.6 in 0.006 s takes a speed of 100, which must
  // be gone afterwards or the platform would keep flying.
  rb->MovePosition({0.6f, -0.3f});
  Step();
  EXPECT_TRUE(Near(rb->position(), {0.6f, -0.3f}, 1e-5f));
  EXPECT_TRUE(Near(rb->velocity(), {0, 0}, 1e-6f)) << "the move's velocity lasts one step";
  rb->MoveRotation(45);
  Step();
  EXPECT_NEAR(rb->rotation(), 45, 1e-3f);
  EXPECT_NEAR(go->transform()->rotationZ(), 45, 1e-3f);
}

TEST_F(BodyTest, BodyAddedOrRemovedAtRunTimeTakesOrReleasesTheColliders) {
  auto* crate = GameObject::Create("Crate");
  crate->transform()->SetPosition({0, 3, 0});
  auto* box = crate->AddComponent<BoxCollider2D>();
  auto* lid = GameObject::Create("Lid", crate->transform());
  lid->transform()->SetLocalPosition({0, 0.6f, 0});
  auto* lidBox = lid->AddComponent<BoxCollider2D>();
  lidBox->SetSize({1, 0.2f});
  // Without a body on the crate or above it, both colliders belong to the static world, and
  // gravity must leave them alone.
  Step(10);
  EXPECT_EQ(box->attachedRigidbody(), nullptr);
  EXPECT_EQ(box->shapeCount(), 1) << "a collider without a body is static";
  EXPECT_NEAR(crate->transform()->position().y, 3, 1e-6f);

  auto* rb = crate->AddComponent<Rigidbody2D>();
  // Checked without a step in between: adding the body must take over the existing colliders at
  // once, including the one on the child object.
  EXPECT_EQ(box->attachedRigidbody(), rb);
  EXPECT_EQ(lidBox->attachedRigidbody(), rb);
  EXPECT_EQ(rb->attachedColliderCount(), 2);
  Step(50);
  float fallen = crate->transform()->position().y;
  EXPECT_LT(fallen, 2.8f);
  EXPECT_NEAR(lid->transform()->position().y, fallen + 0.6f, 1e-4f);

  Destroy(rb);
  // Unlike adding, removal is checked after a whole frame has run.
  rt.Frame();
  EXPECT_EQ(box->attachedRigidbody(), nullptr);
  EXPECT_EQ(box->shapeCount(), 1);
  // Read after that frame, so any movement during it does not count against the static check
  // below.
  float y = crate->transform()->position().y;
  Step(20);
  EXPECT_NEAR(crate->transform()->position().y, y, 1e-6f) << "static again";
}

TEST_F(BodyTest, BodyThatIsNotSimulatedTakesPartInNothing) {
  MakeGround(0);
  Rigidbody2D* ball = MakeBall({0, 2});
  auto* log = ball->gameObject()->AddComponent<ContactLog>();
  ball->SetSimulated(false);
  Step(100);
  EXPECT_NEAR(ball->position().y, 2, 1e-6f);
  // The ray runs at the height of the ball's centre and would hit it if it were simulated.
  EXPECT_FALSE(Physics2D::Raycast({-5, 2}, {1, 0}));
  EXPECT_FALSE(Physics2D::OverlapPoint({0, 2}));
  ball->SetSimulated(true);
  // The contact with the ground shows that collisions are back, not just the fall.
  ASSERT_TRUE(StepUntil([&] { return !log->enters.empty(); }));
  // The ball has radius 0.25 and the ground's top is at 0, so on contact its centre is near y =
  // 0.25, where this ray passes.
  EXPECT_TRUE(Physics2D::Raycast({-5, 0.25f}, {1, 0}));
}

TEST_F(BodyTest, MaterialsSetBounceWithTheEngineDefaultWhenRemoved) {
  BoxCollider2D* ground = MakeGround(0);
  auto bouncy = std::make_shared<PhysicsMaterial2D>(PhysicsMaterial2D{0.4f, 1.0f});
  ground->SetSharedMaterial(bouncy);
  Rigidbody2D* ball = MakeBall({0, 2});
  ball->SetAngularDrag(0);
  auto* collider = ball->GetComponent<CircleCollider2D>();
  // The collider has no material yet, so these two reads give the engine's defaults: friction 0.4
  // and no bounce.
  EXPECT_FLOAT_EQ(collider->friction(), 0.4f);
  EXPECT_FLOAT_EQ(collider->bounciness(), 0.0f);
  ball->SetSharedMaterial(bouncy);  // the body's material reaches its colliders
  EXPECT_FLOAT_EQ(collider->bounciness(), 1.0f);
  // The ball was dropped from rest, so an upward speed can come only from the bounce. Waiting for
  // it keeps the starting height out of the maximum taken next.
  ASSERT_TRUE(StepUntil([&] { return ball->velocity().y > 1; }));
  float top = 0;
  for (int i = 0; i < 300; ++i) {
    Step();
    top = std::max(top, ball->position().y);
  }
  EXPECT_GT(top, 1.8f) << "bounces back near its drop height";

  // Both materials go, so that neither side of the contact brings any bounce with it.
  ball->SetSharedMaterial(nullptr);
  ground->SetSharedMaterial(nullptr);
  EXPECT_FLOAT_EQ(collider->bounciness(), 0.0f);
  ASSERT_TRUE(StepUntil([&] { return ball->position().y < 0.3f; }));
  // 0.6 s to settle. A resting ball has its centre one radius, 0.25, above the ground.
  Step(100);
  EXPECT_NEAR(ball->position().y, 0.25f, 0.02f) << "back to the default: no bounce";
}

// Box2D's own step timers are the engine's: they read no clock unless turned on.
TEST_F(BodyTest, Box2DStepTimersReadNoClockUnlessTurnedOn) {
  auto* go = GameObject::Create("Ball");
  go->AddComponent<Rigidbody2D>();
  go->AddComponent<CircleCollider2D>();
  Step(3);
  b2World& world = PhysicsWorld::Get().world();
  // The world fills its profile from b2Timer readings during a step. Exactly 0 is expected, as
  // even a very short measured step could give a positive value.
  EXPECT_EQ(world.GetProfile().step, 0) << "the packaged library's timer ran";
  const b2Timer idle;
  std::this_thread::sleep_for(std::chrono::milliseconds(3));
  EXPECT_EQ(idle.GetMilliseconds(), 0);

  PhysicsWorld::SetBox2DTimers(true);
  // Created after the switch, because a b2Timer takes its start time when it is constructed.
  const b2Timer timer;
  std::this_thread::sleep_for(std::chrono::milliseconds(3));
  const float elapsed = timer.GetMilliseconds();
  // The switch is static and outlives this test, so it is turned off before the expectation is
  // evaluated.
  PhysicsWorld::SetBox2DTimers(false);
  EXPECT_GE(elapsed, 3.0f) << "turned on, it measures as Box2D's own does";
}

}  // namespace
