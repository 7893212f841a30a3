// The four weapon abilities, fired through the hit routine by the shipped weapons.
#include "WeaponFixture.h"
#include "engine/render/SkeletonAnimation.h"
#include "fighters/Block.h"
#include "fighters/BonusDamage.h"
#include "fighters/Lifesteal.h"
#include "fighters/Stun.h"
#include "match/FXAmmo.h"

using namespace brawlix;

namespace {

// Two fighters with round numbers to calculate with: 1000 health each, 180 damage for the player
// and 100 for the enemy. A test gives one of them a weapon with Arm, lands blows with Hit, and
// then reads health, the floating numbers and the effects.
class AbilityTest : public WeaponWorld {
 protected:
  void SetUp() override {
    WeaponWorld::SetUp();
    MakeManager();
    player = MakePlayer({-5, 0});
    enemy = MakeEnemy({5, 0});
    content::AddFighterEffects(player);
    content::AddFighterEffects(enemy);
    // The maximum is set along with the health, since heals are limited by it and sized from it.
    player->health = player->maxHealth = 1000;
    enemy->health = enemy->maxHealth = 1000;
    player->damage = 180;
    enemy->damage = 100;
    rt.Frame();
  }
  // The player's right-hand weapon of that type, always firing the given ability.
  Weapon* Arm(StickmanControl* f, int type, std::shared_ptr<Ability> ability) {
    content::ArmFighter(f, {0, type});
    Weapon* w = Held(f, Hand::Right);
    // Replaces the ability the weapon came with; null leaves a plain weapon. The full chance takes
    // luck out of the test, and a scale of 1 makes the blow worth the fighter's own damage.
    w->ability = std::move(ability);
    w->abilityChance = 100;
    w->damageScale = 1;
    return w;
  }
  // Counts every FXAmmo under the head, whatever started it, so a test should see 0 before the
  // blow it is interested in.
  int StunEffectsOn(BodyPart* head) const {
    int n = 0;
    for (auto* fxAmmo : head->gameObject()->GetComponentsInChildren<FXAmmo>()) n += fxAmmo ? 1 : 0;
    return n;
  }

