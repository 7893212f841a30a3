// The hit routine of a limb segment, driven by contacts as the physics engine reports them.
#include "FighterFixture.h"
#include "content/AudioRig.h"
#include "content/Effects.h"
#include "engine/audio/Audio.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/Device.h"
#include "engine/render/Camera.h"
#include "engine/render/TextMesh.h"
#include "fighters/Ability.h"
#include "fighters/DamageDealer.h"
#include "fighters/DamageTaker.h"
#include "fighters/EnemyAI.h"
#include "fighters/Weapon.h"
#include "fighters/WeaponManager.h"
#include "match/Blood.h"
#include "match/DamageShower.h"
#include "match/DamageShowerController.h"
#include "match/MissionController.h"

using namespace brawlix;
using engine::Vec2;

namespace {

// An ability that always answers with a fixed result.
struct FixedAbility : Ability {
  // Handed back unchanged on each trigger, so a test decides the ability's whole effect through
  // the constructor.
  AbilityInfo result;
  int calls = 0;
  // type is inherited from Ability, so it is assigned in the body; an initializer list cannot name
  // a base class's member.
  FixedAbility(AbilityType t, AbilityInfo r) : result(r) { type = t; }
  AbilityInfo OnTrigger(Weapon*, DamageTaker*, const engine::Collision2D*, int) override {
    ++calls;
    return result;
  }
};

// One player at x -5 and one enemy at x 5, with the effects, mission counter and weapon manager
// that a hit reports to. The fighters start ten units apart, and tests do not wait for them to
// collide: Hit hands a ready-made contact straight to a segment's DamageTaker, so the blow lands
// at once and its results can be read on the next line.
class DamageTest : public FighterWorld {
 protected:
  void SetUp() override {
    FighterWorld::SetUp();
    // Without gravity nothing falls while a test runs frames, so the velocities it reads come from
    // blows and not from a drop.
    engine::Physics2D::SetGravity({0, 0});
    fx = content::BuildMatchEffects();
    missions = engine::GameObject::Create("missions")->AddComponent<MissionController>();
    weapons = engine::GameObject::Create("weapons")->AddComponent<WeaponManager>();
    player = MakePlayer({-5, 0});
    {
      // The braces close the build scope before OnSpawn is called; the position is set while it is
      // still open.
      engine::BuildScope scope;
      enemy = content::BuildEnemy(nullptr, StickmanSkin::Classic)->GetComponent<EnemyAI>();
      enemy->transform()->SetPosition({5, 0, 0});
    }
    enemy->OnSpawn(content::layer::kEnemy, EventID::Enemy1HPChanged);
    // The base damages that expected values are worked out from: a plain player blow is 180, and
    // 180 x 1.5 x 1.2 gives the 324 of the scaling test.
    player->damage = 180;
    enemy->damage = 100;
    rt.Frame();
    // Drops whatever spawning and the first frame recorded, so the vibration a test finds in the
    // history comes from its own hit.
    engine::Device::ClearHistory();
  }

  // A weapon object held by the fighter's right hand, tagged as its side's blows.
  Weapon* GiveWeapon(StickmanControl* f, float scale, std::shared_ptr<Ability> ability = nullptr, int chance = 100) {
    BodyPart* hand = f->GetHand(Hand::Right);
    auto* go = engine::GameObject::Create("blade", hand->transform());
    // The cast gives null for an enemy, so the tag follows the holder's side. A wrong tag would
    // make the blow look like one from the victim's own side.
    go->SetTag(dynamic_cast<Player*>(f) ? "PlayerDealer" : "EnemyDealer");
    go->AddComponent<engine::BoxCollider2D>()->SetSize({0.1f, 0.8f});
    auto* w = go->AddComponent<Weapon>();
    w->bodyControl = f;
    // The blade gets no rigid body of its own and borrows the hand's. The knock-out test relies on
    // this: a Rigidbody2D found on the weapon object later proves that it was dropped.
    w->rbody = hand->partRb;
    w->damageScale = scale;
    w->ability = std::move(ability);
    // Tests that pass an ability keep the default of 100 and expect it to answer on the very first
    // hit.
    w->abilityChance = chance;
    w->material = WeaponMaterial::Steel;
    // The link has two ends, bodyControl from weapon to fighter and weaponAttached from hand to
    // weapon; the knock-out test checks that the second is cleared.
    hand->weaponAttached = w;
    return w;
  }
  std::string LastNumber() const {
    // With no number shown yet, or one without a text mesh, the result is an empty string, so a
    // comparison fails cleanly instead of reading through null.
    DamageShower* d = fx.damageShower->lastText.Get();
    return d && d->damageText ? d->damageText->text : "";
  }

