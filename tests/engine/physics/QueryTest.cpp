// Ray and box casts: distances, normals, masks, triggers, and casts that start inside.
#include <gtest/gtest.h>

#include "PhysicsTestUtil.h"
#include "engine/physics/CapsuleCollider2D.h"

using namespace engine;
using namespace physics_test;

namespace {

struct QueryTest : PhysicsFixture {
  // Targets along +x from the origin: a box face at x = 2, a circle at x = 5, a capsule at x = 8.
  BoxCollider2D* box;
  CircleCollider2D* circle;
  CapsuleCollider2D* capsule;
  QueryTest() {
    auto* b = GameObject::Create("Box");
    b->transform()->SetPosition({2.5f, 0, 0});
    b->SetLayer(8);
    box = b->AddComponent<BoxCollider2D>();
    auto* c = GameObject::Create("Circle");
    c->transform()->SetPosition({5.5f, 0, 0});
    c->SetLayer(9);
    circle = c->AddComponent<CircleCollider2D>();
    auto* k = GameObject::Create("Capsule");
    k->transform()->SetPosition({8.25f, 0, 0});
    k->transform()->SetLocalEulerAngles({0, 0, 90});  // lying along x
    k->SetLayer(10);
    capsule = k->AddComponent<CapsuleCollider2D>();
    capsule->SetSize({0.5f, 1.5f});
  }
};

TEST_F(QueryTest, CastsReportTheFirstHitWithinTheMask) {
  struct Case {
    unsigned mask;
    Collider2D* expected;
    float distance;  // of the ray; a box cast of half-width 0.25 stops 0.25 earlier
  };
  const Case cases[] = {
      {Physics2D::kAllLayers, box, 2},
      {~(1u << 8), circle, 5},
      {1u << 10, capsule, 7.5f},
      {1u << 3, nullptr, 0},
  };
  for (const Case& c : cases) {
    RaycastHit2D ray = Physics2D::Raycast({0, 0.1f}, {3, 0}, Physics2D::kInfinity, c.mask);
    RaycastHit2D sweep = Physics2D::BoxCast({0, 0}, {0.5f, 0.5f}, 0, {1, 0}, 20, c.mask);
    ASSERT_EQ(ray.collider, c.expected);
    ASSERT_EQ(sweep.collider, c.expected);
    if (!c.expected) continue;
    // The ray runs 0.1 above the axis: it meets the round sides of the circle and the capsule's end.
    float rayDistance = c.expected == circle    ? 5.5f - std::sqrt(0.25f - 0.01f)
                        : c.expected == capsule ? 7.75f - std::sqrt(0.0625f - 0.01f)
                                                : c.distance;
    EXPECT_NEAR(ray.distance, rayDistance, 1e-4f);
    EXPECT_NEAR(sweep.distance, c.distance - 0.25f, 2e-3f);
    EXPECT_NEAR(sweep.fraction, sweep.distance / 20, 1e-6f);
    EXPECT_TRUE(Near(sweep.normal, {-1, 0}, 0.02f));
    EXPECT_NEAR(sweep.point.x, c.distance, 2e-3f);
    EXPECT_NEAR(sweep.centroid.x, c.distance - 0.25f, 2e-3f);
    EXPECT_EQ(ray.rigidbody, nullptr);
  }
  EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 1.9f)) << "too short";
  EXPECT_TRUE(Physics2D::Raycast({0, 0}, {1, 0}, 2.1f));
  EXPECT_FALSE(Physics2D::Raycast({0, 2}, {1, 0}));
  // A turned box reaches the face with its corner first.
  RaycastHit2D turned = Physics2D::BoxCast({0, 0}, {0.5f, 0.5f}, 45, {1, 0});
  EXPECT_NEAR(turned.distance, 2 - 0.25f * std::sqrt(2.0f), 2e-3f);
  auto all = Physics2D::RaycastAll({0, 0}, {1, 0});
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[2].collider, capsule);
}

TEST(WideBoxCast, FindsTheNearestShapeEvenWhenAnotherShapesBoundsComeFirst) {
  // An arena-wide sweep (10 x 1) from (0, 50): a circle standing past the box's edge has bounds the
  // sweep meets at 0.5 but is touched only at 0.77, by the box's corner; a small square is touched
  // at 0.7. Turned to each of the four directions, the square must win every time.
  struct Case {
    float angle;  // turns "up" into the sweep's direction
    Vec2 dir;
  };
  for (Case c : {Case{0, {0, 1}}, Case{90, {-1, 0}}, Case{180, {0, -1}}, Case{-90, {1, 0}}}) {
    SCOPED_TRACE(c.angle);
    Runtime rt;
    const Vec2 center{0, 50};
    auto place = [&](const char* name, Vec2 local) {
      auto* go = GameObject::Create(name);
      Vec2 at = center + local.Rotated(c.angle);
      go->transform()->SetPosition({at.x, at.y, 0});
      return go;
    };
    auto* circle = place("Circle", {6, 3})->AddComponent<CircleCollider2D>();
    circle->SetRadius(2);
    auto* square = place("Square", {0, 1.45f})->AddComponent<BoxCollider2D>();
    square->SetSize({0.5f, 0.5f});
    place("Behind", {0, -3})->AddComponent<BoxCollider2D>();
    place("Aside", {8, 0})->AddComponent<BoxCollider2D>();
    RaycastHit2D hit = Physics2D::BoxCast(center, {10, 1}, c.angle, c.dir, 20);
    ASSERT_EQ(hit.collider, square);
    EXPECT_NEAR(hit.distance, 0.7f, 2e-3f);
    EXPECT_EQ(Physics2D::BoxCast(center, {10, 1}, c.angle, c.dir, 20, ~(1u << 0)).collider, nullptr)
        << "nothing on the other layers";
    square->gameObject()->SetActive(false);
    EXPECT_EQ(Physics2D::BoxCast(center, {10, 1}, c.angle, c.dir, 20).collider, circle);
  }
}

TEST_F(QueryTest, TriggersAreHitUnlessSwitchedOffAndStartsInsideReadZero) {
  box->SetIsTrigger(true);
  EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}).collider, box);
  Physics2D::SetQueriesHitTriggers(false);
  EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}).collider, circle);
  EXPECT_EQ(Physics2D::OverlapPoint({2.5f, 0}), nullptr);
  Physics2D::SetQueriesHitTriggers(true);

  RaycastHit2D inside = Physics2D::Raycast({2.5f, 0}, {1, 0});
  EXPECT_EQ(inside.collider, box);
  EXPECT_EQ(inside.distance, 0);
  Physics2D::SetQueriesStartInColliders(false);
  EXPECT_EQ(Physics2D::Raycast({2.5f, 0}, {1, 0}).collider, circle);
  EXPECT_EQ(Physics2D::BoxCast({2.5f, 0}, {0.2f, 0.2f}, 0, {1, 0}).collider, circle);

  EXPECT_EQ(Physics2D::OverlapPoint({5.9f, 0}), circle);
  EXPECT_EQ(Physics2D::OverlapCircle({6.4f, 0}, 0.5f), circle);
  EXPECT_EQ(Physics2D::OverlapCircleAll({4, 0}, 5).size(), 3u);
}

}  // namespace
