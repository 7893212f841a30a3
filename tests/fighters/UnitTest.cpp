/*
 * Checks the health, damage and booster arithmetic of a fighter's control, without sprites or
 * physics. The fixture puts a minimal subclass on a game object and listens on the event bus, so
 * tests can compare the stored numbers with the health fractions that were posted.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "fighters/StickmanControl.h"
#include "foundation/EventDispatcher.h"

using namespace brawlix;

namespace {

struct TestFighter : StickmanControl {
  int extraDies = 0;
  void OnGameStart() override {}
  void ExtraDie(Weapon*, Weapon*) override { ++extraDies; }
};

class UnitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    bus = engine::GameObject::Create("bus")->AddComponent<EventDispatcher>();
    // The payload must be a float, since any_cast throws on any other type.
    bus->RegisterListener(EventID::PlayerHPChanged, EventCallback([this](std::any v) { posted.push_back(std::any_cast<float>(v)); }));
    f = engine::GameObject::Create("fighter")->AddComponent<TestFighter>();
    f->postEventID = EventID::PlayerHPChanged;
    f->maxHealth = 1000;
    f->health = 1000;
    f->damage = 180;
  }
  engine::Runtime rt;
  EventDispatcher* bus = nullptr;
  TestFighter* f = nullptr;
  std::vector<float> posted;
};

TEST_F(UnitTest, BoosterRoundsHalvesToEven) {
  struct Case {
    float booster;
    int base, boosted;
  };
  // 12.5% of 180 is 22.5, which rounds to the even 22 and gives 202, where rounding halves up
  // would give 203.
  for (Case c : {Case{0, 180, 180}, Case{12.5f, 180, 202}, Case{12.5f, 1000, 1125}, Case{15, 180, 207},
                 Case{12.5f, 188, 212} /* 23.5 -> 24 */}) {
    // Written directly, because SetBooster would also change the health.
    f->booster = c.booster;
    f->damage = c.base;
    f->maxHealth = c.base;
    EXPECT_EQ(f->Damage(), c.boosted) << c.booster << " on " << c.base;
    EXPECT_EQ(f->MaxHealth(), c.boosted);
  }
  f->booster = 12.5f;
  f->SetDamage(190);
  EXPECT_EQ(f->damage, 190) << "writing stores the base";
}

TEST_F(UnitTest, BoosterHealsOrCuts) {
  f->maxHealth = 1000;
  f->health = 500;
  f->SetBooster(12.5f);
  EXPECT_EQ(f->health, 1125) << "a boost heals to the boosted maximum";
  f->SetBooster(0);
  EXPECT_EQ(f->health, 1000) << "removing it cuts to the plain maximum";
}

TEST_F(UnitTest, DamageClampsPostsAndDiesOnce) {
  f->TakeDamage(5000);
  EXPECT_EQ(f->health, 0);
  EXPECT_TRUE(f->isDead);
  EXPECT_FALSE(f->enabled()) << "a dead fighter's control is off";
  f->TakeDamage(10);
  EXPECT_EQ(f->extraDies, 1);
  // The second hit still posts, but does not run the death hook again.
  EXPECT_EQ(posted, (std::vector<float>{0.0f, 0.0f}));
}

TEST_F(UnitTest, PercentHealReturnsTheNominalAmount) {
  f->health = 900;
  // Returns 35% of the maximum 1000, although only 100 was missing.
  EXPECT_EQ(f->Heal(0.35f), 350);
  EXPECT_EQ(f->health, 1000);
  EXPECT_EQ(posted.back(), 1.0f);
  f->Heal(-2000);
  EXPECT_EQ(f->health, 0) << "never below zero";
}

TEST_F(UnitTest, SetHealthAndDamageBuff) {
  f->health = 1200;
  f->SetHealth(800, false);
  EXPECT_EQ(f->MaxHealth(), 800);
  EXPECT_EQ(f->health, 800);
  f->SetHealth(1500, true);
  EXPECT_EQ(f->health, 1500);
  EXPECT_TRUE(posted.empty()) << "SetHealth posts nothing";

  f->DamageUp();
  f->SetDamage(100);
  // The flag is already set, so the 100 is not taken as the new base and DamageDown goes back to
  // 180.
  f->DamageUp();
  EXPECT_EQ(f->damage, 100) << "a second DamageUp does nothing";
  f->DamageDown();
  EXPECT_EQ(f->damage, 180);
  EXPECT_FALSE(f->isDamageUp);
  f->DamageDown();
  EXPECT_EQ(f->damage, 180);
}

}  // namespace