  content::MatchEffects fx;
  MissionController* missions = nullptr;
  WeaponManager* weapons = nullptr;
  Player* player = nullptr;
  EnemyAI* enemy = nullptr;
};

// The damage of a hit from numbers alone: each product is cut toward zero as it is taken, and a
// fired ability's amount counts only from 1 up while its number style always does.
TEST(HitDamageTest, ScalesCutTowardZeroStepByStepAndAFiredAbilityReplacesAPositiveAmount) {
  struct Scaled {
    int attacker;
    float segment, weapon;
    int expected;
  };
  // The row with 99 is the one that tells step-by-step cutting from a single cut: 99 x 0.5 = 49.5
  // becomes 49, then 49 x 1.5 = 73.5 becomes 73, while cutting once at the end would give 74.
  for (Scaled c :
       {Scaled{180, 1.5f, 1.2f, 324}, Scaled{180, 1, 1, 180}, Scaled{180, 0.001f, 1, 0}, Scaled{100, 0.75f, 1, 75},
        Scaled{99, 0.5f, 1.5f, 73}, Scaled{150, 0.25f, 0.5f, 18}, Scaled{100, 0, 3, 0}})
    EXPECT_EQ(DamageTaker::ScaledDamage(c.attacker, c.segment, c.weapon), c.expected)
        << c.attacker << " x " << c.segment << " x " << c.weapon;
  EXPECT_EQ(DamageTaker::ScaledDamage(99, 0.5f), 49) << "bare-handed: the segment's scale only";

  using D = DamageTaker::HitDamage;
  EXPECT_EQ(DamageTaker::AfterAbility(180, AbilityInfo{}), (D{180, TextType::Damage})) << "the zero answer";
  EXPECT_EQ(DamageTaker::AfterAbility(180, {0, TextType::Critical}), (D{180, TextType::Critical}));
  EXPECT_EQ(DamageTaker::AfterAbility(180, {1, TextType::Small}), (D{1, TextType::Small}));
  EXPECT_EQ(DamageTaker::AfterAbility(180, {500, TextType::Large}), (D{500, TextType::Large}));
  // A negative amount neither heals nor weakens the blow: the 180 stays.
  EXPECT_EQ(DamageTaker::AfterAbility(180, {-40, TextType::Damage}), (D{180, TextType::Damage}));
}

// Speed over the cosine with the normal against the threshold; across the normal any speed bleeds.
TEST(HitDamageTest, BloodNeedsTheSegmentMovingHardAlongTheNormal) {
  struct Case {
    Vec2 velocity, normal;
    float threshold;
    bool bleeds;
  };
  // Velocity (3, 3) has speed 4.24 and cosine 0.707 with the x axis, which makes 6.0: enough for
  // 5.9, too little for 6.1. That second row uses a normal of length 2, so the normal's length
  // must not matter. A segment at rest fails 0.1 but passes a threshold of 0, and a zero normal
  // passes as well.
  for (Case c : {Case{{6, 0}, {1, 0}, 5, true}, Case{{4, 0}, {1, 0}, 5, false}, Case{{3, 3}, {1, 0}, 5.9f, true},
                 Case{{3, 3}, {2, 0}, 6.1f, false}, Case{{0, 2}, {1, 0}, 100, true}, Case{{-6, 0}, {1, 0}, 0, false},
                 Case{{0, 0}, {1, 0}, 0.1f, false}, Case{{0, 0}, {1, 0}, 0, true}, Case{{5, 0}, {0, 0}, 5, true}})
    EXPECT_EQ(DamageTaker::TearsBlood(c.velocity, c.normal, c.threshold), c.bleeds)
        << "v (" << c.velocity.x << ", " << c.velocity.y << ") n (" << c.normal.x << ", " << c.normal.y
        << ") threshold " << c.threshold;
}

TEST_F(DamageTest, DamageScalesWithSegmentAndWeapon) {
  BodyPart* head = enemy->GetPart(BodyPartName::Head);
  head->GetComponent<DamageTaker>()->damagedScale = 1.5f;
  // Raised so that losing 324 leaves the enemy alive and the loss can be read as a plain
  // difference.
  enemy->health = enemy->maxHealth = 1000;
  Hit(head, GiveWeapon(player, 1.2f)->gameObject());
  EXPECT_EQ(enemy->health, 1000 - 324) << "180 x 1.5 = 270, then x 1.2 = 324";
  EXPECT_EQ(LastNumber(), "-324");
  EXPECT_EQ(missions->missionChanging.headshotTime, 0) << "a weapon blow is not a headshot";
}

TEST_F(DamageTest, TinyScaleShowsBlock) {
  BodyPart* body = enemy->GetPart(BodyPartName::Body);
  // 180 x 0.001 = 0.18 is cut to 0, and a blow of zero shows the word instead of a number.
  body->GetComponent<DamageTaker>()->damagedScale = 0.001f;
  int before = enemy->health;
  Hit(body, player->GetPart(BodyPartName::HandRight)->gameObject());
  EXPECT_EQ(enemy->health, before);
  EXPECT_EQ(LastNumber(), "Block");
}

TEST_F(DamageTest, OffensiveAbilityReplacesOnlyAPositiveAmount) {
  BodyPart* body = enemy->GetPart(BodyPartName::Body);
  struct Case {
    int modify;
    int expected;
  };
  for (Case c : {Case{0, 180}, Case{500, 500}}) {
    // Refilled in each round, because the first one takes 180 away and the loss is measured from
    // 2000.
    enemy->health = enemy->maxHealth = 2000;
    Weapon* w = GiveWeapon(
        player, 1.0f, std::make_shared<FixedAbility>(AbilityType::Offense, AbilityInfo{c.modify, TextType::Large}));
    Hit(body, w->gameObject());
    EXPECT_EQ(2000 - enemy->health, c.expected) << "modify " << c.modify;
    // Clears the old blade away, so the next round strikes with a new weapon carrying its own
    // ability.
    engine::Destroy(w->gameObject());
    rt.RunSeconds(1.1);  // past the cool-down
  }
}

// The blows fall at 0 s (counts), 0.5 s (ignored), 0.5 s from a trap (counts) and 1.1 s (counts),
// all on the same segment. The large health keeps the enemy alive through them.
TEST_F(DamageTest, CoolDownIgnoresEverythingButTraps) {
  BodyPart* body = enemy->GetPart(BodyPartName::Body);
  engine::GameObject* fist = player->GetPart(BodyPartName::HandRight)->gameObject();
  enemy->health = enemy->maxHealth = 5000;
  Hit(body, fist);
  int afterFirst = enemy->health;
  rt.RunSeconds(0.5);
  Hit(body, fist);
  EXPECT_EQ(enemy->health, afterFirst) << "within a second of real time";

  auto* trap = engine::GameObject::Create("thorns");
  // The tag is what sets this blow apart from the ignored fist just before it; both come at the
  // same moment.
  trap->SetTag("Trap");
  trap->AddComponent<engine::BoxCollider2D>();
  auto* owner = trap->AddComponent<AttachedObject>();
  owner->bodyControl = player;  // a trap's owner lends its damage
  Hit(body, trap);
  EXPECT_LT(enemy->health, afterFirst) << "a trap hits through the cool-down";
  // This reaches 1.1 s after the first blow but just 0.6 s after the trap's, so the next check
  // also shows that a trap hit does not start the cool-down afresh.
  rt.RunSeconds(0.6);
  int beforeThird = enemy->health;
  Hit(body, fist);
  EXPECT_LT(enemy->health, beforeThird) << "the segment is ready again";
}

TEST_F(DamageTest, TheCoolDownLastsAWholeSecondOfRealTime) {
  BodyPart* body = enemy->GetPart(BodyPartName::Body);
  engine::GameObject* fist = player->GetPart(BodyPartName::HandRight)->gameObject();
  enemy->health = enemy->maxHealth = 5000;
  Hit(body, fist);
  int afterFirst = enemy->health;
  // Without this check a first blow that did nothing would let the final equality pass for the
  // wrong reason.
  ASSERT_LT(afterFirst, 5000);
  // Together with the test above, which finds the segment ready at 1.1 s, this puts the end of the
  // cool-down between 0.9 s and 1.1 s.
  rt.RunSeconds(0.9);
  Hit(body, fist);
  EXPECT_EQ(enemy->health, afterFirst) << "0.9 s after a damaging hit";
}

// Blood needs the struck segment to move along the hit hard enough; moving straight across it
// (cosine exactly 0) passes, moving against it never does.
TEST_F(DamageTest, BloodFollowsTheSegmentsOwnVelocityAgainstTheHitNormal) {
  // Each row strikes a different segment. The cool-down belongs to the segment and no time passes
  // between rows, so a repeated one would ignore its second blow.
  struct Case {
    BodyPartName part;
    Vec2 velocity;
    bool blood;
  };
  enemy->health = enemy->maxHealth = 100000;
  // Counts just the blood active in the scene; an object that exists but is switched off must not
  // pass for a new spray.
  auto sprays = [] {
    int n = 0;
    for (Blood* b : engine::FindObjectsOfType<Blood>())
      if (b->gameObject()->activeInHierarchy()) ++n;
    return n;
  };
  // Against the normal (1, 0), velocity (0, 10) has cosine 0 and passes, (10, 0) is hard enough,
  // (-10, 0) points the wrong way, and (3, 0) and (0, 0) stay under the threshold.
  for (Case c : {Case{BodyPartName::Body, {0, 10}, true}, Case{BodyPartName::Head, {10, 0}, true},
                 Case{BodyPartName::ArmLeft, {-10, 0}, false}, Case{BodyPartName::ULegLeft, {3, 0}, false},
                 Case{BodyPartName::LLegRight, {0, 0}, false}}) {
    BodyPart* part = enemy->GetPart(c.part);
    // Kinematic: the knock-back before the blood test leaves the velocity as set.
    part->partRb->SetBodyType(engine::RigidbodyType2D::Kinematic);
    part->partRb->SetVelocity(c.velocity);
    // Taken anew in each row, since sprays from earlier rows may still be active.
    int before = sprays();
    Hit(part, player->GetPart(BodyPartName::HandRight)->gameObject(), {1, 0});
    EXPECT_EQ(sprays() > before, c.blood) << "velocity (" << c.velocity.x << ", " << c.velocity.y << ")";
  }
}

// A hit is heard from where it lands on screen: left of the middle in the left ear, right in
// the right, never from one ear only.
TEST_F(DamageTest, HitSoundsComeFromWhereTheHitIsOnScreen) {
  // This backend records what is played as events, which is how the test reads the pan of a sound.
  engine::Audio::SetBackend(std::make_unique<engine::NullAudioBackend>());
  // The downcast holds because the line before has just installed a backend of exactly this type.
  auto& audio = static_cast<engine::NullAudioBackend&>(engine::Audio::Backend());
  content::BuildAudioController();
  auto* camObject = engine::GameObject::Create("Main Camera");
  // Centred on x 0, so the enemy at 5 appears right of the middle and the player at -5 left of it.
  camObject->transform()->SetPosition({0, 0, -50});
  camObject->AddComponent<engine::Camera>()->fieldOfView = 20;
  rt.Frame();
  enemy->health = enemy->maxHealth = player->health = player->maxHealth = 100000;
  struct Case {
    BodyPart* struck;
    engine::GameObject* by;
    bool right;
  };
  for (Case c :
       {Case{enemy->GetPart(BodyPartName::Body), player->GetPart(BodyPartName::HandRight)->gameObject(), true},
        Case{player->GetPart(BodyPartName::Body), enemy->GetPart(BodyPartName::HandRight)->gameObject(), false}}) {
    // Leaves just the sounds of the coming hit in the list; otherwise the second row would count
    // those of the first.
    audio.ClearEvents();
    Hit(c.struck, c.by);
    float pan = 0;
    int plays = 0;
    for (const engine::AudioEvent& e : audio.Events())
      if (e.type == engine::AudioEvent::Type::Play) {
        pan = e.pan;
        ++plays;
      }
    ASSERT_GT(plays, 0) << "a hit sound";
    // The sign is turned for the left side so that one bound serves both: a pan of -0.4 on the
    // left is checked as 0.4.
    EXPECT_GT(c.right ? pan : -pan, 0.2f) << "pan " << pan;
    EXPECT_LE(std::abs(pan), DamageTaker::kPanWidth);
  }
  // The pan applies while the hit's sounds are started and must be back at 0 afterwards, or later
  // sounds would inherit it.
  EXPECT_FLOAT_EQ(engine::Audio::ScopedPan(), 0) << "nothing else is panned afterwards";
  // The reference audio points into the backend given up here, so it must not be used after this
  // line.
  engine::Audio::SetBackend(nullptr);
}

TEST_F(DamageTest, ShieldBlockOnThePlayerVibratesAndShowsBlockWithoutCoolDown) {
  // The blocker is the fighter being struck: the player holds the Defense weapon while the enemy's
  // bare fist lands.
  GiveWeapon(player, 1.0f, std::make_shared<FixedAbility>(AbilityType::Defense, AbilityInfo{}));
  BodyPart* body = player->GetPart(BodyPartName::Body);
  int before = player->health;
  Hit(body, enemy->GetPart(BodyPartName::HandRight)->gameObject());
  EXPECT_EQ(player->health, before);
  EXPECT_EQ(LastNumber(), "Block");
  // Stops the test before back() is called on an empty list, which would be undefined.
  ASSERT_FALSE(engine::Device::History().empty());
  EXPECT_EQ(engine::Device::History().back().ms, 80);
  // The cool-down is read from collideString: still finding the enemy's tag there right after the
  // blow means the segment has stayed ready.
  EXPECT_EQ(body->GetComponent<DamageTaker>()->collideString, "EnemyDealer") << "no cool-down";
}

TEST_F(DamageTest, KnockOutOnlyFromTheSameSideOnLayerSix) {
  Weapon* right = GiveWeapon(player, 1.0f);
  // The weapon is now known in two places, the hand and the manager. Dropping it has to clear
  // both, and both are checked below.
  weapons->SetPlayerWeapon(Hand::Right, right);
  engine::GameObject* enemyFist = enemy->GetPart(BodyPartName::HandRight)->gameObject();
  // The left arm goes first because the right-arm hit takes the weapon away; in the other order
  // this check would have nothing left to hold on to.
  Hit(player->GetPart(BodyPartName::ArmLeft), enemyFist);
  EXPECT_EQ(player->GetHand(Hand::Right)->weaponAttached.Get(), right) << "a left-arm hit never drops the right weapon";
  Hit(player->GetPart(BodyPartName::ArmRight), enemyFist);
  EXPECT_EQ(player->GetHand(Hand::Right)->weaponAttached.Get(), nullptr);
  EXPECT_EQ(weapons->GetPlayerWeapon(Hand::Right), nullptr);
  // With its side's tag gone, the loose piece no longer counts as a blow from the player.
  EXPECT_EQ(right->gameObject()->tag(), "Untagged");
  EXPECT_NE(right->GetComponent<engine::Rigidbody2D>(), nullptr) << "it flies off as a loose piece";
}

TEST_F(DamageTest, BareHandHeadshotsCountForEnemiesOnly) {
  Hit(enemy->GetPart(BodyPartName::Head), player->GetPart(BodyPartName::HandRight)->gameObject());
  EXPECT_EQ(missions->missionChanging.headshotTime, 1);
  // A different segment on a different fighter, so the unchanged count cannot be put down to the
  // cool-down from the first hit.
  Hit(player->GetPart(BodyPartName::Head), enemy->GetPart(BodyPartName::HandRight)->gameObject());
  EXPECT_EQ(missions->missionChanging.headshotTime, 1);
}

TEST_F(DamageTest, KnockBackUsesTheMarkerMostAlongTheHit) {
  BodyPart* body = enemy->GetPart(BodyPartName::Body);
  // Places a child of the body at a world offset from its centre; for a hit along (1, 0) the sign
  // of offset.x tells whether the marker faces it.
  auto marker = [&](Vec2 offset) {
    auto* m = engine::GameObject::Create("point", body->transform());
    m->transform()->SetPosition(
        {body->transform()->position().x + offset.x, body->transform()->position().y + offset.y, 0});
    return m->transform();
  };
  // Starts from rest, so the velocity read after the call is the knock-back alone.
  for (auto& p : enemy->parts) p->partRb->SetVelocity({});
  // Every marker points exactly against the hit: the impulse lands on the centre with zero size.
  body->collisionPoints = {marker({-0.5f, 0}), marker({-0.3f, 0})};
  body->OnCollision(body->transform()->position().xy(), {1, 0}, 10, 1);
  EXPECT_NEAR(body->partRb->velocity().Magnitude(), 0, 1e-5);
  // The new marker's direction has a cosine of about 0.97 with the hit, against -1 for the other
  // two, so it is the one chosen and the push is no longer zero.
  body->collisionPoints.push_back(marker({0.4f, 0.1f}));
  body->OnCollision(body->transform()->position().xy(), {1, 0}, 10, 1);
  EXPECT_GT(body->partRb->velocity().x, 0) << "pushed along the marker that faces the hit";
}

}  // namespace

