/*
 * Checks how the fight camera frames fighters, stays inside the arena and eases towards its goal.
 * The fixture builds the services object, the camera rig and a runtime, and tests then add
 * kinematic fighters and usually set allowFollow. One frame is enough to compute the targets (box,
 * fit height, target field of view, centre); the rig and camera reach them only after more
 * simulated time, hence Settle. The arena size and centre, view size and time scale are shared
 * static state, so SetUp writes them afresh before the rig is built.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "content/Fighters.h"
#include "content/GameLayers.h"
#include "content/SlowmoCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Resources.h"
#include "engine/render/Camera.h"
#include "fighters/BodyPart.h"
#include "fighters/EnemyAI.h"
#include "fighters/EnemyManager.h"
#include "fighters/Player.h"
#include "fighters/WallDetector.h"
#include "foundation/EventDispatcher.h"
#include "match/CameraFollow.h"
#include "match/Cameraman2.h"

namespace {

using engine::Time;
using engine::Vec2;
using engine::Vec3;

// 2 × atan(f / 100) in degrees: the angle under which a height f is seen from 50 units.
float FovFor(float f) { return 2 * std::atan(f / 100) * engine::kRad2Deg; }

// The fight camera rig over the 22 x 14 arena, fighters held still where they are put.
class CameraWorld : public ::testing::Test {
 protected:
  // The statics come first because tests change them: the view size becomes 720 x 1280, the arena
  // centre moves and the time scale drops. In-memory prefs keep a stored profile from affecting
  // the result.
  void SetUp() override {
    engine::Resources::SetAssetsRoot(BRAWLIX_SOURCE_DIR "/assets");
    engine::Prefs::UseMemory();
    content::SetupGameLayers();
    Time::SetTimeScale(1);
    Time::SetFixedDeltaTime(0.006f);
    engine::Camera::SetViewSize(1280, 720);
    // What the arena's wall sensors measure.
    brawlix::WallDetector::mapSize = {22, 14};
    brawlix::WallDetector::mapCentre = {};
    auto* services = engine::GameObject::Create("Services");
    services->AddComponent<brawlix::EventDispatcher>();
    enemies = services->AddComponent<brawlix::EnemyManager>();
    rig = content::BuildFightCameraRig();
    follow = rig->GetComponent<brawlix::CameraFollow>();
    cam = follow->mainCam.Get();
  }
  // The slow-motion test ends at scale 0.25, which would otherwise leak into whatever runs next in
  // the process.
  void TearDown() override { Time::SetTimeScale(1); }

  // Moves the root, then makes each part's body kinematic, so gravity and contacts cannot shift
  // the fighter and the expected camera positions can be exact numbers.
  template <typename Fighter>
  Fighter* Still(engine::GameObject* root, Vec2 at) {
    root->transform()->SetPosition({at.x, at.y, 0});
    auto* f = root->GetComponent<Fighter>();
    for (auto& part : f->parts) part->Rbody()->SetBodyType(engine::RigidbodyType2D::Kinematic);
    return f;
  }
  brawlix::Player* MakePlayer(Vec2 at) {
    engine::BuildScope scope;
    auto* p = Still<brawlix::Player>(content::BuildPlayer(nullptr, brawlix::StickmanSkin::Classic), at);
    brawlix::Player::instance = p;
    return p;
  }
  // The hip is put in the manager's list by hand, as no wave spawns the enemy here.
  brawlix::EnemyAI* MakeEnemy(Vec2 at) {
    engine::BuildScope scope;
    auto* e = Still<brawlix::EnemyAI>(content::BuildEnemy(nullptr, brawlix::StickmanSkin::Classic), at);
    enemies->enemies.emplace_back(e->Hip()->transform());
    return e;
  }
  Vec3 RigAt() const { return rig->transform()->position(); }
  void Settle(double seconds = 3) { rt.RunSeconds(seconds); }

  engine::Runtime rt;
  // These pointers do not own their objects: the engine holds them and the fixture never deletes
  // them.
  brawlix::EnemyManager* enemies = nullptr;
  engine::GameObject* rig = nullptr;
  brawlix::CameraFollow* follow = nullptr;
  engine::Camera* cam = nullptr;
};

TEST_F(CameraWorld, StandsStillAtHomeUntilAllowedToFollow) {
  MakePlayer({5, 2});
  rt.RunFrames(30);
  EXPECT_EQ(RigAt(), (Vec3{0, 0, 0}));
  EXPECT_FLOAT_EQ(cam->fieldOfView, follow->maxFov);
  EXPECT_FLOAT_EQ(cam->transform()->position().z, -50) << "50 units in front of the arena";
  EXPECT_EQ(engine::Camera::main(), cam);
}

TEST_F(CameraWorld, ALoneFighterIsFramedInATenUnitBox) {
  brawlix::Player* p = MakePlayer({2, -1});
  follow->allowFollow = true;
  // A single frame fills in the targets while the camera itself is still on its way.
  rt.Frame();
  EXPECT_FLOAT_EQ(follow->boxWidth, 10);
  EXPECT_FLOAT_EQ(follow->boxHeight, 10);
  // At 1280 x 720 the 10-unit width needs a height of only 10 / 1.78 = 5.6, so the height of 10
  // wins, and 2 × atan(0.1) gives the 11.42 degrees below.
  EXPECT_FLOAT_EQ(follow->fitHeight, 10) << "wider than tall: the box height counts";
  EXPECT_NEAR(follow->fitFov, 11.42f, 0.01f);
  EXPECT_NEAR(follow->targetFov, FovFor(10) * follow->fovMargin, 1e-3f);
  // If the cap applied, the framing checks after Settle would measure maxFov instead of the box.
  ASSERT_LT(follow->targetFov, follow->maxFov);

  Settle();
  EXPECT_NEAR(cam->fieldOfView, follow->targetFov, 0.01f);
  EXPECT_NEAR(RigAt().x, 2, 0.01f);
  EXPECT_NEAR(RigAt().y, -1, 0.01f);
  EXPECT_FLOAT_EQ(RigAt().z, 0);
  Vec3 seen = cam->WorldToViewportPoint(p->Hip()->transform()->position());
  EXPECT_NEAR(seen.x, 0.5f, 0.01f);
  EXPECT_NEAR(seen.y, 0.5f, 0.01f);
  // The 10-unit box fills the view's height but for the f4 margin.
  Vec3 top = cam->WorldToViewportPoint({2, 4, 0});
  // The box's top is -1 + 5 = 4. The visible height is about 10 × fovMargin, so that edge lies 5 /
  // (10 × fovMargin) above the middle.
  EXPECT_NEAR(top.y, 0.5f + 0.5f / follow->fovMargin, 0.01f);
}

TEST_F(CameraWorld, AWideSpreadOnATallViewIsFittedByWidth) {
  engine::Camera::SetViewSize(720, 1280);
  MakePlayer({-4, 0});
  MakeEnemy({4, 2});
  follow->allowFollow = true;
  rt.Frame();
  // The fighters' spread plus 5 units on every side: 8 + 10 = 18 wide, 2 + 10 = 12 tall.
  EXPECT_FLOAT_EQ(follow->boxWidth, 18);
  EXPECT_FLOAT_EQ(follow->boxHeight, 12);
  // 18 / 0.5625 = 32, well above the box height of 12.
  EXPECT_NEAR(follow->fitHeight, 18 / (720.0f / 1280.0f), 1e-3f);
  EXPECT_FLOAT_EQ(follow->targetFov, follow->maxFov) << "capped at the widest view";

  // Uncapped, the settled view shows the box's width with the f4 margin.
  follow->maxFov = 60;
  Settle();
  EXPECT_NEAR(cam->fieldOfView, FovFor(follow->fitHeight) * follow->fovMargin, 0.01f);
  EXPECT_NEAR(cam->WorldToViewportPoint({-9, 0, 0}).x, 0.5f - 0.5f / follow->fovMargin, 0.01f);
  EXPECT_NEAR(cam->WorldToViewportPoint({9, 0, 0}).x, 0.5f + 0.5f / follow->fovMargin, 0.01f);
}

// A box taller than wide can still be too wide for a tall view: it is fitted by width.
TEST_F(CameraWorld, ATallBoxTooWideForATallViewIsFittedByWidth) {
  engine::Camera::SetViewSize(720, 1280);
  MakePlayer({-2, 0});
  MakeEnemy({2, 6});
  follow->allowFollow = true;
  rt.Frame();
  EXPECT_FLOAT_EQ(follow->boxWidth, 14);
  EXPECT_FLOAT_EQ(follow->boxHeight, 16);
  // 14 / 0.5625 = 24.9. Comparing only the box's own sides would pick 16 and cut off its width.
  EXPECT_NEAR(follow->fitHeight, 14 / (720.0f / 1280.0f), 1e-3f) << "not the box height 16";
}

// A fighter in a corner: the centre stops where the view's edge meets the arena's (plus the
// margin), around the arena's own middle, which need not be the origin.
struct Corner {
  // An offset from the arena's centre, not a world position: {10, 6} with centre {0, 2.1} puts the
  // fighter at {10, 8.1}.
  Vec2 fighter;
  Vec2 arenaCentre;
};

class CornerClamp : public CameraWorld, public ::testing::WithParamInterface<Corner> {};

TEST_P(CornerClamp, KeepsTheViewInsideTheArena) {
  const Vec2 mid = GetParam().arenaCentre;
  const Vec2 fighter = GetParam().fighter + mid;
  // Set after the rig is built but before the first frame runs.
  brawlix::WallDetector::mapCentre = mid;
  MakePlayer(fighter);
  follow->allowFollow = true;
  Settle();
  Vec2 half = follow->VisibleHalfSize();
  const float mx = follow->mapPosX, my = follow->mapPosY;
  EXPECT_FLOAT_EQ(mx, 11 + follow->mapSizeOffset);
  EXPECT_FLOAT_EQ(my, 7 + follow->mapSizeOffset);
  // The centre may stray at most mx - half.x from the middle; with a view wider than the arena
  // that range would be empty and the wall checks meaningless.
  ASSERT_LT(half.x, mx) << "zoomed in on a lone fighter, the view is smaller than the arena";
  // The cases use only the upper right and lower left corners, so the side in x also tells ceiling
  // from floor.
  if (fighter.x > mid.x) {
    EXPECT_NEAR(follow->targetCentre.x, mid.x + mx - half.x, 1e-3f) << "right wall";
    EXPECT_NEAR(follow->targetCentre.y, mid.y + my - half.y, 1e-3f) << "ceiling";
    // Checks the real camera as well as the computed target: the view's own corner must land on
    // the arena's.
    Vec3 corner = cam->ViewportToWorldPoint(Vec2{1, 1});
    EXPECT_NEAR(corner.x, mid.x + mx, 0.02f);
    EXPECT_NEAR(corner.y, mid.y + my, 0.02f);
  } else {
    EXPECT_NEAR(follow->targetCentre.x, mid.x + half.x - mx, 1e-3f) << "left wall";
    EXPECT_NEAR(follow->targetCentre.y, mid.y + half.y - my, 1e-3f) << "floor";
    Vec3 corner = cam->ViewportToWorldPoint(Vec2{0, 0});
    EXPECT_NEAR(corner.x, mid.x - mx, 0.02f);
    EXPECT_NEAR(corner.y, mid.y - my, 0.02f);
  }
}

// The raised arena repeats both corners, so a clamp around the origin would miss by 2.1 in y.
INSTANTIATE_TEST_SUITE_P(Corners, CornerClamp,
                         ::testing::Values(Corner{{10, 6}, {0, 0}}, Corner{{-10, -6}, {0, 0}},
                                           Corner{{10, 6}, {0, 2.1f}}, Corner{{-10, -6}, {0, 2.1f}}));

TEST_F(CameraWorld, NothingMovesWhileTheGameIsPaused) {
  MakePlayer({4, 1});
  follow->allowFollow = true;
  // Ten frames leave the rig moving but not yet arrived; had it settled, the last check could not
  // see it resume.
  rt.RunFrames(10);
  Vec3 at = RigAt();
  float fov = cam->fieldOfView;
  ASSERT_NE(at, (Vec3{0, 0, 0}));
  Time::SetTimeScale(0);
  rt.RunFrames(30);
  EXPECT_EQ(RigAt(), at);
  EXPECT_EQ(cam->fieldOfView, fov);
  Time::SetTimeScale(1);
  rt.RunFrames(2);
  EXPECT_NE(RigAt(), at) << "and it picks up where it stopped";
}

TEST_F(CameraWorld, SlowMotionKeepsTheCamerasRealTimePace) {
  MakePlayer({2, -1});
  follow->allowFollow = true;
  follow->SetIsOnNextWave(true);
  Vec3 after[2];
  float fov[2];
  const float scales[2] = {1, 0.25f};
  for (int run = 0; run < 2; ++run) {
    // Both runs need the same start, velocities included, or the second would inherit the first
    // one's speed.
    rig->transform()->SetPosition({0, 0, 0});
    cam->fieldOfView = follow->maxFov;
    follow->moveVelocity = {};
    follow->fovVelocity = 0;
    Time::SetTimeScale(scales[run]);
    // The same 40 frames each time: at 0.25 only a quarter of the game time passes, yet the camera
    // must get equally far.
    rt.RunFrames(40);
    EXPECT_FLOAT_EQ(follow->moveSmoothTime, 0.35f);
    EXPECT_FLOAT_EQ(follow->zoomSmoothTime, 0.35f);
    after[run] = RigAt();
    fov[run] = cam->fieldOfView;
  }
  // Two cameras that never moved would also agree, so real movement and zoom are required first.
  ASSERT_GT(after[0].Magnitude(), 0.5f);
  ASSERT_LT(fov[0], follow->maxFov - 1);
  EXPECT_NEAR(after[1].x, after[0].x, 1e-3f);
  EXPECT_NEAR(after[1].y, after[0].y, 1e-3f);
  EXPECT_NEAR(fov[1], fov[0], 1e-3f);
}

TEST_F(CameraWorld, AfterResetCameraItOnlyGlidesHome) {
  MakePlayer({6, 3});
  follow->allowFollow = true;
  Settle(1);
  // The rig must be away from home first, or ending there would prove nothing.
  ASSERT_GT(RigAt().x, 1);
  follow->ResetCamera();
  follow->allowFollow = false;
  rt.RunFrames(5);
  // Following is allowed again with the fighter still at (6, 3), yet the rig must end at the
  // origin with the widest view.
  follow->allowFollow = true;
  Settle(2);
  EXPECT_NEAR(RigAt().x, 0, 1e-3f);
  EXPECT_NEAR(RigAt().y, 0, 1e-3f);
  EXPECT_NEAR(cam->fieldOfView, follow->maxFov, 1e-3f);
}

TEST_F(CameraWorld, Cameraman2FollowsThePlayersHipOnTheArenaPlane) {
  MakePlayer({6, 2});
  auto* go = engine::GameObject::Create("Cameraman2");
  go->transform()->SetPosition({0, 0, -3});
  auto* man = go->AddComponent<brawlix::Cameraman2>();
  rt.RunFrames(1);
  // Half of the arena's 22 with no mapSizeOffset added, unlike CameraFollow's limit.
  EXPECT_FLOAT_EQ(man->mapPosX, 11);
  // It starts at z = -3, and one frame must already bring it onto the plane.
  EXPECT_FLOAT_EQ(go->transform()->position().z, 0);
  Settle(2);
  EXPECT_NEAR(go->transform()->position().x, 6, 0.01f);
  EXPECT_NEAR(go->transform()->position().y, 2, 0.01f);
}

}  // namespace
