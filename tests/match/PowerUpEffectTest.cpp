// The four power-up effects on the player's template: heal, power buff, shield and random weapon.
#include <gtest/gtest.h>

#include <memory>

#include "MatchFixture.h"
#include "content/PowerUps.h"
#include "content/Weapons.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TextMesh.h"
#include "fighters/Weapon.h"
#include "fighters/WeaponManager.h"
#include "match/DamageShower.h"
#include "match/DamageShowerController.h"
#include "match/Heal.h"
#include "match/PowerBuff.h"
#include "match/RandomWeapon.h"
#include "match/Shield.h"

using brawlix::PowerUp;

class PowerUpEffects : public MatchWorld {
 protected:
  void SetUp() override {
    MatchWorld::SetUp();
    // Animations advance with the render system, here without a renderer.
    rt.AddSystem(std::make_unique<engine::RenderSystem>());
    weapons = content::BuildWeaponManager(nullptr);
    // A fixed seed makes the random weapon picks the same on every run.
    weapons->random.Seed(11);
    player = MakePlayer({0, 0});
    brawlix::Player::instance = player;
    rt.Frame();
  }
  // Gives an empty string when no number has been shown, so a missing number fails the comparison
  // instead of crashing.
  std::string LastNumber() const {
    auto* shown = fx.damageShower->lastText.Get();
    return shown && shown->damageText ? shown->damageText->text : "";
  }
  brawlix::Player* player = nullptr;
  brawlix::WeaponManager* weapons = nullptr;
};

// Later tests fetch their effect by these positions, 2 for the buff and 3 for the random weapon,
// and use the cast result unchecked; a new order in the template must be followed there.
TEST_F(PowerUpEffects, TheTemplateCarriesOneEffectPerPowerUpInOrder) {
  ASSERT_EQ(player->fxList.size(), 4u);
  EXPECT_TRUE(dynamic_cast<brawlix::Shield*>(player->fxList[0].Get()));
  EXPECT_TRUE(dynamic_cast<brawlix::Heal*>(player->fxList[1].Get()));
  EXPECT_TRUE(dynamic_cast<brawlix::PowerBuff*>(player->fxList[2].Get()));
  EXPECT_TRUE(dynamic_cast<brawlix::RandomWeapon*>(player->fxList[3].Get()));
}

// The heal is 35 % of the maximum, not of the current health: 1010 gives 353.5, rounded to 354,
// and 100 + 354 = 454. With 900 of 1000 the sum of 1250 is capped at 1000, but the number shown is
// still +350.
TEST_F(PowerUpEffects, HealGivesNearestThirtyFivePercentAndAlwaysShowsIt) {
  struct Case {
    int max, health, expectHealth;
    const char* shown;
  };
  // 353.5 and 360.5 round to the even neighbour; a full fighter still reads the whole heal.
  for (Case c : {Case{1000, 500, 850, "+350"}, Case{1010, 100, 454, "+354"}, Case{1030, 100, 460, "+360"},
                 Case{1000, 1000, 1000, "+350"}, Case{1000, 900, 1000, "+350"}}) {
    // SetHealth brings in the case's maximum; the current health is then overwritten directly, so
    // the order matters.
    player->SetHealth(c.max, true);
    player->health = c.health;
    player->UsePowerUp(PowerUp::Heal);
    EXPECT_EQ(player->Health(), c.expectHealth) << c.max << "/" << c.health;
    EXPECT_EQ(LastNumber(), c.shown) << c.max << "/" << c.health;
    // Forgetting the last number keeps a case from passing on the text of the one before, as
    // several expect the same +350.
    fx.damageShower->lastText = nullptr;
  }
}

// The buff multiplies damage by 1.5, from 180 to 270. The second use comes at 0.6 of the duration
// and the check at 1.1: a restarted timer would still be running then, until 1.6.
TEST_F(PowerUpEffects, PowerBuffRaisesDamageForItsDurationAndIgnoresASecondUse) {
  auto* buff = dynamic_cast<brawlix::PowerBuff*>(player->fxList[2].Get());
  ASSERT_EQ(player->damage, 180);
  player->UsePowerUp(PowerUp::PowerBuff);
  EXPECT_EQ(player->damage, 270);
  EXPECT_TRUE(buff->isUsing);
  RunGameSeconds(buff->duration * 0.6);
  player->UsePowerUp(PowerUp::PowerBuff);  // ignored: the first timer still decides the end
  RunGameSeconds(buff->duration * 0.5);
  EXPECT_EQ(player->damage, 180) << "over after one duration from the first use";
  EXPECT_FALSE(buff->isUsing);
  player->UsePowerUp(PowerUp::PowerBuff);
  EXPECT_EQ(player->damage, 270) << "usable again once over";
}

