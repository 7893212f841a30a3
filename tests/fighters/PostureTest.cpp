/*
 * Checks how fighters are held up, bounced and turned back from the arena's edge. The bounce
 * formula is tested as plain arithmetic through HeadPush, then the ground's collision callback is
 * fed a hand-made contact to follow the isBouncing flag over several frames. The Puppeteer tests
 * cover its floating mode and the bobbing of a fighter left to it. The last test sweeps a
 * WallDetector against a limb and reads the style it gives the EnemyAI. Detectors share a static
 * map size, worked out before any sensing is checked.
 */
#include "FighterFixture.h"
#include "engine/core/Template.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/SpringJoint2D.h"
#include "fighters/EnemyAI.h"
#include "fighters/MapBounce.h"
#include "fighters/Puppeteer.h"
#include "fighters/WallDetector.h"

using namespace brawlix;
using engine::Vec2;

namespace {

TEST(BounceArithmetic, ClampAndRate) {
  BounceConfig c;
  c.massScale = 10;
  c.deltaStep = 2;
  c.decreaseRate = 40;
  c.veloMultipleScale = 1;
  // The first push is 10 x clamp(v, 10, 20) / 2; the third divides that by 1 + 2 x the rate, 20 %
  // (half of 40) up to speed 14 and 40 % above it.
  struct Case {
    float v;
    float first, third;
  };
  // The last argument counts the pushes already made. Speed 8 is raised to 10, so 10 x 10 / 2 = 50
  // and 50 / (1 + 2 x 0.2) = 35.71. At 14.5 the full rate applies: 72.5 / (1 + 2 x 0.4) = 40.28.
  // Speed 30 is cut to 20, which gives 100 and 100 / 1.8 = 55.56.
  for (Case k :
       {Case{8, 50, 35.714287f}, Case{14, 70, 50}, Case{14.5f, 72.5f, 40.277779f}, Case{30, 100, 55.555557f}}) {
    EXPECT_FLOAT_EQ(MapBounce::HeadPush(c, k.v, 1, 0), k.first) << "v " << k.v;
    EXPECT_FLOAT_EQ(MapBounce::HeadPush(c, k.v, 1, 2), k.third) << "v " << k.v;
  }
  // 10 x 12 / 2 = 60, halved by the side's 0.5.
  EXPECT_FLOAT_EQ(MapBounce::HeadPush(c, 12, 0.5f, 0), 30) << "the side's scale";
  c.veloMultipleScale = 2;
  EXPECT_FLOAT_EQ(MapBounce::HeadPush(c, 12, 1, 0), 720) << "the speed's exponent: 10 x 12^2 / 2";
}

TEST_F(FighterWorld, GroundBounceIgnoresDeadAndBusyFightersAndEndsAfterItsPushes) {
  Player* p = MakePlayer();
  auto* ground = engine::GameObject::Create("ground")->AddComponent<MapBounce>();
  ground->config = std::make_shared<BounceConfig>();
  ground->config->bouncingTime = 3;
  engine::Collision2D hit;
  BodyPart* leg = p->GetPart(BodyPartName::LLegLeft);
  // The contact names only a leg, so the ground has to find the fighter from the limb that touched
  // it.
  hit.collider = leg->GetComponent<engine::Collider2D>();
  hit.rigidbody = leg->partRb.Get();
  hit.contactCount = 1;
  hit.contacts[0].relativeVelocity = {0, -12};
  auto* receiver = static_cast<engine::Component*>(ground);

  receiver->OnCollisionEnter2D(hit);
  EXPECT_TRUE(p->isBouncing);
  rt.RunFrames(2);
  EXPECT_TRUE(p->isBouncing) << "three pushes, one per frame";
  // The flag is still up after two frames and must be down by the fourth; whether it falls in the
  // third or the fourth is left open.
  rt.RunFrames(2);
  EXPECT_FALSE(p->isBouncing);

  ground->config->bouncingTime = 0;
  receiver->OnCollisionEnter2D(hit);
  EXPECT_FALSE(p->isBouncing) << "no repeated pushes: cleared at once";

  p->isDead = true;
  receiver->OnCollisionEnter2D(hit);
  EXPECT_FALSE(p->isBouncing) << "pieces of a dead fighter do not bounce";
}

TEST_F(FighterWorld, MakeFloatingLeavesTheFirstStringOff) {
  Player* p = MakePlayer();
  Puppeteer* pup = p->GetPuppeteer();
  // The indices 0 to 2 are used below, so a wrong count has to stop the test here.
  ASSERT_EQ(pup->puppetString.size(), 3u);
  engine::LogCapture log;
  // A value set just before the call shows that the strings take their frequency from springValue
  // as it stands at that moment.
  pup->springValue = 2.5f;
  pup->MakeFloating();
  EXPECT_TRUE(log.Contains("Floating"));
  EXPECT_FALSE(pup->enabled());
  EXPECT_FALSE(pup->puppetString[0]->enabled());
  for (int i : {1, 2}) {
    EXPECT_TRUE(pup->puppetString[static_cast<size_t>(i)]->enabled());
    EXPECT_FLOAT_EQ(pup->puppetString[static_cast<size_t>(i)]->frequency(), 2.5f);
  }
  EXPECT_FLOAT_EQ(engine::Physics2D::gravity().y, -8.0f);
}

TEST_F(FighterWorld, LiftedFighterLandsAndBobs) {
  Player* p = MakePlayer({0, -2});
  // No fight is started, so the puppeteer keeps hold of the body and has six seconds to bring it
  // to the landing zone.
  rt.RunSeconds(6);
  EXPECT_FALSE(p->GetPuppeteer()->enabled()) << "the head reached the landing zone";
  // The extreme starting values make the first sample replace both. After 240 frames they hold the
  // lowest and highest point of the bobbing, to compare with the puppeteer's own limits.
  float low = 1e9f, high = -1e9f;
  for (int i = 0; i < 240; ++i) {
    rt.Frame();
    low = std::min(low, p->Head()->position().y);
    high = std::max(high, p->Head()->position().y);
  }
  Puppeteer* pup = p->GetPuppeteer();
  EXPECT_NEAR(high, pup->upValue, 0.15f);
  EXPECT_NEAR(low, pup->downValue, 0.15f);
}

TEST_F(FighterWorld, WallSensingSendsBackOnlyWithinHalfAUnit) {
  // A detector on the right edge looking left across a 22 x 14 arena.
  WallDetector* d = nullptr;
  {
    engine::BuildScope scope;  // directions are authored before the detectors wake
    auto* top = engine::GameObject::Create("down");
    top->transform()->SetPosition({0, 7, 0});
    top->AddComponent<WallDetector>()->direction = Direction::Down;
    auto* go = engine::GameObject::Create("left");
    go->transform()->SetPosition({11, 0, 0});
    d = go->AddComponent<WallDetector>();
    d->direction = Direction::Left;
  }
  rt.Frame();
  // The map size comes from where the detectors stand: the one at x = 11 gives a width of 2 x 11 =
  // 22. Being static, it is shared by all detectors.
  ASSERT_FLOAT_EQ(WallDetector::mapSize.x, 22);

  auto* enemyRoot = engine::GameObject::Create("enemy");
  auto* ai = enemyRoot->AddComponent<EnemyAI>();
  ai->baseStats = std::make_shared<StickmanBaseStats>(StickmanBaseStats{38.4f, 0.5f});
  ai->ExtraStart();
  auto* limb = engine::GameObject::Create("limb", enemyRoot->transform());
  limb->SetLayer(content::layer::kEnemy);
  // A kinematic body is not moved by forces or gravity, so the limb stays at the gap it is given.
  limb->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
  limb->AddComponent<engine::BoxCollider2D>()->SetSize({1, 1});
  limb->AddComponent<BodyPart>()->bodyControl = ai;

  struct Case {
    float gap;
    bool sentBack;
  };
  for (Case c : {Case{0.6f, false}, Case{0.5f, true}}) {
    // The style is set anew for each case, so RetrieveToMid can only come from this case's sweep.
    ai->SuggestToFight(FightingStyle::GetAwayFromPlayer);
    // The swept box starts 0.5 inside the edge; the limb's right side is `gap` from it.
    limb->transform()->SetPosition({10.5f - c.gap - 0.5f, 0, 0});
    // The limb was moved through its transform, and the sweep would otherwise meet it at its old
    // place. For gap 0.6 its centre is at 9.4 and its right side at 9.9, which is 0.6 from the
    // sweep's start at 10.5.
    engine::Physics2D::SyncTransforms();
    d->Sense();
    EXPECT_EQ(d->info.unit.Get(), ai);
    EXPECT_NEAR(d->info.distance, c.gap, 0.02f);
    EXPECT_EQ(ai->CurrentStyle() == FightingStyle::RetrieveToMid, c.sentBack) << "gap " << c.gap;
  }
}

}  // namespace
