// Hinges and springs: limits under force, mirrored limits, spring period, life with their bodies.
#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsTestUtil.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/SpringJoint2D.h"

using namespace engine;
using namespace physics_test;

namespace {

using JointTest = PhysicsFixture;

// An upper arm (kinematic) and a forearm hinged at the elbow, under root.
struct Elbow {
  Rigidbody2D* upper;
  Rigidbody2D* lower;
  HingeJoint2D* hinge;
};

// The forearm's centre sits 0.5 to the right of the elbow, and the anchor at local (-0.5, 0)
// undoes that offset, so the pivot falls on the upper arm's position. The limits are uneven, so a
// swapped or unmirrored pair would give a different angle.
Elbow MakeElbow(Transform* root, Vec2 at) {
  auto* upper = GameObject::Create("UpperArm", root);
  upper->transform()->SetLocalPosition({at.x, at.y, 0});
  auto* urb = upper->AddComponent<Rigidbody2D>();
  // A kinematic body does not yield to forces, so the elbow stays put while torque turns the
  // forearm.
  urb->SetBodyType(RigidbodyType2D::Kinematic);
  upper->AddComponent<BoxCollider2D>()->SetSize({0.2f, 0.2f});
  auto* lower = GameObject::Create("Forearm", root);
  lower->transform()->SetLocalPosition({at.x + 0.5f, at.y, 0});
  auto* lrb = lower->AddComponent<Rigidbody2D>();
  lrb->SetMass(2);
  lower->AddComponent<BoxCollider2D>()->SetSize({1, 0.15f});
  auto* hinge = lower->AddComponent<HingeJoint2D>();
  hinge->SetConnectedBody(urb);
  hinge->SetAnchor({-0.5f, 0});
  hinge->SetUseLimits(true);
  hinge->SetLimits({-30, 45});
  return {urb, lrb, hinge};
}

TEST_F(JointTest, HingeLimitsHoldUnderForceAndFollowMirroring) {
  Physics2D::SetGravity({0, 0});
  auto* right = GameObject::Create("FacingRight");
  auto* left = GameObject::Create("FacingLeft");
  // Half a turn about y flips the arm's x axis, so its forearm reaches towards negative x.
  left->transform()->SetLocalEulerAngles({0, 180, 0});
  Elbow r = MakeElbow(right->transform(), {0, 0});
  Elbow l = MakeElbow(left->transform(), {0, 3});
  ASSERT_TRUE(r.hinge->isCreated() && l.hinge->isCreated());
  EXPECT_NEAR(r.hinge->jointAngle(), 0, 1e-4f);
  EXPECT_NEAR(l.hinge->referenceAngle(), 0, 1e-4f);

  auto push = [&](float torque, int steps) {
    for (int i = 0; i < steps; ++i) {
      // Torque is added again before each step to keep the push steady; 400 steps of 0.006 s make
      // 2.4 s.
      r.lower->AddTorque(torque);
      l.lower->AddTorque(torque);
      Step();
    }
  };
  // Box2D lets a limit give by its angular slop (2 degrees) under a steady push.
  const float slop = 2.5f;
  push(60, 400);
  EXPECT_NEAR(r.hinge->jointAngle(), 45, slop);
  // Counter-clockwise in the world is clockwise for the mirrored arm: its lower limit holds.
  EXPECT_NEAR(l.hinge->jointAngle(), -30, slop);
  // World rotation has the opposite sign to the mirrored joint angle: a joint at -30 shows as a
  // body turned by +30.
  EXPECT_NEAR(l.lower->rotation(), 30, slop);
  push(-60, 400);
  EXPECT_NEAR(r.hinge->jointAngle(), -30, slop);
  EXPECT_NEAR(l.hinge->jointAngle(), 45, slop);

  // Limits change at run time.
  r.hinge->SetLimits({-5, 5});
  // The arm rests near -30, outside the new range, so the joint has to bring it back to -5 against
  // a torque that still pushes the other way.
  push(-60, 200);
  EXPECT_NEAR(r.hinge->jointAngle(), -5, slop);
  EXPECT_TRUE(Near(r.lower->GetRelativePoint({-0.5f, 0}), r.upper->position(), 0.01f)) << "still pinned at the elbow";
}

struct SpringCase {
  float frequency;
  float mass;
};

class SpringTest : public PhysicsFixture, public ::testing::WithParamInterface<SpringCase> {};

TEST_P(SpringTest, OscillatesWithThePeriodOfItsFrequency) {
  const SpringCase& c = GetParam();
  Physics2D::SetGravity({0, 0});
  auto* go = GameObject::Create("Weight");
  go->transform()->SetPosition({1, 0, 0});
  auto* rb = go->AddComponent<Rigidbody2D>();
  rb->SetMass(c.mass);
  go->AddComponent<CircleCollider2D>()->SetRadius(0.1f);
  auto* spring = go->AddComponent<SpringJoint2D>();
  spring->SetConnectedAnchor({0, 0});  // a world point: no connected body
  spring->SetAutoConfigureDistance(true);
  spring->SetFrequency(c.frequency);
  spring->SetDampingRatio(0);
  ASSERT_NEAR(spring->distance(), 1, 1e-5f);
  // The rest length was taken as 1 from the starting position, so this move stretches the spring
  // by 0.2 and sets it swinging.
  rb->SetPosition({1.2f, 0});

  // Times the stretch crosses zero going down; the period is the gap between them.
  std::vector<float> crossings;
  float prev = 0.2f;
  // The cap of 2000 steps is 12 s; the slowest case, 1 Hz, should reach its fourth downward
  // crossing near 3.25 s.
  for (int i = 1; i < 2000 && crossings.size() < 4; ++i) {
    Step();
    float stretch = rb->position().x - 1;
    // Interpolates between the last two samples. With prev = 0.03 and stretch = -0.01 the ratio is
    // 0.25, so the crossing lies a quarter step before the current time. The sign test also keeps
    // the divisor from being zero.
    if (prev > 0 && stretch <= 0) crossings.push_back(i * kStep - kStep * stretch / (stretch - prev));
    prev = stretch;
  }
  ASSERT_EQ(crossings.size(), 4u);
  // Four crossings span three periods, and taking their difference cancels the starting phase.
  float period = (crossings[3] - crossings[0]) / 3;
  EXPECT_NEAR(period, 1 / c.frequency, 0.03f / c.frequency);
  EXPECT_TRUE(spring->isCreated());
}

INSTANTIATE_TEST_SUITE_P(Frequencies, SpringTest,
                         ::testing::Values(SpringCase{1, 1}, SpringCase{2.5f, 4}, SpringCase{5, 0.3f}));

TEST_F(JointTest, JointLivesAndDiesWithItsSwitchAndItsBodies) {
  auto* anchorGo = GameObject::Create("Anchor");
  anchorGo->transform()->SetPosition({0, 5, 0});
  auto* anchor = anchorGo->AddComponent<Rigidbody2D>();
  anchor->SetBodyType(RigidbodyType2D::Static);
  Rigidbody2D* bob = MakeBall({1, 5}, 0.1f, 1, "Bob");
  auto* hinge = bob->gameObject()->AddComponent<HingeJoint2D>();
  hinge->SetConnectedBody(anchor);
  // Local (-1, 0) on a bob at (1, 5) puts the pin on the anchor at (0, 5), hence the radius of 1
  // checked below.
  hinge->SetAnchor({-1, 0});
  ASSERT_TRUE(hinge->isCreated());
  Step(60);
  EXPECT_NEAR(Vec2::Distance(bob->position(), {0, 5}), 1, 0.01f) << "swings on the pin";

  hinge->SetEnabled(false);
  EXPECT_FALSE(hinge->isCreated());
  Step(60);
  EXPECT_GT(Vec2::Distance(bob->position(), {0, 5}), 1.05f) << "free once the joint is off";

  bob->SetPosition({1, 5});
  bob->SetVelocity({0, 0});
  hinge->SetEnabled(true);
  EXPECT_TRUE(hinge->isCreated());
  bob->SetSimulated(false);
  EXPECT_FALSE(hinge->isCreated());
  bob->SetSimulated(true);
  EXPECT_TRUE(hinge->isCreated()) << "made again with its body";
  bob->gameObject()->SetActive(false);
  bob->gameObject()->SetActive(true);
  EXPECT_TRUE(hinge->isCreated());
  Step(60);
  EXPECT_NEAR(Vec2::Distance(bob->position(), {0, 5}), 1, 0.01f);

  // The connected body dies: the joint goes with it and is never pinned to the world instead.
  Destroy(anchorGo);
  rt.Frame();
  EXPECT_FALSE(hinge->isCreated());
  Step(60);
  // A bob still pinned at (0, 5) with radius 1 would stay at about y = 4 or higher, so this height
  // rules out a leftover pin.
  EXPECT_LT(bob->position().y, 4) << "falls";
  Destroy(bob->gameObject());
  rt.Frame();
}

}  // namespace