TEST_F(PowerUpEffects, ShieldMakesThePlayerImmuneUntilItsAnimationEnds) {
  player->UsePowerUp(PowerUp::Shield);
  EXPECT_TRUE(player->isImmune);
  // The two checks lie 0.2 seconds before and 0.2 seconds after the expected end, which leaves
  // room for frame steps.
  RunGameSeconds(content::kShieldSeconds - 0.2);
  EXPECT_TRUE(player->isImmune);
  RunGameSeconds(0.4);
  EXPECT_FALSE(player->isImmune);
}

TEST_F(PowerUpEffects, RandomWeaponGoesToTheFreeHandShowsAfterItsFlashAndIsGoneAfterItsDuration) {
  // The template's sword sits in the left hand: the right one is free.
  content::ArmFighter(player, {4, 0});
  auto* effect = dynamic_cast<brawlix::RandomWeapon*>(player->fxList[3].Get());
  player->UsePowerUp(PowerUp::RandomWeapon);
  brawlix::Weapon* given = weapons->GetPlayerWeapon(brawlix::Hand::Right);
  ASSERT_NE(given, nullptr);
  // The manager and the hand each keep their own record of the weapon, and both have to agree when
  // it is given and when it is gone.
  EXPECT_EQ(player->GetHand(brawlix::Hand::Right)->weaponAttached.Get(), given);
  EXPECT_FALSE(given->gameObject()->activeSelf()) << "hidden while the appear flash plays";
  RunGameSeconds(1);
  EXPECT_TRUE(given->gameObject()->activeSelf());
  player->UsePowerUp(PowerUp::RandomWeapon);  // the right hand is still busy with the first
  EXPECT_EQ(weapons->GetPlayerWeapon(brawlix::Hand::Right), given);
  // Together with the second above, this passes one duration since the first use, so the ignored
  // second use must not have prolonged the weapon's stay.
  RunGameSeconds(effect->duration);
  EXPECT_EQ(weapons->GetPlayerWeapon(brawlix::Hand::Right), nullptr);
  EXPECT_EQ(player->GetHand(brawlix::Hand::Right)->weaponAttached.Get(), nullptr);
  EXPECT_NE(weapons->GetPlayerWeapon(brawlix::Hand::Left), nullptr) << "the own weapon stays";
}

TEST_F(PowerUpEffects, WithBothHandsFullTheLowerRankedWeaponMakesWay) {
  content::ArmFighter(player, {1, 4});  // knife left, sword right
  brawlix::Weapon* knife = weapons->GetPlayerWeapon(brawlix::Hand::Left);
  brawlix::Weapon* sword = weapons->GetPlayerWeapon(brawlix::Hand::Right);
  ASSERT_TRUE(knife && sword);
  // The choice is read before the power-up is used, because the use itself changes which weapons
  // are held.
  const brawlix::Hand picked = static_cast<brawlix::Hand>(weapons->PlayerWeaponCompare());
  // A Ref turns empty once its object is destroyed, which a raw pointer could not show. The frame
  // below gives the destruction time to take effect.
  engine::Ref<brawlix::Weapon> replaced(picked == brawlix::Hand::Left ? knife : sword);
  player->UsePowerUp(PowerUp::RandomWeapon);
  rt.Frame();
  EXPECT_FALSE(replaced) << "the replaced weapon is destroyed, not left in the hand";
  ASSERT_NE(weapons->GetPlayerWeapon(picked), nullptr);
  RunGameSeconds(dynamic_cast<brawlix::RandomWeapon*>(player->fxList[3].Get())->duration + 0.1);
  EXPECT_EQ(weapons->GetPlayerWeapon(picked), nullptr) << "that hand is empty afterwards";
}