  Player* player = nullptr;
  EnemyAI* enemy = nullptr;
};

TEST_F(AbilityTest, BonusDamageRoundsHalvesToEven) {
  struct Case {
    float scale;
    int original, expected;
  };
  // 1.5 x 101 = 151.5 goes up to 152, but 1.5 x 99 = 148.5 goes down to 148, where plain rounding
  // up of halves would give 149. The nulls passed below mean the sum must depend on nothing but
  // the scale and the damage.
  for (Case c : {Case{1.5f, 101, 152}, Case{1.5f, 99, 148}, Case{0.004f, 100, 0}, Case{2, 180, 360}}) {
    AbilityInfo info = BonusDamage(c.scale).OnTrigger(nullptr, nullptr, nullptr, c.original);
    EXPECT_EQ(info.modifyDamaged, c.expected) << c.scale << " x " << c.original;
    EXPECT_EQ(info.modifyTextType, TextType::Large);
  }
}

// The two results of an ability are used separately: a modifyDamaged of 0 leaves the blow at 100,
// while modifyTextType still makes the number large.
TEST_F(AbilityTest, TinyBonusKeepsTheDamageButShowsItLarge) {
  Weapon* hammer = Arm(player, 6, std::make_shared<BonusDamage>(0.004f));
  player->damage = 100;  // 0.004 x 100 rounds to 0
  Hit(enemy->GetPart(BodyPartName::Body), hammer->gameObject());
  EXPECT_EQ(enemy->health, 1000 - 100) << "a bonus of 0 is ignored";
  ASSERT_NE(LastNumber(), nullptr);
  EXPECT_EQ(LastText(), "-100");
  EXPECT_EQ(LastNumber()->damageText->fontSize, DamageShower::kLargeFontSize);

  hammer->ability = std::make_shared<BonusDamage>(1.5f);
  // A different segment from the first blow, because a segment just hit has a cool-down. The leg's
  // factor is applied before the bonus.
  Hit(enemy->GetPart(BodyPartName::ULegLeft), hammer->gameObject());
  EXPECT_EQ(LastText(), "-120") << "a real bonus replaces the damage: 100 x 0.8 = 80, x 1.5";
}

TEST_F(AbilityTest, StunStopsOnlyAHeadHitVictimForItsDuration) {
  Weapon* katana = Arm(player, 10, std::make_shared<Stun>(1.5f));
  // The stun works by switching this component off, so it has to be on first or the checks below
  // would prove nothing.
  enemy->SetEnabled(true);
  BodyPart* head = enemy->GetPart(BodyPartName::Head);
  Hit(enemy->GetPart(BodyPartName::ArmLeft), katana->gameObject());
  EXPECT_TRUE(enemy->enabled()) << "an arm hit stuns nobody";
  EXPECT_EQ(StunEffectsOn(head), 0);
  Hit(head, katana->gameObject());
  EXPECT_FALSE(enemy->enabled());
  EXPECT_EQ(StunEffectsOn(head), 1) << "the stars hang on the head";
  // 1.4 s and then 0.2 s more put the two checks on either side of the 1.5 s stun.
  RunGameSeconds(1.4);
  EXPECT_FALSE(enemy->enabled());
  RunGameSeconds(0.2);
  EXPECT_TRUE(enemy->enabled()) << "awake again after 1.5 s";
}

TEST_F(AbilityTest, AStunnedFighterThatDiesStaysOff) {
  Weapon* katana = Arm(player, 10, std::make_shared<Stun>(1.0f));
  enemy->SetEnabled(true);
  Hit(enemy->GetPart(BodyPartName::Head), katana->gameObject());
  ASSERT_FALSE(enemy->enabled());
  enemy->TakeDamage(100000);
  // Past the end of the 1 s stun: waking up must not switch a fighter back on that died in the
  // meantime.
  RunGameSeconds(1.2);
  EXPECT_TRUE(enemy->isDead);
  EXPECT_FALSE(enemy->enabled());
}

// The heal is 0.05 of the maximum health, 50 of 1000, and not of the blow, which would give 9. At
// full health the number still says +50 though nothing is gained.
TEST_F(AbilityTest, LifestealShowsTheNominalHealEvenAtFullHealth) {
  Weapon* scepter = Arm(player, 11, std::make_shared<Lifesteal>(0.05f));
  Hit(enemy->GetPart(BodyPartName::Body), scepter->gameObject());
  EXPECT_EQ(player->health, 1000);
  // The heal number is shown before the hit's own number; find it among the live ones.
  bool shown = false;
  for (auto* d : engine::FindObjectsOfType<DamageShower>())
    if (d->damageText && d->damageText->text == "+50") shown = true;
  EXPECT_TRUE(shown);
  EXPECT_EQ(enemy->health, 1000 - 180) << "the blow itself is unchanged";
  ASSERT_TRUE(player->healFX);
  EXPECT_TRUE(player->healFX->gameObject()->activeSelf());
  EXPECT_EQ(player->healFX->AnimationName(), "HP recover");

  player->health = 900;
  scepter->ability = std::make_shared<Lifesteal>(0.05f);
  RunGameSeconds(1.1);  // past the segment's cool-down
  Hit(enemy->GetPart(BodyPartName::Body), scepter->gameObject());
  // From 900 the full 50 fits under the maximum; 0.05 of the current health would have given only
  // 45.
  EXPECT_EQ(player->health, 950);
}

TEST_F(AbilityTest, ShieldBlocksTheBlowWithAFlash) {
  // Here the ability belongs to the fighter being hit, and the attacker's weapon has none, so the
  // block alone decides the result.
  Arm(player, 7, std::make_shared<Block>());
  Weapon* enemySword = Arm(enemy, 4, nullptr);
  Hit(player->GetPart(BodyPartName::Body), enemySword->gameObject());
  EXPECT_EQ(player->health, 1000);
  EXPECT_EQ(LastText(), "Block");
  ASSERT_TRUE(player->shieldFX);
  EXPECT_TRUE(player->shieldFX->gameObject()->activeSelf());
  EXPECT_EQ(player->shieldFX->AnimationName(), "shield");
  RunGameSeconds(Block::kFlashTime + 0.05);
  EXPECT_NE(player->shieldFX->AnimationName(), "shield") << "the flash is cut short";
  EXPECT_TRUE(player->shieldFX->gameObject()->activeSelf()) << "its object stays on";
}

TEST_F(AbilityTest, ShippedAbilitiesMatchTheirWeapons) {
  struct Case {
    int type;
    AbilityType kind;
  };
  // The type tells only defence from offence, and three of these share Offense; the casts at the
  // end pin down the exact class.
  for (Case c : {Case{7, AbilityType::Defense}, Case{10, AbilityType::Offense}, Case{11, AbilityType::Offense},
                 Case{6, AbilityType::Offense}}) {
    // Taken straight from the manager, because Arm would overwrite the very ability and chance
    // this test looks at.
    Weapon* w = manager->GetWeapon(static_cast<WeaponType>(c.type));
    ASSERT_TRUE(w->ability) << c.type;
    EXPECT_EQ(w->ability->Type(), c.kind) << c.type;
    EXPECT_GT(w->abilityChance, 0);
  }
  EXPECT_NE(dynamic_cast<Block*>(manager->GetWeapon(WeaponType::Shield)->ability.get()), nullptr);
  EXPECT_NE(dynamic_cast<Stun*>(manager->GetWeapon(WeaponType::Katana)->ability.get()), nullptr);
  EXPECT_NE(dynamic_cast<Lifesteal*>(manager->GetWeapon(WeaponType::Scepter)->ability.get()), nullptr);
  EXPECT_NE(dynamic_cast<BonusDamage*>(manager->GetWeapon(WeaponType::Hammer)->ability.get()), nullptr);
}

}  // namespace
