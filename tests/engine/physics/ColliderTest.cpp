// Colliders: attachment to the nearest body, placement from the transform, exact shapes.
#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsTestUtil.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"

using namespace engine;
using namespace physics_test;

namespace {

using ColliderTest = PhysicsFixture;

TEST_F(ColliderTest, ReparentedColliderMovesWithItsNewBodyAndReportsIt) {
  Physics2D::SetGravity({0, 0});
  auto* hand = GameObject::Create("Hand");
  auto* handRb = hand->AddComponent<Rigidbody2D>();
  handRb->SetBodyType(RigidbodyType2D::Kinematic);
  hand->AddComponent<CircleCollider2D>()->SetRadius(0.1f);
  auto* weapon = GameObject::Create("Weapon");
  weapon->transform()->SetPosition({0.5f, 0, 0});
  auto* weaponRb = weapon->AddComponent<Rigidbody2D>();
  auto* blade = weapon->AddComponent<BoxCollider2D>();
  blade->SetSize({0.6f, 0.1f});
  EXPECT_EQ(blade->attachedRigidbody(), weaponRb);

  // Picked up: the weapon's own body goes and it becomes part of the hand.
  Destroy(weaponRb);
  // The weapon's body lives until the end of the frame. Without this call it would still be the
  // nearest body above the blade, and the new parent would not take the collider over.
  rt.Frame();
  weapon->transform()->SetParent(hand->transform());
  EXPECT_EQ(blade->attachedRigidbody(), handRb);
  // The hand's own circle plus the blade.
  EXPECT_EQ(handRb->attachedColliderCount(), 2);

  Rigidbody2D* target = MakeBall({3, 0}, 0.25f, 1, "Target");
  auto* targetLog = target->gameObject()->AddComponent<ContactLog>();
  // The blade's tip starts at 0.5 + 0.3 = 0.8 and the target's edge at 3 - 0.25 = 2.75. The gap of
  // 1.95 takes about 0.98 s at speed 2, roughly 163 steps, well within the limit of 400.
  handRb->SetVelocity({2, 0});
  ASSERT_TRUE(StepUntil([&] { return !targetLog->enters.empty(); }, 400));
  const Collision2D& c = targetLog->enters[0];
  EXPECT_EQ(c.collider, blade);
  EXPECT_EQ(c.rigidbody, handRb);
  // The contact names the object that holds the body, not the weapon that holds the blade; the
  // blade is found through the collider field.
  EXPECT_EQ(c.gameObject, hand);
  EXPECT_NEAR(c.GetContact(0).point.x, handRb->position().x + 0.8f, 0.03f) << "the blade's tip hits";
  EXPECT_TRUE(Near(blade->bounds().center(), weapon->transform()->position().xy(), 1e-4f));

  // Held in a hand that faces left: offset and mirrored with it.
  handRb->SetVelocity({0, 0});
  hand->transform()->SetLocalEulerAngles({0, 180, 0});
  // A transform change does not wait for a step here: the sync pushes it into the shapes so that
  // the bounds and point checks below see the turned hand.
  Physics2D::SyncTransforms();
  Bounds2D b = blade->bounds();
  EXPECT_NEAR(b.center().x, handRb->position().x - 0.5f, 1e-3f);
  EXPECT_NEAR(b.size().x, 0.6f, 1e-3f);
  // After the flip the blade spans -0.8 to -0.2 from the hand. The point at +0.75 was inside it
  // before the turn, so it catches a shape left at its old place.
  EXPECT_TRUE(blade->OverlapPoint(handRb->position() + Vec2{-0.75f, 0}));
  EXPECT_FALSE(blade->OverlapPoint(handRb->position() + Vec2{0.75f, 0}));
}

TEST_F(ColliderTest, AColliderBelowItsBodyFollowsEveryLocalMoveOnTheWayButOnlyRidesAlongOtherwise) {
  Physics2D::SetGravity({0, 0});
  auto* arm = GameObject::Create("Arm");
  auto* armRb = arm->AddComponent<Rigidbody2D>();
  armRb->SetBodyType(RigidbodyType2D::Kinematic);
  auto* wrist = GameObject::Create("Wrist", arm->transform());
  auto* grip = GameObject::Create("Grip", wrist->transform());
  grip->transform()->SetLocalPosition({1, 0, 0});
  auto* blade = grip->AddComponent<BoxCollider2D>();
  blade->SetSize({0.4f, 0.2f});
  Step();
  // Reads the bounds anew on each call, since they change with each move below.
  auto centre = [&] { return blade->bounds().center(); };
  EXPECT_TRUE(Near(centre(), {1, 0}, 1e-3f));

  armRb->SetVelocity({3, 0});
  Step(10);
  EXPECT_TRUE(Near(centre(), armRb->position() + Vec2{1, 0}, 1e-3f)) << "carried by the body";

  // Each link between the collider and its body moves it: the middle one, the collider's own one.
  struct Move {
    Transform* t;
    Vec3 local;
    Vec2 expected;  // from the body
  };
  // The moves add up, as nothing is reset between them. Wrist at y 2 with the grip at x 1 gives
  // {1, 2}; the grip at x -1 then gives {-1, 2}; the wrist back at zero leaves {-1, 0}.
  for (Move m : {Move{wrist->transform(), {0, 2, 0}, {1, 2}}, Move{grip->transform(), {-1, 0, 0}, {-1, 2}},
                 Move{wrist->transform(), {0, 0, 0}, {-1, 0}}}) {
    m.t->SetLocalPosition(m.local);
    // The arm keeps moving at speed 3 during this step, so the expected centre is taken relative
    // to the body and not to the world.
    Step();
    EXPECT_TRUE(Near(centre(), armRb->position() + m.expected, 1e-3f)) << m.t->gameObject()->name();
  }
  // The grip still sits at {-1, 0} in the wrist's axes, and a quarter turn counter-clockwise takes
  // that to {0, -1}.
  wrist->transform()->SetLocalEulerAngles({0, 0, 90});
  Step();
  EXPECT_TRUE(Near(centre(), armRb->position() + Vec2{0, -1}, 1e-3f)) << "turned a quarter";
}

// Size and scale are given in the capsule's own axes, before the angle in degrees turns it.
struct CapsuleCase {
  Vec2 size;
  CapsuleDirection2D direction;
  float angle;
  Vec3 scale;
};

class CapsuleShapeTest : public PhysicsFixture, public ::testing::WithParamInterface<CapsuleCase> {};

TEST_P(CapsuleShapeTest, MatchesACapsuleOfItsSize) {
  const CapsuleCase& c = GetParam();
  auto* go = GameObject::Create("Limb");
  go->transform()->SetPosition({1, 2, 0});
  go->transform()->SetLocalEulerAngles({0, 0, c.angle});
  go->transform()->SetLocalScale(c.scale);
  auto* capsule = go->AddComponent<CapsuleCollider2D>();
  capsule->SetSize(c.size);
  capsule->SetDirection(c.direction);
  ASSERT_EQ(capsule->shapeCount(), 1);

  bool vertical = c.direction == CapsuleDirection2D::Vertical;
  // In the capsule's own axes (after scale): half length along the axis, radius across it.
  float sAxis = vertical ? c.scale.y : c.scale.x, sSide = vertical ? c.scale.x : c.scale.y;
  // For the scaled case, size {0.4, 0.8} with scale {2, 1.5}, the half length is 0.5 * 0.8 * 1.5 =
  // 0.6 and the radius 0.5 * 0.4 * 2 = 0.4. That leaves 0.2 from the centre to the middle of each
  // round end.
  float half = 0.5f * (vertical ? c.size.y : c.size.x) * sAxis;
  float radius = 0.5f * (vertical ? c.size.x : c.size.y) * sSide;
  Vec2 axis = Vec2{vertical ? 0.0f : 1.0f, vertical ? 1.0f : 0.0f}.Rotated(c.angle);
  Vec2 side = Vec2{axis.y, -axis.x};
  Vec2 center{1, 2};
  // Points are tested this far inside and outside the surface, so a shape that is off by more than
  // this fails on one side or the other.
  const float e = 0.004f;
  auto at = [&](float along, float across) { return center + axis * along + side * across; };
  EXPECT_TRUE(capsule->OverlapPoint(at(half - e, 0)));
  EXPECT_FALSE(capsule->OverlapPoint(at(half + e, 0)));
  EXPECT_TRUE(capsule->OverlapPoint(at(0, radius - e)));
  EXPECT_FALSE(capsule->OverlapPoint(at(0, -radius - e)));
  // The ends are round: a box's corner is outside, a point on the end's 45 degree line is inside.
  float core = half - radius;
  EXPECT_FALSE(capsule->OverlapPoint(at(half - e, radius - e)));
  // 0.7071 is the cosine and sine of 45 degrees, so this point lies exactly radius - e from the
  // middle of the round end, and the next one radius + e.
  EXPECT_TRUE(capsule->OverlapPoint(at(core + (radius - e) * 0.7071f, (radius - e) * 0.7071f)));
  EXPECT_FALSE(capsule->OverlapPoint(at(core + (radius + e) * 0.7071f, (radius + e) * 0.7071f)));

  // Rays from outside stop on the surface, including on the round ends off the axis.
  RaycastHit2D tip = Physics2D::Raycast(at(half + 2, 0), -axis);
  ASSERT_TRUE(tip);
  EXPECT_NEAR(tip.distance, 2, 1e-3f);
  EXPECT_TRUE(Near(tip.normal, axis, 1e-3f));
  RaycastHit2D flank = Physics2D::Raycast(at(0, radius + 3), -side);
  ASSERT_TRUE(flank);
  EXPECT_NEAR(flank.distance, 3, 1e-3f);
  float off = 0.5f * radius;
  // Off the axis by half a radius, the ray meets the round end later than the tip. With a radius
  // of 0.4 the surface lies sqrt(0.16 - 0.04) = 0.346 beyond the end's middle, so the distance is
  // 1 + 0.4 - 0.346 = 1.054.
  RaycastHit2D round = Physics2D::Raycast(at(half + 1, off), -axis);
  ASSERT_TRUE(round);
  EXPECT_NEAR(round.distance, 1 + radius - std::sqrt(radius * radius - off * off), 2e-3f);
  Bounds2D b = capsule->bounds();
  // The bounds of a capsule are those of its inner segment, projected on the world axis, grown by
  // the radius on each side.
  EXPECT_NEAR(b.extents().x, std::abs(axis.x) * core + radius, 2e-3f);
  EXPECT_NEAR(b.extents().y, std::abs(axis.y) * core + radius, 2e-3f);
}

INSTANTIATE_TEST_SUITE_P(Shapes, CapsuleShapeTest,
                         ::testing::Values(CapsuleCase{{0.5f, 1.0f}, CapsuleDirection2D::Vertical, 0, {1, 1, 1}},
                                           CapsuleCase{{0.3f, 1.2f}, CapsuleDirection2D::Vertical, 35, {1, 1, 1}},
                                           CapsuleCase{{1.0f, 0.2f}, CapsuleDirection2D::Horizontal, -70, {1, 1, 1}},
                                           CapsuleCase{{0.4f, 0.8f}, CapsuleDirection2D::Vertical, 10, {2, 1.5f, 1}}));

TEST_F(ColliderTest, ConcavePolygonIsSplitAndKeepsItsOutlineWhenMirrored) {
  // An L: the notch at the top right is outside.
  std::vector<Vec2> l = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
  for (bool mirrored : {false, true}) {
    auto* go = GameObject::Create("L");
    // The first L stays in the world during the second pass, so the two are placed far apart to
    // keep the rays and overlaps separate.
    go->transform()->SetPosition({mirrored ? -10.0f : 10.0f, 0, 0});
    if (mirrored) go->transform()->SetLocalEulerAngles({0, 180, 0});
    auto* poly = go->AddComponent<PolygonCollider2D>();
    poly->SetPoints(l);
    // One convex shape cannot have a notch, so the outline needs at least two pieces.
    EXPECT_GT(poly->shapeCount(), 1);
    // Takes points through the same transform as the collider. In the mirrored pass the outline's
    // points run the other way round in the world, which the splitting has to cope with.
    auto world = [&](Vec2 p) { return go->transform()->TransformPoint({p.x, p.y, 0}).xy(); };
    EXPECT_TRUE(poly->OverlapPoint(world({0.5f, 1.5f})));
    EXPECT_TRUE(poly->OverlapPoint(world({1.5f, 0.5f})));
    EXPECT_FALSE(poly->OverlapPoint(world({1.5f, 1.5f}))) << "the notch";
    // A ray down into the notch lands on the inner edge at y = 1.
    Vec2 from = world({1.5f, 3});
    RaycastHit2D hit = Physics2D::Raycast(from, {0, -1});
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit.distance, 2, 1e-4f);
    EXPECT_EQ(hit.collider, poly);
    // The bounds must cover the pieces together: the full 2 by 2 outline, not one part of it.
    Bounds2D b = poly->bounds();
    EXPECT_NEAR(b.size().x, 2, 1e-4f);
    EXPECT_NEAR(b.size().y, 2, 1e-4f);
  }
}

