// The shipped traps: thorns and the swinging chain saw, their placement, and the chain's guard.
#include <cmath>

#include "FighterFixture.h"
#include "content/Traps.h"
#include "engine/core/Log.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "fighters/DamageTaker.h"
#include "fighters/EnemyAI.h"
#include "fighters/Puppeteer.h"
#include "fighters/SawProtector.h"
#include "fighters/Trap.h"
#include "fighters/TrapManager.h"

using namespace brawlix;
using engine::Vec2;

namespace {

// Sets up the world with a trap manager and lets a test strike a chosen limb at a chosen moment.
// Damage can then be checked to the point, without waiting for the physics to bring trap and limb
// together.
class TrapTest : public FighterWorld {
 protected:
  void SetUp() override {
    // The base fixture goes first, because the trap manager is built inside the world it prepares.
    FighterWorld::SetUp();
    traps = content::BuildTrapManager();
  }
  // A contact on the segment from the collider, as the segment sees it.
  void Hit(BodyPart* target, engine::Collider2D* from) {
    // The contact is written from the struck limb's side: the plain fields describe what hit it,
    // and those beginning with "other" describe the limb itself.
    engine::Collision2D c;
    c.collider = from;
    c.rigidbody = from->attachedRigidbody();
    c.otherCollider = target->GetComponent<engine::Collider2D>();
    c.otherRigidbody = target->partRb.Get();
    c.gameObject = from->gameObject();
    c.contactCount = 1;
    c.contacts[0].point = target->transform()->position().xy();
    c.contacts[0].normal = {0, 1};
    static_cast<engine::Component*>(target->GetComponent<DamageTaker>())->OnCollisionEnter2D(c);
  }
  // The named part must be a child of the trap and carry a collider; neither lookup is checked for
  // null.
  engine::Collider2D* HurtingCollider(engine::GameObject* trap, const char* part) {
    return trap->transform()->Find(part)->GetComponent<engine::Collider2D>();
  }

