// Weapons in hands, the manager's draws and the player's two slots, with the shipped templates.
#include <map>
#include <string>
#include <vector>

#include "WeaponFixture.h"
#include "engine/core/Layers.h"
#include "engine/render/SpriteRenderer.h"
#include "fighters/Ability.h"
#include "fighters/WeaponType.h"
#include "match/SlowmotionDetector.h"

using namespace brawlix;
using engine::Vec2;

namespace {

// Stands in for a real ability: it counts its triggers and gives a fixed answer, 7 and Large, that
// differs both from what the caller passes in and from the answer of a miss, so the source of a
// result can be told.
struct CountingAbility : Ability {
  int calls = 0;
  explicit CountingAbility(AbilityType t) { type = t; }
  AbilityInfo OnTrigger(Weapon*, DamageTaker*, const engine::Collision2D*, int) override {
    ++calls;
    return {7, TextType::Large};
  }
};

// Templates that make plain weapons, named by index, for pools of any size.
std::vector<engine::Template> PlainTemplates(int n, int disabledIndex = -1) {
  std::vector<engine::Template> out;
  for (int i = 0; i < n; ++i) {
    std::string name = "Test Weapon " + std::to_string(i);
    // The builder outlives this loop inside the returned template, so it captures the name and
    // both indices by value. With the default disabledIndex of -1 no weapon matches and none is
    // marked as test-only.
    out.push_back(engine::Templates::Register(name, [name, i, disabledIndex](engine::Transform* parent) {
      auto* go = engine::GameObject::Create(name, parent);
      // Made hidden before the Weapon is added, like the shipped templates, whose new weapons wait
      // inactive for a hand.
      go->SetActive(false);
      go->AddComponent<Weapon>()->isDisableForTest = i == disabledIndex;
      return go;
    }));
  }
  return out;
}

class WeaponTest : public WeaponWorld {};

TEST_F(WeaponTest, PoolDropsSwitchedOffTypesFromTheLast) {
  // Has to be set before MakeManager, because the pool is already filtered when that call returns.
  // Types count from 1, so type 5 sits at index 4; its removal takes the pool from 11 to 10, and
  // that of type 2 to 9.
  WeaponManager::switchedOffTypes = {2, 5};
  engine::LogCapture log;
  MakeManager();
  ASSERT_EQ(manager->weaponList.size(), 11u);
  ASSERT_EQ(manager->activeOnlyWeaponList.size(), 9u);
  for (const auto& t : manager->activeOnlyWeaponList) {
    EXPECT_NE(t.name, content::WeaponTemplateName(2));
    EXPECT_NE(t.name, content::WeaponTemplateName(5));
  }
  // Type 1 stays at index 0, so with type 2 gone type 3 moves up to index 1.
  EXPECT_EQ(manager->activeOnlyWeaponList[1].name, content::WeaponTemplateName(3)) << "the rest keep their order";
  // Index, then the pool's size: type 5 goes first, so type 2 still sits at index 1.
  EXPECT_TRUE(log.Contains("4 10"));
  EXPECT_TRUE(log.Contains("1 9"));
}

TEST_F(WeaponTest, NoWeaponChanceIsSixtyPercentForTenOrTwelve) {
  for (int n : {10, 12}) {
    MakeManager();
    manager->weaponList = PlainTemplates(n);
    // The pool was filled when the manager was made, so it must be rebuilt after weaponList is
    // replaced.
    manager->BuildRandomPool();
    // A fixed seed for each pool size makes the counts repeat from run to run, so the tolerances
    // below cannot fail by chance now and then.
    manager->random.Seed(1234 + static_cast<uint64_t>(n));
    constexpr int kDraws = 10000;
    int none = 0;
    std::map<std::string, int> byName;
    for (int i = 0; i < kDraws; ++i) {
      Weapon* w = manager->GetRandomWeapon(true);
      if (!w) {
        ++none;
        continue;
      }
      ++byName[w->name()];
      engine::Destroy(w->gameObject());
      if (i % 1000 == 0) rt.Frame();
    }
    rt.Frame();
    // The standard error of a 0.6 share over 10000 draws is about 0.005, so 0.015 allows three of
    // them.
    EXPECT_NEAR(static_cast<double>(none) / kDraws, 0.6, 0.015) << n << " weapons";
    EXPECT_EQ(static_cast<int>(byName.size()), n) << "every weapon is drawn";
    // The remaining 0.4 is shared evenly: 0.04 for each of 10 weapons, about 0.033 for each of 12.
    // The error here is about 0.002, well inside 0.008.
    for (const auto& [name, count] : byName) EXPECT_NEAR(static_cast<double>(count) / kDraws, 0.4 / n, 0.008) << name;
    for (int i = 0; i < 200; ++i) {
      Weapon* w = manager->GetRandomWeapon(false);
      ASSERT_NE(w, nullptr) << "without the chance a weapon always comes";
      engine::Destroy(w->gameObject());
    }
    rt.Frame();
    // The manager goes, and a frame completes its destruction, before the next pool size makes its
    // own.
    engine::Destroy(manager->gameObject());
    rt.Frame();
  }
}

TEST_F(WeaponTest, RandomDrawSkipsTestOnlyWeaponsWithoutBuildingThem) {
  MakeManager();
  manager->weaponList = PlainTemplates(3, 1);
  // The switch is read on the template: its builder must never run.
  int built = 0;
  engine::Template& testOnly = manager->weaponList[1];
  testOnly.flags.push_back(Weapon::kDisableForTestFlag);
  // The capture copies the old builder before the assignment replaces it, so the wrapper counts
  // the call and still builds the weapon instead of calling itself.
  testOnly.build = [inner = testOnly.build, &built](engine::Transform* parent) {
    ++built;
    return inner(parent);
  };
  // Runs after the flag and the wrapper are in place, so the pool is made from the changed
  // template.
  manager->BuildRandomPool();
  // If the middle weapon were in the pool with an even share, 300 draws would all miss it with a
  // chance of (2/3)^300, which is practically zero.
  for (int i = 0; i < 300; ++i) {
    Weapon* w = manager->GetRandomWeapon(false);
    ASSERT_NE(w, nullptr);
    EXPECT_NE(w->name(), "Test Weapon 1");
    engine::Destroy(w->gameObject());
  }
  EXPECT_EQ(built, 0);
}

TEST_F(WeaponTest, GetWeaponMakesTheTypeHidden) {
  MakeManager();
  for (int type = 1; type <= kWeaponTypeCount; ++type) {
    Weapon* w = manager->GetWeapon(static_cast<WeaponType>(type));
    ASSERT_NE(w, nullptr) << type;
    EXPECT_EQ(w->gameObject()->name(), content::WeaponTemplateName(type));
    EXPECT_FALSE(w->gameObject()->activeSelf()) << "a new weapon waits for a hand";
  }
  engine::LogCapture log;
  // None lies below the first type and 12 lies past the manager's 11 templates. Both answer null,
  // and the log check needs the message from at least one of them.
  EXPECT_EQ(manager->GetWeapon(WeaponType::None), nullptr);
  EXPECT_EQ(manager->GetWeapon(static_cast<WeaponType>(12)), nullptr);
  EXPECT_TRUE(log.Contains("Something wrong!"));
}

// The hit routine matches the tag of the collider's own object, so every blow-dealing collider
// must sit on an object that carries the weapon's tag.
TEST_F(WeaponTest, EveryTemplateDealsBlowsFromTaggedColliders) {
  // Goes up to 13, two more than the manager's list holds, so templates that its pool never offers
  // are checked as well.
  for (int type = 1; type <= 13; ++type) {
    engine::GameObject* go = engine::Instantiate(content::WeaponTemplateName(type));
    ASSERT_NE(go, nullptr) << type;
    auto* w = go->GetComponent<Weapon>();
    ASSERT_NE(w, nullptr) << type;
    EXPECT_EQ(go->tag(), "PlayerDealer") << type;
    EXPECT_GT(w->damageScale, 0) << type;
    ASSERT_TRUE(w->slowmotionDetector) << type;
    EXPECT_EQ(w->slowmotionDetector->gameObject()->layer(), content::layer::kDetector);
    EXPECT_FALSE(w->slowmotionDetector->gameObject()->activeSelf());
    int solid = 0;
    // The true argument includes inactive objects, which matters because templates make their
    // weapons hidden. Triggers are passed over since they report overlaps, not the collisions that
    // deal blows.
    for (auto* c : go->GetComponentsInChildren<engine::Collider2D>(true)) {
      if (c->isTrigger()) continue;
      ++solid;
      engine::GameObject* owner = c->gameObject();
      // The search starts at the collider's own object, so finding a weapon on any other object
      // means that the collider sits on an untagged child.
      auto* dealer = owner->GetComponentInParent<Weapon>(true);
      ASSERT_NE(dealer, nullptr);
      EXPECT_EQ(dealer->gameObject(), owner)
          << type << ": a solid collider on " << owner->name() << " would deal no blows";
      EXPECT_EQ(owner->tag(), "PlayerDealer") << type;
    }
    EXPECT_GE(solid, 1) << type;
    EXPECT_FALSE(go->GetComponentsInChildren<engine::SpriteRenderer>(true).empty()) << type;
  }
}

TEST_F(WeaponTest, HeldWeaponJoinsTheHandAndMarksItsSide) {
  MakeManager();
  Player* player = MakePlayer();
  EnemyAI* enemy = MakeEnemy();
  // The list names the left hand's type, then the right's, and 0 leaves a hand empty.
  content::ArmFighter(player, {1, 4});
  content::ArmFighter(enemy, {0, 6});
  rt.Frame();

  struct Case {
    StickmanControl* f;
    Hand hand;
    const char* tag;
    int layer;
    bool detector;
  };
  // The player's hands use separate layers while the enemy's weapon shares the enemy layer, and
  // the slow-motion detector is switched on for the player's weapons alone.
  for (Case c : {Case{player, Hand::Left, "PlayerDealer", content::layer::kWeaponLeft, true},
                 Case{player, Hand::Right, "PlayerDealer", content::layer::kWeaponRight, true},
                 Case{enemy, Hand::Right, "EnemyDealer", content::layer::kEnemy, false}}) {
    BodyPart* hand = c.f->GetHand(c.hand);
    Weapon* w = hand->weaponAttached.Get();
    ASSERT_NE(w, nullptr) << c.tag << " " << HandName(c.hand);
    EXPECT_TRUE(w->gameObject()->activeInHierarchy());
    EXPECT_EQ(w->transform()->parent(), hand->transform());
    EXPECT_EQ(w->Control(), c.f);
    EXPECT_EQ(w->Rbody(), hand->partRb.Get());
    EXPECT_EQ(w->gameObject()->tag(), c.tag);
    EXPECT_EQ(w->gameObject()->layer(), c.layer);
    // The dealer tag moves from the hand to the weapon, and WeaponRemove gives it back to the
    // hand.
    EXPECT_EQ(hand->gameObject()->tag(), "Untagged") << "the bare hand no longer deals blows";
    EXPECT_EQ(w->slowmotionDetector->gameObject()->activeSelf(), c.detector);
    auto* col = w->GetComponent<engine::Collider2D>();
    EXPECT_EQ(col->attachedRigidbody(), hand->partRb.Get()) << "its colliders are part of the hand's body";
  }
  // The enemy was armed last, also in the right hand, so this shows that its weapon does not take
  // over the player's slot.
  EXPECT_EQ(manager->GetPlayerWeapon(Hand::Left), Held(player, Hand::Left));
  EXPECT_EQ(manager->GetPlayerWeapon(Hand::Right), Held(player, Hand::Right));
}

// A dead fighter's weapons deal no more blows: both hands' weapons lose their side's tag.
TEST_F(WeaponTest, DyingUntagsTheWeaponsInBothHands) {
  MakeManager();
  Player* player = MakePlayer();
  EnemyAI* enemy = MakeEnemy();
  content::ArmFighter(player, {1, 4});
  content::ArmFighter(enemy, {3, 6});
  rt.Frame();
  // The casts give the list one element type, as Player and EnemyAI pointers have none in common
  // that the compiler would deduce.
  for (StickmanControl* f : {static_cast<StickmanControl*>(player), static_cast<StickmanControl*>(enemy)}) {
    Weapon* left = Held(f, Hand::Left);
    Weapon* right = Held(f, Hand::Right);
    ASSERT_TRUE(left && right);
    // Makes sure that there is a tag to lose; otherwise the checks after Die would pass without
    // Die doing anything.
    ASSERT_NE(left->gameObject()->tag(), "Untagged");
    f->Die();
    EXPECT_EQ(left->gameObject()->tag(), "Untagged");
    EXPECT_EQ(right->gameObject()->tag(), "Untagged");
  }
}

TEST_F(WeaponTest, FlipOnlyInTheRightHand) {
  MakeManager();
  Player* player = MakePlayer();
  struct Case {
    int type;
    Hand hand;
    float y;
  };
  // The katana is authored to flip; the sword is not.
  for (Case c : {Case{10, Hand::Right, 180}, Case{10, Hand::Left, 0}, Case{4, Hand::Right, 0}}) {
    // Arms only the hand under test, so each case sees a single weapon, turned by 180 degrees or
    // not at all.
    content::ArmFighter(player, c.hand == Hand::Left ? std::vector<int>{c.type, 0} : std::vector<int>{0, c.type});
    Weapon* w = Held(player, c.hand);
    ASSERT_NE(w, nullptr);
    EXPECT_FLOAT_EQ(w->transform()->localEulerAngles().y, c.y) << c.type << " in " << HandName(c.hand);
    EXPECT_TRUE(w->transform()->IsMirrored() == (c.y == 180));
  }
}

TEST_F(WeaponTest, PlayerWeaponCompareReplacesEmptyThenLowerRank) {
  MakeManager();
  Player* player = MakePlayer();
  content::ArmFighter(player, {4, 4});
  Weapon* left = manager->GetPlayerWeapon(Hand::Left);
  Weapon* right = manager->GetPlayerWeapon(Hand::Right);
  struct Case {
    bool hasLeft, hasRight;
    int leftLevel, rightLevel;
    Hand expected;
  };
  // An empty slot wins, the left one first. With both full, the larger level number is the one to
  // replace: levels 3 and 2 give the left hand, 2 and 3 the right, and a tie such as 3 and 3 goes
  // to the right.
  for (Case c :
       {Case{false, false, 1, 1, Hand::Left}, Case{false, true, 1, 1, Hand::Left}, Case{true, false, 1, 1, Hand::Right},
        Case{true, true, 3, 3, Hand::Right}, Case{true, true, 2, 3, Hand::Right}, Case{true, true, 3, 2, Hand::Left}}) {
    left->level = c.leftLevel;
    right->level = c.rightLevel;
    manager->SetPlayerWeapon(Hand::Left, c.hasLeft ? left : nullptr);
    manager->SetPlayerWeapon(Hand::Right, c.hasRight ? right : nullptr);
    EXPECT_EQ(manager->PlayerWeaponCompare(), static_cast<int>(c.expected))
        << c.hasLeft << c.hasRight << " levels " << c.leftLevel << "," << c.rightLevel;
  }
}

TEST_F(WeaponTest, WeaponRemoveFreesTheHandAndIgnoresAnEmptyOne) {
  MakeManager();
  Player* player = MakePlayer();
  content::ArmFighter(player, {0, 4});
  BodyPart* left = player->GetHand(Hand::Left);
  BodyPart* right = player->GetHand(Hand::Right);
  // A freed hand gets the PlayerDealer tag, so clearing it first makes it visible if the call on
  // the empty slot went through after all.
  left->gameObject()->SetTag("Untagged");
  {
    engine::LogCapture log;
    manager->WeaponRemove(Hand::Left, true);
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(left->gameObject()->tag(), "Untagged") << "an empty slot changes nothing";
  }
  // A Ref turns false once its object is destroyed, so it can still be tested afterwards, where a
  // raw pointer would dangle.
  engine::Ref<Weapon> sword = Held(player, Hand::Right);
  manager->WeaponRemove(Hand::Right, false);
  EXPECT_EQ(manager->GetPlayerWeapon(Hand::Right), nullptr);
  EXPECT_EQ(right->weaponAttached.Get(), nullptr);
  EXPECT_EQ(right->gameObject()->tag(), "PlayerDealer");
  // Destruction completes with the frame, so the check for a surviving weapon means something only
  // after one has run.
  rt.Frame();
  EXPECT_TRUE(sword) << "kept when not asked to destroy";
  content::ArmFighter(player, {0, 4});
  sword = Held(player, Hand::Right);
  manager->WeaponRemove(Hand::Right, true);
  rt.Frame();
  EXPECT_FALSE(sword);
}

class AbilityRoll : public WeaponTest {
 protected:
  // Steps the manager's generator until its next draw in 0..99 is r.
  void NextDrawIs(int r) {
    for (int guard = 0; guard < 100000; ++guard) {
      // Draws from a copy, so the manager's own generator still has r ahead of it on return. This
      // relies on the tested code making the same Range(0, 100) call as its next draw; the upper
      // bound is exclusive.
      engine::Rng peek = manager->random;
      if (peek.Range(0, 100) == r) return;
      manager->random.Range(0, 100);
    }
    // FAIL leaves only this helper; the calling test goes on and is still reported as failed.
    FAIL() << "no draw of " << r;
  }
};

TEST_F(AbilityRoll, FiresWhenTheDrawIsAtMostTheChance) {
  MakeManager();
  Player* player = MakePlayer();
  content::ArmFighter(player, {0, 4});
  Weapon* w = Held(player, Hand::Right);
  auto ability = std::make_shared<CountingAbility>(AbilityType::Offense);
  w->ability = ability;
  struct Case {
    int chance, draw;
    bool fires;
  };
  // The draw fires when it is not above the chance, so a chance of 30 covers 0 to 30, which is 31
  // draws in 100. A chance of 0 still fires on a 0, and 99 covers every draw.
  for (Case c : {Case{0, 0, true}, Case{0, 1, false}, Case{30, 30, true}, Case{30, 31, false}, Case{99, 99, true},
                 Case{98, 99, false}}) {
    w->abilityChance = c.chance;
    NextDrawIs(c.draw);
    // Starts with values that neither outcome produces, so a miss must really overwrite them with
    // 0 and Damage.
    AbilityInfo info{3, TextType::Heal};
    int before = ability->calls;
    EXPECT_EQ(w->SpecialAbility(AbilityType::Offense, info, nullptr, nullptr, 100), c.fires)
        << "chance " << c.chance << " draw " << c.draw;
    EXPECT_EQ(ability->calls - before, c.fires ? 1 : 0);
    EXPECT_EQ(info.modifyDamaged, c.fires ? 7 : 0) << "a miss answers (0, Damage)";
    EXPECT_EQ(info.modifyTextType, c.fires ? TextType::Large : TextType::Damage);
  }
  // No draw from 0 to 99 exceeds 100, so a refusal below cannot come from the roll.
  w->abilityChance = 100;
  AbilityInfo info;
  EXPECT_FALSE(w->SpecialAbility(AbilityType::Defense, info, nullptr, nullptr, 100)) << "only its own kind";
  // The kind matches again here, which leaves death as the only reason to refuse.
  player->isDead = true;
  EXPECT_FALSE(w->SpecialAbility(AbilityType::Offense, info, nullptr, nullptr, 100)) << "the dead trigger nothing";
  // Three of the six cases fired, with draws 0, 30 and 99, so neither refused call reached the
  // ability.
  EXPECT_EQ(ability->calls, 3);
}

}  // namespace
