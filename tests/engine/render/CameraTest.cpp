/*
 * Checks the camera's mapping between world, viewport and screen space in both directions, then
 * how the main camera is chosen. Expected values come from plain trigonometry on a camera 50 units
 * in front of the z = 0 plane and a 1280x720 view. The tests share the fixture's camera, while the
 * view size is static, so a test that changes it has to set it back.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "RenderFixture.h"

namespace engine::test {
namespace {

class CameraTest : public RenderFixture {};

void ExpectNear(Vec3 got, Vec3 want, float tol, const char* what) {
  EXPECT_NEAR(got.x, want.x, tol) << what;
  EXPECT_NEAR(got.y, want.y, tol) << what;
  EXPECT_NEAR(got.z, want.z, tol) << what;
}

TEST_F(CameraTest, ProjectionCases) {
  const float t30 = std::tan(30 * kDeg2Rad);  // half of a 60 degree field of view
  // At distance 50 the visible half height is 50 * tan(30°), about 28.87, and the 16:9 aspect
  // widens that to a half width of about 51.32.
  const float halfH = 50 * t30, halfW = halfH * 16.0f / 9.0f;
  struct Case {
    const char* name;
    Vec3 cameraAt;
    bool ortho;
    float fovOrSize;
    Vec3 world;
    Vec3 viewport;
  };
  // The third viewport value is the distance along the view, so a point at z 30 seen from z -50
  // gives 80. At distance 100 the half height doubles to 57.7, which puts y 28.87 halfway up the
  // upper half, at 0.75. The orthographic size is a half height: size 5 puts y 5 on the top edge
  // at any depth.
  const Case cases[] = {
      {"centre of the plane", {0, 0, -50}, false, 60, {0, 0, 0}, {0.5f, 0.5f, 50}},
      {"top edge", {0, 0, -50}, false, 60, {0, halfH, 0}, {0.5f, 1, 50}},
      {"right edge uses the aspect", {0, 0, -50}, false, 60, {halfW, 0, 0}, {1, 0.5f, 50}},
      {"lower left quarter", {0, 0, -50}, false, 60, {-halfW / 2, -halfH / 2, 0}, {0.25f, 0.25f, 50}},
      {"twice as far looks half as far off centre", {0, 0, -50}, false, 60, {0, halfH, 50}, {0.5f, 0.75f, 100}},
      {"narrow field of view zooms in", {0, 0, -50}, false, 30, {0, 50 * std::tan(15 * kDeg2Rad), 0}, {0.5f, 1, 50}},
      {"wide field of view", {0, 0, -50}, false, 90, {0, 25, 0}, {0.5f, 0.75f, 50}},
      {"moved camera", {10, 5, -50}, false, 60, {10, 5, 0}, {0.5f, 0.5f, 50}},
      {"orthographic ignores depth", {0, 0, -50}, true, 5, {0, 5, 30}, {0.5f, 1, 80}},
      {"orthographic width", {0, 0, -50}, true, 5, {-5 * 16.0f / 9.0f, 0, 0}, {0, 0.5f, 50}},
  };
  for (const Case& c : cases) {
    // A case writes the one size field its mode uses, and the other keeps its earlier value.
    camera->transform()->SetPosition(c.cameraAt);
    camera->orthographic = c.ortho;
    (c.ortho ? camera->orthographicSize : camera->fieldOfView) = c.fovOrSize;
    ExpectNear(camera->WorldToViewportPoint(c.world), c.viewport, 1e-3f, c.name);
    Vec3 screen = camera->WorldToScreenPoint(c.world);
    ExpectNear(screen, {c.viewport.x * 1280, c.viewport.y * 720, c.viewport.z}, 0.05f, c.name);
    // The way back is tested twice: once with the depth carried in screen.z, once by naming the
    // world z plane to land on.
    ExpectNear(camera->ScreenToWorldPoint(screen), c.world, 1e-2f, c.name);
    ExpectNear(camera->ScreenToWorldPoint(screen.xy(), c.world.z), c.world, 1e-2f, c.name);
    ExpectNear(camera->ViewportToWorldPoint(c.viewport), c.world, 1e-2f, c.name);
  }
}

TEST_F(CameraTest, ScreenPointsStartBottomLeftWithYUp) {
  Vec3 bl = camera->ScreenToWorldPoint(Vec2{0, 0});
  Vec3 tr = camera->ScreenToWorldPoint(Vec2{1280, 720});
  EXPECT_LT(bl.x, 0);
  EXPECT_LT(bl.y, 0) << "screen y 0 is the bottom of the view";
  EXPECT_GT(tr.y, 0);
  EXPECT_FLOAT_EQ(bl.z, 0) << "onto the arena plane";
  EXPECT_NEAR(bl.x, -tr.x, 1e-3f);
}

TEST_F(CameraTest, AspectFollowsTheViewSize) {
  Vec3 p{10, 0, 0};
  float wide = camera->WorldToViewportPoint(p).x;
  Camera::SetViewSize(720, 720);
  EXPECT_FLOAT_EQ(camera->aspect(), 1);
  float square = camera->WorldToViewportPoint(p).x;
  // The field of view is vertical, so narrowing the aspect from 16/9 to 1 pushes a point 16/9
  // times further from the centre in x.
  EXPECT_NEAR(square - 0.5f, (wide - 0.5f) * 16 / 9, 1e-4f);
  Camera::SetViewSize(1280, 720);
}

TEST_F(CameraTest, PixelsPerUnitAndLocalMapAgreeWithProjection) {
  camera->fieldOfView = 30;
  GameObject* go = GameObject::Create("thing");
  go->transform()->SetPosition({3, -2, 0});
  go->transform()->SetLocalEulerAngles({0, 180, 30});  // mirrored and turned
  go->transform()->SetLocalScale({2, 1.5f, 1});
  Affine2 a;
  ASSERT_TRUE(camera->LocalToScreen(go->transform()->LocalToWorld(), a));
  // The origin and the two unit points fix an affine map completely, and the fourth point confirms
  // that it combines them correctly. These turns keep the object's plane parallel to the screen,
  // which is why a flat map can match the perspective projection.
  for (Vec2 local : {Vec2{0, 0}, Vec2{1, 0}, Vec2{0, 1}, Vec2{-2.5f, 3}}) {
    Vec3 want = camera->WorldToScreenPoint(go->transform()->TransformPoint({local, 0}));
    Vec2 got = a.Apply(local);
    EXPECT_NEAR(got.x, want.x, 0.01f);
    EXPECT_NEAR(got.y, want.y, 0.01f);
  }
  EXPECT_LT(a.Determinant(), 0) << "the mirror survives into screen space";
  float ppu = camera->PixelsPerUnitAt({0, 0, 0});
  // With a 30 degree field of view the plane shows 2 * 50 * tan(15°), about 26.8 units, over 720
  // pixels: roughly 26.87 pixels per unit.
  EXPECT_NEAR(ppu, 720 / (2 * 50 * std::tan(15 * kDeg2Rad)), 1e-2f);
  Vec3 a0 = camera->WorldToScreenPoint({0, 0, 0}), a1 = camera->WorldToScreenPoint({1, 0, 0});
  EXPECT_NEAR(a1.x - a0.x, ppu, 1e-2f);

  Affine2 behind;
  GameObject* back = GameObject::Create("behind");
  // At z -60 the object lies behind the camera at z -50, where no screen map exists, so the call
  // must report false.
  back->transform()->SetPosition({0, 0, -60});
  EXPECT_FALSE(camera->LocalToScreen(back->transform()->LocalToWorld(), behind));
}

TEST_F(CameraTest, MainCameraIsTaggedThenDeepest) {
  EXPECT_EQ(Camera::main(), camera);
  auto* deep = GameObject::Create("deep")->AddComponent<Camera>();
  deep->depth = 10;
  EXPECT_EQ(Camera::main(), camera) << "the tag wins over depth";
  camera->SetEnabled(false);
  EXPECT_EQ(Camera::main(), deep);
  auto* deeper = GameObject::Create("deeper")->AddComponent<Camera>();
  deeper->depth = 20;
  EXPECT_EQ(Camera::main(), deeper);
  deeper->gameObject()->SetActive(false);
  EXPECT_EQ(Camera::main(), deep);
  Destroy(deep->gameObject());
  rt.Frame();
  // The first camera is disabled, deeper sits on an inactive object and deep has been destroyed,
  // so no candidate is left.
  EXPECT_EQ(Camera::main(), nullptr);
}

}  // namespace
}  // namespace engine::test