  TrapManager* traps = nullptr;
};

TEST_F(TrapTest, TrapsHitTwiceWithinASecondWhateverTheCoolDown) {
  // Without gravity the player stays up at y = 5, away from the trap at (-6, -3), so the only
  // contacts are those made by Hit.
  engine::Physics2D::SetGravity({0, 0});
  Player* p = MakePlayer({0, 5});
  // The four hits take 2 x 17 + 2 x 24 = 82 points in all, so the fighter is nowhere near dying,
  // which would change the outcome.
  p->health = p->maxHealth = 1000;
  rt.Frame(0.006);
  BodyPart* body = p->GetPart(BodyPartName::Body);
  struct Case {
    TrapType type;
    const char* part;
    int damage;
  };
  // The trap's own damage on the body (scale 1), of which the player's limbs take 35 %, cut to
  // whole points: thorns 50 and saw 70.
  for (Case c : {Case{TrapType::Thorn, "Spikes", 17}, Case{TrapType::ChainSaw, "Saw", 24}}) {
    engine::GameObject* trap = traps->PlaceTrap(c.type, {-6, -3}, 0);
    engine::Collider2D* blade = HurtingCollider(trap, c.part);
    int before = p->health;
    Hit(body, blade);
    EXPECT_EQ(p->health, before - c.damage) << c.part << ": the player's share of the trap's own damage";
    rt.RunSeconds(0.5);
    Hit(body, blade);
    EXPECT_EQ(p->health, before - 2 * c.damage) << c.part << " hits again half a second later";
    // Waiting more than a second keeps the thorns' last hit from affecting the saw's first.
    rt.RunSeconds(1.1);
    engine::Destroy(trap);
  }
}

// Enemies take a twentieth of a trap's damage: an AI that backs away from a still player into the
// thorns must not win the fight for it. The player's fist still hurts them in full.
TEST_F(TrapTest, EnemiesTakeTheirShareOfATrapsDamageOnly) {
  engine::Physics2D::SetGravity({0, 0});
  EnemyAI* e = nullptr;
  {
    engine::BuildScope scope;
    e = content::BuildEnemy(nullptr, StickmanSkin::Classic)->GetComponent<EnemyAI>();
    e->transform()->SetPosition({0, 5, 0});
  }
  e->OnSpawn(content::layer::kEnemy, EventID::Enemy1HPChanged);
  // With the puppeteer stopped, it no longer moves the enemy about while the hits are counted.
  e->GetPuppeteer()->Stop();
  e->health = e->maxHealth = 1000;
  Player* p = MakePlayer({6, 5});
  rt.Frame(0.006);
  BodyPart* body = e->GetPart(BodyPartName::Body);
  struct Case {
    TrapType type;
    const char* part;
    int damage;  // on the body (scale 1): thorns 50 and saw 70, a twentieth of it, cut to whole points
  };
  // 50 / 20 = 2.5 is cut to 2, and 70 / 20 = 3.5 to 3.
  for (Case c : {Case{TrapType::Thorn, "Spikes", 2}, Case{TrapType::ChainSaw, "Saw", 3}}) {
    engine::GameObject* trap = traps->PlaceTrap(c.type, {-6, -3}, 0);
    const int before = e->health;
    Hit(body, HurtingCollider(trap, c.part));
    EXPECT_EQ(e->health, before - c.damage) << c.part;
    rt.RunSeconds(1.1);
    engine::Destroy(trap);
  }
  // Health is read again because both traps have taken their points by now.
  const int before = e->health;
  Hit(body, p->GetPart(BodyPartName::HandRight)->GetComponent<engine::Collider2D>());
  // The share for traps must not reach the fist: a twentieth of 180 would be only 9.
  EXPECT_EQ(e->health, before - 180) << "the player's damage on the body, in full";
}

TEST_F(TrapTest, AFighterFallingOnTheThornsIsHurt) {
  // Here the contact comes from the physics itself and not from Hit, so the test also covers
  // whether the two layers are set to collide at all.
  engine::Physics2D::SetGravity({0, -9.81f});
  traps->PlaceTrap(TrapType::Thorn, {0, 0}, 0);
  EnemyAI* e = nullptr;
  {
    engine::BuildScope scope;
    e = content::BuildEnemy(nullptr, StickmanSkin::Classic)->GetComponent<EnemyAI>();
    e->transform()->SetPosition({0, 3, 0});
  }
  e->OnSpawn(content::layer::kEnemy, EventID::Enemy1HPChanged);
  e->GetPuppeteer()->Stop();
  int before = e->health;
  // The loop ends at the first lost point. Its limit is 300 x 0.006 = 1.8 s, while a free fall of
  // 3 units takes about 0.8 s.
  for (int i = 0; i < 300 && e->health == before; ++i) rt.Frame(0.006);
  EXPECT_LT(e->health, before) << "the spikes' layer meets the enemy's";
}

TEST_F(TrapTest, PlacementTurnsAboutTheViewAxisAndFlattensDepth) {
  // A trap whose template stands off the arena plane still lands on it.
  engine::Templates::Register("Trap Raised", [](engine::Transform* parent) {
    auto* go = engine::GameObject::Create("raised", parent);
    go->transform()->SetPosition({1, 1, 5});
    return go;
  });
  // The new template is reached below as type 2, so it has to be third in the list, after the two
  // shipped traps.
  traps->trapList.push_back(*engine::Templates::Find("Trap Raised"));
  struct Case {
    TrapType type;
    Vec2 at;
    float rotation;
  };
  const Case cases[] = {
      {TrapType::Thorn, {2, -6}, 0},
      {TrapType::Thorn, {-11, 0}, 90},  // on the left wall, spikes inward
      {TrapType::ChainSaw, {3, 7}, 35},
      {static_cast<TrapType>(2), {4, 4}, 90},
  };
  for (const Case& c : cases) {
    engine::GameObject* trap = traps->PlaceTrap(c.type, c.at, c.rotation);
    ASSERT_NE(trap, nullptr);
    engine::Vec3 pos = trap->transform()->position();
    // The template's own position of (1, 1, 5) must be replaced and not added to, with the depth
    // set to 0.
    EXPECT_EQ(pos, (engine::Vec3{c.at.x, c.at.y, 0}));
    EXPECT_NEAR(trap->transform()->rotationZ(), c.rotation, 1e-3);
    if (c.type == TrapType::ChainSaw) {
      // The chain hangs along the turned "down" of the template.
      Vec2 first = trap->transform()->Find("Link")->position().xy();
      // The middle of the first link lies half a link's length from the trap's origin, so that
      // offset is turned by the trap's rotation and added to its place.
      Vec2 expected = c.at + Vec2{0, -content::kChainLinkLength * 0.5f}.Rotated(c.rotation);
      EXPECT_NEAR(first.x, expected.x, 1e-4);
      EXPECT_NEAR(first.y, expected.y, 1e-4);
    }
  }
  engine::LogCapture log;
  // A type beyond the end of the list gives null and a logged message, not a read outside the
  // list.
  EXPECT_EQ(traps->GetTrap(static_cast<TrapType>(7)), nullptr);
  EXPECT_TRUE(log.Contains("Something wrong!"));
}

TEST_F(TrapTest, GuardSendsALeavingChainOnAtWalkingPace) {
  engine::Physics2D::SetGravity({0, 0});
  engine::GameObject* trap = nullptr;
  engine::GameObject* chain = nullptr;
  engine::Rigidbody2D* rb = nullptr;
  ChainProtector* protector = nullptr;
  {
    engine::BuildScope scope;  // the guard looks its chain's body up as it wakes
    trap = engine::GameObject::Create("trap");
    auto* guard = engine::GameObject::Create("guard", trap->transform());
    guard->SetLayer(content::layer::kTrapGuard);
    auto* area = guard->AddComponent<engine::CircleCollider2D>();
    // The area's radius is 2 and the chain end's 0.1, so the two stop touching once their centres
    // are 2.1 apart.
    area->SetRadius(2);
    area->SetIsTrigger(true);
    chain = engine::GameObject::Create("chain end", trap->transform());
    chain->SetLayer(content::layer::kTrapChain);
    rb = chain->AddComponent<engine::Rigidbody2D>();
    chain->AddComponent<engine::CircleCollider2D>()->SetRadius(0.1f);
    protector = guard->AddComponent<ChainProtector>();
    protector->chain = chain->transform();
  }
  EXPECT_EQ(protector->rb.Get(), rb);
  rt.Frame(0.006);

  // The vector has length 1, since 0.36 + 0.64 = 1, so multiplying by 12 gives a speed of exactly
  // 12.
  Vec2 dir = Vec2{0.6f, 0.8f};
  rb->SetVelocity(dir * 12);
  Vec2 lastInside{};
  // The drop in speed shows that the guard has acted. At 12 x 0.006 = 0.072 a step the edge is
  // about 30 steps away, so 100 is ample and only stops a guard that never acts from looping
  // forever.
  for (int i = 0; i < 100 && rb->velocity().Magnitude() > 2; ++i) {
    lastInside = rb->position();
    rt.Frame(0.006);
  }
  ASSERT_NEAR(rb->velocity().Magnitude(), 1, 1e-3);
  EXPECT_NEAR(Vec2::Dot(rb->velocity().Normalized(), dir), 1, 1e-4) << "same direction";
  float r = rb->position().Magnitude();
  EXPECT_GT(r, 2.0f);
  // Box2D sees the contact end one step after the move that ended it.
  EXPECT_LT(r, 2.0f + 0.1f + 2 * 12 * 0.006f + 1e-3f) << "from where it left";
  // The end has to go on from where it left, not be set back to its last place inside.
  EXPECT_GT(Vec2::Distance(rb->position(), lastInside), 0);

  // A still chain stays still; the chain end is taken to whichever piece of its trap left.
  rb->SetVelocity({});
  auto* piece = engine::GameObject::Create("piece", trap->transform());
  piece->transform()->SetPosition({5, -1, 0});
  static_cast<engine::Component*>(protector)->OnTriggerExit2D(piece->AddComponent<engine::CircleCollider2D>());
  EXPECT_EQ(rb->velocity(), (Vec2{0, 0}));
  EXPECT_EQ(chain->transform()->position().xy(), (Vec2{5, -1}));

  // Another trap's piece passing out of the area (traps hung side by side) moves nothing.
  rb->SetVelocity({3, 0});
  // This piece has no parent, so it does not belong to the guard's trap. Had the guard acted, the
  // speed of 3 would have become 1 and the chain end would have jumped to (-4, 2).
  auto* neighbour = engine::GameObject::Create("neighbour link");
  neighbour->transform()->SetPosition({-4, 2, 0});
  static_cast<engine::Component*>(protector)->OnTriggerExit2D(neighbour->AddComponent<engine::CircleCollider2D>());
  EXPECT_EQ(rb->velocity(), (Vec2{3, 0}));
  EXPECT_EQ(chain->transform()->position().xy(), (Vec2{5, -1}));
}

TEST_F(TrapTest, SawGuardHangsTheBladeBackOnTheChain) {
  auto* saw = engine::GameObject::Create("saw");
  auto* chain = engine::GameObject::Create("chain");
  auto* joint = engine::GameObject::Create("joint", chain->transform());
  // The joint hangs half a unit below the chain and, as its child, moves along with it.
  joint->transform()->SetLocalPosition({0, -0.5f, 0});
  chain->transform()->SetPosition({1, 2, 0});
  saw->transform()->SetPosition({9, 9, 0});
  auto* trap = engine::GameObject::Create("trap");
  auto* leaving = engine::GameObject::Create("leaving", trap->transform());
  leaving->transform()->SetPosition({1, 3, 0});
  auto* protector = engine::GameObject::Create("guard", trap->transform())->AddComponent<SawProtector>();
  protector->chain = chain->transform();
  protector->saw = saw->transform();
  protector->chainJoint = joint->transform();
  static_cast<engine::Component*>(protector)->OnTriggerExit2D(leaving->AddComponent<engine::CircleCollider2D>());
  EXPECT_EQ(chain->transform()->position().xy(), (Vec2{1, 3}));
  // The order of the two moves shows here. The chain goes to (1, 3) first, which takes the joint
  // to (1, 2.5); a saw placed before that would end at (1, 1.5).
  EXPECT_EQ(saw->transform()->position().xy(), (Vec2{1, 2.5f})) << "at the chain's joint, moved with the chain";
}

TEST_F(TrapTest, ChainSawKeepsSwingingOnItsChain) {
  engine::Physics2D::SetGravity({0, -9.81f});
  engine::GameObject* trap = traps->PlaceTrap(TrapType::ChainSaw, {0, 6}, 30);
  auto* sawRb = trap->transform()->Find("Saw")->GetComponent<engine::Rigidbody2D>();
  // The full length of the stretched chain, against which the saw's distance from the hanging
  // point (0, 6) is measured.
  const float length = content::kChainLinkLength * content::kChainLinks;
  float fastestLate = 0, farthest = 0, nearest = 1e9f;
  for (int i = 0; i < 5000; ++i) {  // 30 s
    rt.Frame(0.006);
    float d = Vec2::Distance(sawRb->position(), {0, 6});
    farthest = std::max(farthest, d);
    // The nearest distance is tracked as well, so a chain that folds up or lets the saw ride
    // upwards is caught, not only one that tears.
    nearest = std::min(nearest, d);
    // Only the steps after 27 s count, so the early swing cannot hide a saw that has come to rest.
    // The maximum is taken because a swinging saw stands still for a moment at each turn.
    if (i > 4500) fastestLate = std::max(fastestLate, sawRb->velocity().Magnitude());
  }
  EXPECT_LT(farthest, length + 0.2f) << "the chain holds together";
  EXPECT_GT(nearest, length - 0.5f);
  EXPECT_GT(fastestLate, 2.0f) << "still swinging after half a minute";
}

}  // namespace