namespace {

TEST_F(DamageTest, DealerPushesTheHeadAwayFromEnemyDealersOnly) {
  auto* dealer = player->GetPart(BodyPartName::Body)->gameObject()->AddComponent<brawlix::DamageDealer>();
  dealer->stickman = player;
  dealer->scale = 50;
  auto* other = engine::GameObject::Create("spike");
  // One unit to the right of the hip, so being pushed away shows as a negative x velocity.
  other->transform()->SetPosition({player->Hip()->position().x + 1, player->Hip()->position().y, 0});
  other->AddComponent<engine::BoxCollider2D>();
  // Just the collider is filled in; the tag and the position are reached through it.
  engine::Collision2D c;
  c.collider = other->GetComponent<engine::Collider2D>();
  for (auto& p : player->parts) p->partRb->SetVelocity({});
  static_cast<engine::Component*>(dealer)->OnCollisionEnter2D(c);
  // One step of the fixed length, so that a push has reached the velocity before it is read.
  rt.Frame(0.006);
  EXPECT_NEAR(player->Head()->velocity().x, 0, 1e-4) << "an untagged collider does not push";
  // Nothing but the tag changes between the two calls, so the tag alone decides whether the head
  // is pushed.
  other->SetTag(brawlix::ConstantString::EnemyDealer);
  static_cast<engine::Component*>(dealer)->OnCollisionEnter2D(c);
  rt.Frame(0.006);
  EXPECT_LT(player->Head()->velocity().x, 0) << "pushed away from the dealer";
}

}  // namespace
