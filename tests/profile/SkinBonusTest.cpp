// The equipped skin's health and damage bonuses from the shipped catalogue, in a fight built from
// the game's templates and in the sandbox fight of the executable.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <stdlib.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include "content/Effects.h"
#include "content/ShopCatalog.h"
#include "engine/physics/Physics2D.h"
#include "engine/platform/Device.h"
#include "fighters/EnemyAI.h"
#include "fighters/Weapon.h"
#include "fighters/WeaponManager.h"
#include "match/MissionController.h"
#include "profile/PlayerPersistentData.h"
#include "profile/ShopGridItemEvent.h"
#include "tests/fighters/FighterFixture.h"

using namespace brawlix;

namespace {

// Compares the equipped skin's bonuses in the catalogue with the health a player gets and the
// damage a blow does. The fixture loads the shipped catalogue and sets a player and an enemy ten
// units apart without gravity, and the test equips each skin in turn and lands one hit. A second
// test, outside the fixture, stores a skin in a profile file and runs the real executable on it.
// The skin must be stored as used before health is set from it.
class SkinBonus : public FighterWorld {
 protected:
  void SetUp() override {
    FighterWorld::SetUp();
    ShopGridItemEvent::Unload();
    content::EnsureShopCatalog();
    engine::Physics2D::SetGravity({0, 0});
    fx = content::BuildMatchEffects();
    engine::GameObject::Create("missions")->AddComponent<MissionController>();
    engine::GameObject::Create("weapons")->AddComponent<WeaponManager>();
    player = MakePlayer({-5, 0});
    {
      engine::BuildScope scope;
      enemy = content::BuildEnemy(nullptr, StickmanSkin::Classic)->GetComponent<EnemyAI>();
      enemy->transform()->SetPosition({5, 0, 0});
    }
    enemy->OnSpawn(content::layer::kEnemy, EventID::Enemy1HPChanged);
    rt.Frame();
  }
  void TearDown() override {
    ShopGridItemEvent::Unload();
    FighterWorld::TearDown();
  }
  content::MatchEffects fx;
  Player* player = nullptr;
  EnemyAI* enemy = nullptr;
};

TEST_F(SkinBonus, TheEquippedSkinSetsHealthAndDamage) {
  BodyPart* body = enemy->GetPart(BodyPartName::Body);
  // A scale of 1 makes the health lost equal to the blow, so it can be compared with Damage()
  // directly.
  body->GetComponent<DamageTaker>()->damagedScale = 1;
  for (int skin = 0; skin < kStickmanSkinCount; ++skin) {
    const SkinInfo* info = ShopGridItemEvent::GetSkinInfo(skin);
    ASSERT_NE(info, nullptr);
    PlayerPersistentData::SetUsedItem(LoadingItem::Skin, skin);
    player->SetHealthBySkin(true);
    // Repeats the calculation in float and cuts the fraction; a bonus of 0.25 gives 1250.
    int health = static_cast<int>((info->healthScaleUp + 1.0f) * 1000.0f);
    EXPECT_EQ(player->MaxHealth(), health) << info->name;
    EXPECT_EQ(player->health, health) << info->name;

    // One blow of the bare hand: 180 with the skin's damage bonus, cut.
    int expected = static_cast<int>(180 * (1.0 + static_cast<double>(info->damageScaleUp)) + 1e-6);
    EXPECT_EQ(player->Damage(), expected) << info->name;
    // Refilled for every skin so that losses do not add up and the enemy stays far from zero.
    enemy->health = enemy->maxHealth = 5000;
    rt.RunSeconds(1.1);  // past the body's cool-down
    Hit(body, player->GetPart(BodyPartName::HandRight)->gameObject());
    EXPECT_EQ(5000 - enemy->health, expected) << info->name;
  }
  // Skins do differ: the default fighter is plain, the last skins are stronger.
  EXPECT_EQ(ShopGridItemEvent::GetSkinInfo(0)->damageScaleUp, 0);
  // Skin ids run from 0 to 12, so 12 is the last of the thirteen.
  EXPECT_GT(ShopGridItemEvent::GetSkinInfo(12)->damageScaleUp, 0);
  EXPECT_GT(ShopGridItemEvent::GetSkinInfo(12)->healthScaleUp, 0);
}

// Collects only standard output, since log lines on the error stream would spoil the JSON. If the
// process cannot be started the result is an empty string, which the caller's parse then rejects.
std::string Brawlix(const std::string& args) {
  std::string cmd = std::string(BRAWLIX_BUILD_DIR) + "/brawlix " + args + " 2>/dev/null";
  std::string out;
  FILE* p = popen(cmd.c_str(), "r");
  std::array<char, 1024> buf{};
  while (p && fgets(buf.data(), buf.size(), p)) out += buf.data();
  if (p) pclose(p);
  return out;
}

TEST(SkinBonusFight, TheSandboxFightsInTheEquippedSkin) {
  std::string pattern = (std::filesystem::temp_directory_path() / "brawlix-skin-XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  std::string profile = pattern + "/profile.db";
  ASSERT_TRUE(engine::Prefs::Open(profile));
  PlayerPersistentData::SetUsedItem(LoadingItem::Skin, 12);
  // The executable is a separate process that learns the skin only from this file, so the profile
  // is closed before it starts.
  engine::Prefs::Close();
  std::string out = Brawlix("--headless --scene sandbox --seconds 4 --profile " + profile);
  // Removed before the assertions, because a failed ASSERT returns at once and would leave the
  // folder behind.
  std::filesystem::remove_all(pattern);
  // The false argument turns exceptions off: bad output gives a discarded value, and the next line
  // can print it.
  nlohmann::json j = nlohmann::json::parse(out, nullptr, false);
  ASSERT_FALSE(j.is_discarded()) << out;
  EXPECT_EQ(j.value("playerMaxHealth", 0), 1250) << "skin 12 adds a quarter: " << out;
}

}  // namespace