TEST_F(ColliderTest, MassComesFromTheBodyAndShapesGiveTheCentre) {
  Physics2D::SetGravity({0, 0});
  auto* go = GameObject::Create("Club");
  auto* rb = go->AddComponent<Rigidbody2D>();
  rb->SetMass(3);
  auto* head = go->AddComponent<CircleCollider2D>();
  head->SetRadius(0.5f);
  head->SetOffset({2, 0});
  auto* handle = go->AddComponent<BoxCollider2D>();
  handle->SetSize({0.1f, 0.1f});
  // A trigger does not weigh the body down.
  auto* sensor = go->AddComponent<CircleCollider2D>();
  sensor->SetRadius(3);
  sensor->SetIsTrigger(true);
  float headArea = kPi * 0.25f, handleArea = 0.01f;
  // The centre is weighted by area: 2 * 0.785 / 0.795 is about 1.975. If the sensor of radius 3
  // counted, its large area around the origin would pull the centre down to about 0.05.
  EXPECT_NEAR(rb->centerOfMass().x, 2 * headArea / (headArea + handleArea), 1e-3f);
  rb->AddForce({3, 0}, ForceMode2D::Impulse);
  // An impulse of 3 on the set mass of 3 gives a speed of 1, however large the shapes are.
  EXPECT_NEAR(rb->velocity().x, 1, 1e-5f);
}

}  // namespace
