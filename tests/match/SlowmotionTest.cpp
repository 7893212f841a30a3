/*
 * Checks the slow motion that starts when an enemy body comes near the player. Detector zones
 * count the bodies inside them, and the controller keeps one bit per zone slot: a nonzero bitmap
 * slows the time scale and the physics step together, and an empty one switches on a recovery that
 * climbs back to full speed frame by frame. Some tests move bodies through the zones and run
 * frames, others call the controller directly to reach one state. Time scale and step are global,
 * so the fixture sets them before and after each test. The last fixture checks how the tuning file
 * is loaded.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "content/Fighters.h"
#include "content/GameLayers.h"
#include "content/JsonFields.h"
#include "content/SlowmoCamera.h"
#include "content/Tuning.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Resources.h"
#include "fighters/BodyPart.h"
#include "fighters/EnemyAI.h"
#include "fighters/Player.h"
#include "fighters/Weapon.h"
#include "foundation/EventDispatcher.h"
#include "match/SlowmotionController.h"
#include "match/SlowmotionCue.h"
#include "match/SlowmotionDetector.h"

namespace {

using brawlix::SlowmotionController;
using engine::Time;
using engine::Vec2;

constexpr int kHead = static_cast<int>(brawlix::BodyPartName::Head);
// Slot n owns bit 1u << n in the controller's bitmap. The limbs take the first slots and the
// weapon slots come after them.
constexpr uint32_t kHeadBit = 1u << kHead;
constexpr uint32_t kLeftWeaponBit = 1u << SlowmotionController::WEAPON_SLOT;
// High enough above the player to be outside every zone.
const Vec2 kFarAway{0, 40};

// The player's fighter with its detector zones, held still, and the slow-motion services.
class SlowmotionWorld : public ::testing::Test {
 protected:
  void SetUp() override {
    // The assets root, the layers and the time settings come first, since the objects built below
    // are made from them.
    engine::Resources::SetAssetsRoot(BRAWLIX_SOURCE_DIR "/assets");
    engine::Prefs::UseMemory();
    content::SetupGameLayers();
    Time::SetTimeScale(1);
    Time::SetFixedDeltaTime(0.006f);
    engine::GameObject::Create("bus")->AddComponent<brawlix::EventDispatcher>();
    content::BuildSlowmotion(nullptr);
    // The controller is fetched after BuildSlowmotion has made it, and the player's detectors are
    // added only once it exists.
    slow = SlowmotionController::Instance();
    {
      engine::BuildScope scope;
      player = content::BuildPlayer(nullptr, brawlix::StickmanSkin::Classic)->GetComponent<brawlix::Player>();
      content::AddSlowmotionDetectors(player);
    }
    brawlix::Player::instance = player;
    // Kinematic bodies are not moved by gravity or contacts, so positions measured from the head
    // stay valid while frames run.
    for (auto& part : player->parts) part->Rbody()->SetBodyType(engine::RigidbodyType2D::Kinematic);
  }
  void TearDown() override {
    // Tests end slowed, paused or in mid-recovery; without this the next one would inherit that
    // speed.
    Time::SetTimeScale(1);
    Time::SetFixedDeltaTime(0.006f);
  }

  // A loose enemy body that floats where it is put.
  brawlix::BodyPart* MakeProbe(Vec2 at, const char* name = "Probe") {
    auto* go = engine::GameObject::Create(name);
    // The zones react to the enemy layer, so a probe on another layer would go unnoticed.
    go->SetLayer(content::layer::kEnemy);
    go->transform()->SetPosition({at.x, at.y, 0});
    auto* rb = go->AddComponent<engine::Rigidbody2D>();
    rb->SetGravityScale(0);
    go->AddComponent<engine::CircleCollider2D>()->SetRadius(0.1f);
    auto* part = go->AddComponent<brawlix::BodyPart>();
    // No template wires this part, so its body is assigned by hand; MoveTo moves the probe through
    // it.
    part->rbody = rb;
    return part;
  }
  static void MoveTo(brawlix::BodyPart* probe, Vec2 at) { probe->Rbody()->SetPosition(at); }
  // Above the head: inside the head's zone and no other.
  Vec2 AboveHead() const { return player->Head()->position() + Vec2{0, 0.5f}; }
  // Null when the slot has no detector, as with the weapon slot of an unarmed player.
  brawlix::SlowmotionDetector* Zone(int slot) const { return slow->detectors[static_cast<size_t>(slot)].Get(); }
  float SlowScale() const { return slow->config->slowMaxScale; }

  // Being a member, the runtime exists before SetUp creates the first object; the two pointers
  // below own nothing.
  engine::Runtime rt;
  SlowmotionController* slow = nullptr;
  brawlix::Player* player = nullptr;
};

TEST_F(SlowmotionWorld, TheLimbZonesTakeTheirSlotsAndSeeOnlyEnemies) {
  for (int i = 0; i < brawlix::kBodyPartCount; ++i) {
    ASSERT_NE(Zone(i), nullptr) << "slot " << i;
    EXPECT_EQ(Zone(i)->gameObject()->Parent(), player->parts[static_cast<size_t>(i)]->gameObject());
  }
  // Slot 10 belongs to the left hand's weapon, and the player starts without one.
  EXPECT_EQ(Zone(10), nullptr);
  rt.RunFrames(3);
  EXPECT_EQ(slow->Bitmap(), 0u) << "the player's own limbs and landing zone are not danger";
  EXPECT_FALSE(slow->enabled()) << "the recovery starts switched off";
}

TEST_F(SlowmotionWorld, TwoLimbsInOneZoneKeepTheBitUntilTheSecondLeaves) {
  // The probes sit 0.3 apart with a radius of 0.1 each, so they share the zone without pushing
  // each other out of it.
  brawlix::BodyPart* a = MakeProbe(AboveHead() + Vec2{-0.15f, 0}, "A");
  brawlix::BodyPart* b = MakeProbe(AboveHead() + Vec2{0.15f, 0}, "B");
  rt.RunFrames(2);
  ASSERT_EQ(slow->Bitmap(), kHeadBit);
  EXPECT_EQ(Zone(kHead)->ApproachingNumber(), 2);
  EXPECT_TRUE(slow->IsSlowing());
  EXPECT_FLOAT_EQ(Time::timeScale(), SlowScale());
  // The physics step shrinks with the time scale: at the shipped scale of 0.4 it is 0.006 * 0.4 =
  // 0.0024.
  EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.006f * SlowScale());
  EXPECT_EQ(slow->ApproachingSetOf(a), kHeadBit);

  MoveTo(a, kFarAway);
  rt.RunFrames(2);
  // The bit stands for the zone and not for a body, so it stays while the count is above zero,
  // although A's own set is already empty.
  EXPECT_EQ(slow->Bitmap(), kHeadBit) << "B is still inside";
  EXPECT_EQ(Zone(kHead)->ApproachingNumber(), 1);
  EXPECT_EQ(slow->ApproachingSetOf(a), 0u);
  EXPECT_TRUE(slow->IsSlowing());

  MoveTo(b, kFarAway);
  rt.RunFrames(1);
  EXPECT_EQ(slow->Bitmap(), 0u);
  EXPECT_EQ(slow->ApproachingSetOf(b), 0u);
  EXPECT_FALSE(slow->IsSlowing());
  EXPECT_GT(Time::timeScale(), SlowScale()) << "the recovery has begun";
}

TEST_F(SlowmotionWorld, LeavingOneZoneEmptiesTheLimbsWholeSet) {
  // Beside the head, where the head's zone overlaps the arm and body zones.
  brawlix::BodyPart* a = MakeProbe(player->Head()->position() + Vec2{-0.55f, -0.3f});
  rt.RunFrames(2);
  uint32_t several = slow->ApproachingSetOf(a);
  ASSERT_TRUE(several & kHeadBit);
  // With a single zone the leave below would empty the set anyway and prove nothing.
  ASSERT_GE(__builtin_popcount(several), 2) << several;
  // Out of every zone but the head's: those bits go, and so does the limb's whole set.
  MoveTo(a, AboveHead());
  rt.RunFrames(2);
  EXPECT_EQ(slow->Bitmap(), kHeadBit);
  EXPECT_EQ(slow->ApproachingSetOf(a), 0u) << "still inside the head's zone, but no longer listed";
  EXPECT_EQ(Zone(kHead)->ApproachingNumber(), 1);
}

TEST_F(SlowmotionWorld, AnEnemyDyingInsideTheZonesEndsTheSlowMotion) {
  brawlix::EnemyAI* enemy = nullptr;
  {
    engine::BuildScope scope;
    auto* go = content::BuildEnemy(nullptr, brawlix::StickmanSkin::Classic);
    // Close enough for the zones, not for the limbs themselves.
    go->transform()->SetPosition({0.9f, 0, 0});
    enemy = go->GetComponent<brawlix::EnemyAI>();
  }
  // Without gravity the enemy stays beside the player instead of falling out of the zones.
  for (auto& part : enemy->parts) part->Rbody()->SetGravityScale(0);
  rt.RunFrames(2);
  ASSERT_NE(slow->Bitmap(), 0u);
  ASSERT_TRUE(slow->IsSlowing());

  enemy->Die();
  // The controller is told of the death directly. It walks the enemy's parts, takes them off the
  // zones' counts and clears the bits that become empty.
  slow->OnEnemyDie(enemy->parts);
  EXPECT_EQ(slow->Bitmap(), 0u);
  EXPECT_FALSE(slow->IsSlowing());
  EXPECT_TRUE(slow->enabled()) << "recovering";
  for (auto& part : enemy->parts) EXPECT_EQ(slow->ApproachingSetOf(part), 0u);

  // The pieces leave the zones afterwards (loose layer): nothing is counted twice.
  rt.RunFrames(3);
  EXPECT_EQ(slow->Bitmap(), 0u);
  // The walk has already taken these bodies off, so a later exit event must not push a count below
  // zero.
  for (int i = 0; i < brawlix::kBodyPartCount; ++i) EXPECT_EQ(Zone(i)->ApproachingNumber(), 0) << "slot " << i;
}

// The player's weapon was knocked out while an enemy limb was in its zone: the slot is empty when
// that enemy dies. The walk still reaches the enemy's other limbs and drops the stale bit.
TEST_F(SlowmotionWorld, AnEnemyDyingWithAStaleWeaponSlotStillEndsTheSlowMotion) {
  brawlix::BodyPart* nearWeapon = MakeProbe(kFarAway, "Near weapon");
  brawlix::BodyPart* nearHead = MakeProbe(AboveHead(), "Near head");
  rt.RunFrames(2);
  // The approach is reported by hand for a body that is far away, which sets the weapon bit while
  // its slot holds no detector.
  slow->OnEnemyApproach(nearWeapon, SlowmotionController::WEAPON_SLOT);
  ASSERT_EQ(slow->Bitmap(), kHeadBit | kLeftWeaponBit);
  ASSERT_EQ(Zone(SlowmotionController::WEAPON_SLOT), nullptr);

  engine::LogCapture log;
  // The part with the stale bit comes first, so the walk has to get past the empty slot to reach
  // the one at the head.
  slow->OnEnemyDie({engine::Ref<brawlix::BodyPart>(nearWeapon), engine::Ref<brawlix::BodyPart>(nearHead)});
  EXPECT_TRUE(log.Contains("Enemy Detector Dies"));
  EXPECT_EQ(slow->Bitmap(), 0u);
  EXPECT_FALSE(slow->IsSlowing());
  EXPECT_EQ(Zone(kHead)->ApproachingNumber(), 0);
  EXPECT_EQ(slow->ApproachingSetOf(nearHead), 0u);
  // The player stands still, so the recovery is over well within these 30 frames.
  rt.RunFrames(30);
  EXPECT_FLOAT_EQ(Time::timeScale(), 1) << "recovered";
}

// A leave only clears the bit when the zone is now empty; -1 means the count was already taken.
TEST_F(SlowmotionWorld, ALeaveClearsTheBitOnlyWhenTheCountReachesExactlyZero) {
  brawlix::BodyPart* probe = MakeProbe(kFarAway);
  for (int n : {-1, 1, 0}) {
    // The bit is set again in each round, so every count is judged from the same start.
    slow->SetBitmap(kHeadBit);
    slow->OnEnemyLeave(probe, kHead, n);
    EXPECT_EQ(slow->Bitmap(), n == 0 ? 0u : kHeadBit) << "count " << n;
  }
}

TEST_F(SlowmotionWorld, AnEnemyTriggerCountsLikeASolidBody) {
  brawlix::BodyPart* probe = MakeProbe(AboveHead());
  // The collider becomes a trigger before the first frame runs, so the zone never meets it as a
  // solid one.
  probe->GetComponent<engine::CircleCollider2D>()->SetIsTrigger(true);
  rt.RunFrames(2);
  EXPECT_EQ(Zone(kHead)->ApproachingNumber(), 1);
  EXPECT_EQ(slow->Bitmap(), kHeadBit);
  EXPECT_TRUE(slow->IsSlowing());
  MoveTo(probe, kFarAway);
  rt.RunFrames(2);
  EXPECT_EQ(Zone(kHead)->ApproachingNumber(), 0);
  EXPECT_EQ(slow->Bitmap(), 0u);
}

// The cue shows the slow motion only: it grows while slowed, fades as the speed comes back, and
// stays off for the pause and the calm between waves.
TEST_F(SlowmotionWorld, TheCueFollowsTheSlowMotionOnly) {
  auto* cue = engine::GameObject::Create("cue")->AddComponent<brawlix::SlowmotionCue>();
  slow->StopTime();
  rt.RunFrames(10);
  EXPECT_EQ(cue->Strength(), 0) << "paused";
  // A scale of 0.25 is slower than the slow motion's 0.4, yet the cue stays off: it cannot be
  // derived from the time scale alone.
  slow->TimeFreeze(0.25f);
  rt.RunFrames(10);
  EXPECT_EQ(cue->Strength(), 0) << "between waves";
  slow->UnstopTime();

  brawlix::BodyPart* probe = MakeProbe(AboveHead());
  rt.RunFrames(20);
  ASSERT_TRUE(slow->IsSlowing());
  EXPECT_GT(cue->Strength(), 0.9f);
  MoveTo(probe, kFarAway);
  // Two frames are enough for the fade to start; the 60 below let both the speed and the cue
  // finish.
  rt.RunFrames(2);
  float fading = cue->Strength();
  EXPECT_LT(fading, 1);
  rt.RunFrames(60);
  EXPECT_FLOAT_EQ(Time::timeScale(), 1);
  EXPECT_EQ(cue->Strength(), 0);
}

TEST_F(SlowmotionWorld, AHitWhileThePlayerIsDeadDoesNotSlowTheGame) {
  // The zone still counts the body and sets its bit; only the step from bit to slower time is held
  // back.
  player->isDead = true;
  MakeProbe(AboveHead());
  rt.RunFrames(2);
  EXPECT_EQ(slow->Bitmap(), kHeadBit);
  EXPECT_FALSE(slow->IsSlowing());
  EXPECT_FLOAT_EQ(Time::timeScale(), 1);
  EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.006f);
}

// A weapon in the left hand whose blade sticks out sideways, clear of the limb zones.
brawlix::Weapon* MakeWeapon(brawlix::Player* player, float reach) {
  engine::BuildScope scope;
  auto* go = engine::GameObject::Create("Blade", player->GetHand(brawlix::Hand::Left)->transform());
  go->SetLayer(content::layer::kWeaponLeft);
  auto* weapon = go->AddComponent<brawlix::Weapon>();
  if (reach > 0) {
    auto* box = go->AddComponent<engine::BoxCollider2D>();
    box->SetSize({reach, 0.1f});
    // The box starts 0.9 to the side and runs outwards: a reach of 1.2 puts its centre at -1.5 and
    // its tip at -2.1. With a reach of 0 the weapon gets a detector but no collider.
    box->SetOffset({-0.9f - reach * 0.5f, 0});
  }
  content::AddWeaponDetector(weapon, 10);
  return weapon;
}

// The two ways a hand's slot can change while its bit is still set: another weapon takes the slot,
// or the old one is removed.
enum class SlotChange { NewWeapon, WeaponLeaves };

class StaleWeaponBit : public SlowmotionWorld, public ::testing::WithParamInterface<SlotChange> {};

TEST_P(StaleWeaponBit, IsClearedWhenTheHandsSlotChanges) {
  brawlix::Weapon* weapon = MakeWeapon(player, 1.2f);
  ASSERT_TRUE(weapon->slowmotionDetector);
  EXPECT_FALSE(weapon->slowmotionDetector->gameObject()->activeSelf()) << "off until a player's hand takes it";
  // Nothing here plays the part of a hand taking the weapon, so the test switches the zone on
  // itself before registering it.
  weapon->slowmotionDetector->gameObject()->SetActive(true);
  slow->SetWeaponDetector(brawlix::Hand::Left, weapon);
  // Registering enters the weapon in the approaching sets with its own slot's bit; removing it
  // empties that entry again.
  EXPECT_EQ(slow->ApproachingSetOf(weapon), kLeftWeaponBit);

  // Just past the blade's tip: the weapon's zone only.
  MakeProbe(weapon->transform()->TransformPoint({-2.25f, 0, 0}).xy());
  rt.RunFrames(2);
  ASSERT_EQ(slow->Bitmap(), kLeftWeaponBit);
  ASSERT_TRUE(slow->IsSlowing());
  // Knocked out: the zone goes inactive without hearing the exit, so its bit is left behind.
  weapon->slowmotionDetector->gameObject()->SetActive(false);
  rt.RunFrames(2);
  // The leftover bit is the precondition: no zone is left to clear it, so slow motion would go on
  // until the slot changes.
  ASSERT_EQ(slow->Bitmap(), kLeftWeaponBit);

  engine::LogCapture log;
  if (GetParam() == SlotChange::NewWeapon) {
    // No reach is needed, since only the new detector matters: it must take over slot 10 with a
    // count of 0 and not inherit the old one.
    brawlix::Weapon* fresh = MakeWeapon(player, 0);
    fresh->slowmotionDetector->gameObject()->SetActive(true);
    slow->SetWeaponDetector(brawlix::Hand::Left, fresh);
    EXPECT_EQ(Zone(10), fresh->slowmotionDetector.Get());
    EXPECT_EQ(Zone(10)->partIndex, 10);
    EXPECT_EQ(Zone(10)->ApproachingNumber(), 0);
    EXPECT_FALSE(log.Contains("Kekw"));
  } else {
    slow->RemoveWeaponDetector(brawlix::Hand::Left, weapon);
    EXPECT_EQ(Zone(10), nullptr);
    EXPECT_EQ(slow->ApproachingSetOf(weapon), 0u);
    EXPECT_TRUE(log.Contains("Kekw"));
  }
  EXPECT_EQ(slow->Bitmap(), 0u);
  EXPECT_FALSE(slow->IsSlowing()) << "the slow motion ends with the stale bit";
}

INSTANTIATE_TEST_SUITE_P(Slots, StaleWeaponBit, ::testing::Values(SlotChange::NewWeapon, SlotChange::WeaponLeaves));

// The cases run in order, each on the state left by the one before. The step is 0.006 times the
// scale, so 0.25 gives 0.0015 and 0.4 gives 0.0024. Resuming returns to full speed even though the
// pause began at 0.25.
TEST_F(SlowmotionWorld, ThePhysicsStepAlwaysFollowsTheTimeScale) {
  struct Case {
    const char* name;
    std::function<void()> op;
    float scale, step;
  };
  const Case cases[] = {
      {"the calm between waves", [&] { slow->TimeFreeze(0.25f); }, 0.25f, 0.0015f},
      {"paused", [&] { slow->StopTime(); }, 0, 0},
      {"resumed", [&] { slow->UnstopTime(); }, 1, 0.006f},
      {"slow motion", [&] { slow->SetBitmap(kHeadBit); }, 0.4f, 0.0024f},
      {"detectors off", [&] { slow->DisableAllDetector(); }, 1, 0.006f},
  };
  for (const Case& c : cases) {
    c.op();
    EXPECT_FLOAT_EQ(Time::timeScale(), c.scale) << c.name;
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), c.step) << c.name;
  }
  // The last case has switched the zones off along with the slow motion.
  for (int i = 0; i < brawlix::kBodyPartCount; ++i) EXPECT_FALSE(Zone(i)->gameObject()->activeSelf());

  slow->TimeFreeze(0.25f);
  slow->StopTime();
  // The pause records the scale it interrupted, not its own 0.
  EXPECT_FLOAT_EQ(slow->recordedTimeScale, 0.25f);
  long long steps = Time::fixedStepCount();
  rt.RunFrames(10);
  EXPECT_EQ(Time::fixedStepCount(), steps) << "no physics while paused";
}

TEST_F(SlowmotionWorld, TheRecoveryClimbsEachFrameSlowerForAFasterPlayerAndSwitchesOff) {
  const auto& cfg = *slow->config;
  int framesAt[3] = {};
  const float speeds[3] = {0, 2, 16};
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE(speeds[k]);
    // The velocity must be set first: the controller takes the player's speed when the bit is set,
    // and the recovery then uses that value.
    player->Head()->SetVelocity({speeds[k], 0});
    slow->SetBitmap(kHeadBit);
    EXPECT_FLOAT_EQ(slow->playerSpeed, speeds[k]);
    slow->SetBitmap(0);
    ASSERT_TRUE(slow->enabled());
    float s = Time::timeScale();
    int frames = 0;
    // The limit turns a recovery that never switches off into a failure instead of an endless
    // loop.
    while (slow->enabled() && frames < 1000) {
      // From 0.4 at speed 2, with the shipped tuning, the gain is 0.0024 / 1.414 * 40, about
      // 0.068; at speed 16 it is 0.0024 / 4 * 40 = 0.024. At speed 0 the division gives infinity,
      // and the minimum cuts that to 1, so a single frame is enough.
      float expected =
          std::min(1.0f, s + std::pow(s * 0.006f, cfg.deltaMultipleScale) / std::sqrt(speeds[k]) * cfg.recoveryGain);
      rt.Frame();
      ++frames;
      // Once full speed is reached there is no climb left to compare; that pass only ends the
      // recovery.
      if (s < 1) {
        EXPECT_NEAR(Time::timeScale(), expected, 1e-5f) << "frame " << frames;
      }
      EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.006f * Time::timeScale()) << "frame " << frames;
      s = Time::timeScale();
    }
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
    framesAt[k] = frames - 1;  // the last pass only switches the recovery off
  }
  EXPECT_EQ(framesAt[0], 1) << "a still player gets full speed back on the next frame";
  EXPECT_LT(framesAt[1], framesAt[2]);
  // Dramatic, not dragging: a player at full speed is back to normal within half a second.
  EXPECT_LT(framesAt[2], 30);
}

// The new hit sets the slow scale at once, but the recovery that is still on runs one last pass.
// At speed 4 the formula adds 0.0024 / 2 * 40 = 0.048, so time is then held near 0.448 and not at
// 0.4.
TEST_F(SlowmotionWorld, ANewHitDuringTheRecoveryReturnsToSlowAfterOneMorePass) {
  player->Head()->SetVelocity({4, 0});
  slow->SetBitmap(kHeadBit);
  slow->SetBitmap(0);
  rt.RunFrames(2);
  ASSERT_GT(Time::timeScale(), SlowScale());
  slow->SetBitmap(kHeadBit);
  EXPECT_FLOAT_EQ(Time::timeScale(), SlowScale());
  rt.Frame();
  EXPECT_GT(Time::timeScale(), SlowScale()) << "one more pass";
  EXPECT_FALSE(slow->enabled());
  float held = Time::timeScale();
  rt.RunFrames(5);
  EXPECT_FLOAT_EQ(Time::timeScale(), held);
  EXPECT_TRUE(slow->IsSlowing());
}

TEST_F(SlowmotionWorld, ThePauseHoldsWhileARecoveryIsOn) {
  // Speed 0 is the hard case: at scale 0 the recovery formula would divide 0 by 0. At speed 5 it
  // would merely add 0.
  for (float speed : {0.0f, 5.0f}) {
    player->Head()->SetVelocity({speed, 0});
    slow->SetBitmap(kHeadBit);
    slow->SetBitmap(0);
    slow->StopTime();
    rt.RunFrames(5);
    EXPECT_EQ(Time::timeScale(), 0) << speed;
    EXPECT_EQ(Time::fixedDeltaTime(), 0) << speed;
    slow->UnstopTime();
    rt.RunFrames(2);
    EXPECT_FALSE(slow->enabled());
  }
}

TEST_F(SlowmotionWorld, TheWatchdogRepairsASlowMotionLeftOnEvenWhilePaused) {
  slow->StopTime();
  // The flag is set while the bitmap is empty, a state no zone would ever end.
  slow->SetIsSlowing(true);
  rt.RunSeconds(0.5);
  EXPECT_TRUE(slow->IsSlowing()) << "repairs come every second";
  // The two runs add up to 1.1 seconds and so cross the one-second repair. The game clock is
  // stopped, so the interval cannot depend on it.
  rt.RunSeconds(0.6);
  EXPECT_FALSE(slow->IsSlowing());
  EXPECT_TRUE(slow->enabled());
}

// A copy of the shipped tuning whose slow-motion file can be replaced.
class SlowmotionTuning : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test runs in parallel out of each other's folder, and clearing it first
    // removes what a broken-off run left behind.
    root = std::filesystem::temp_directory_path() / ("brawlix-slowmo-" + std::to_string(::getpid()));
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "Resources");
    std::filesystem::copy(std::filesystem::path(BRAWLIX_SOURCE_DIR) / "assets/Resources/Tuning",
                          root / "Resources/Tuning");
    engine::Resources::SetAssetsRoot(root.string());
    // Tuning is kept once loaded, so it has to be dropped after the root changes for the copy to
    // be read.
    content::ResetTuning();
  }
  void TearDown() override {
    // Drops the values read from the copy and points back to the real assets before the folder is
    // deleted.
    content::ResetTuning();
    engine::Resources::SetAssetsRoot(BRAWLIX_SOURCE_DIR "/assets");
    std::filesystem::remove_all(root);
  }
  std::string LoadError(const std::string& text) {
    // The stream is a temporary that closes at the end of this statement, so the text is on disk
    // before it is loaded. Each call replaces the whole file.
    std::ofstream(root / "Resources/Tuning/SlowmotionConfig.json") << text;
    content::ResetTuning();
    try {
      content::GetTuning();
    } catch (const content::DataError& e) {
      return e.what();
    }
    // An empty result means the text loaded without a DataError, and the search for the expected
    // message then fails.
    return "";
  }
  std::filesystem::path root;
};

TEST_F(SlowmotionTuning, ShippedValuesLoadAndBadFieldsAreNamed) {
  // This refers into the loaded tuning, so it is read only before the first LoadError, which
  // resets that tuning.
  const auto& s = *content::GetTuning().slowmotion;
  EXPECT_FLOAT_EQ(s.slowMaxScale, 0.4f);
  EXPECT_FLOAT_EQ(s.deltaMultipleScale, 1);
  EXPECT_FLOAT_EQ(s.recoveryGain, 40);
  struct Case {
    const char* text;
    const char* expected;
  };
  // Each text has a single fault, so the message must name that field. The limit is strict: 0 is
  // refused just as -1 is.
  for (Case c :
       {Case{R"({"slowMaxScale": 0.4, "deltaMultipleScale": 1})", "SlowmotionConfig.json: field 'f' is missing"},
        Case{R"({"slowMaxScale": "slow", "deltaMultipleScale": 1, "f": 40})",
             "SlowmotionConfig.json: field 'slowMaxScale' must be a number"},
        Case{R"({"slowMaxScale": 0, "deltaMultipleScale": 1, "f": 40})",
             "SlowmotionConfig.json: field 'slowMaxScale' must be greater than 0"},
        Case{R"({"slowMaxScale": 0.4, "deltaMultipleScale": -1, "f": 40})",
             "SlowmotionConfig.json: field 'deltaMultipleScale' must be greater than 0"}}) {
    std::string error = LoadError(c.text);
    EXPECT_NE(error.find(c.expected), std::string::npos) << error;
  }
}

}  // namespace
