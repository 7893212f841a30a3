#pragma once
// The shared tuning assets, read from assets/Resources/Tuning/*.json. A missing or mistyped field
// throws content::DataError naming the file and the field.
#include <nlohmann/json_fwd.hpp>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "fighters/BounceConfig.h"
#include "fighters/CollisionEffectConfig.h"
#include "fighters/PuppetConfig.h"
#include "fighters/StickmanBaseStats.h"
#include "foundation/WeaponMaterial.h"
#include "match/SlowmotionConfig.h"

namespace content {

struct PlayerTuning {
  std::shared_ptr<brawlix::StickmanBaseStats> stats;
  float maximumVelo = 16;
  float upScale = 1.5f;
  // The share of the damage table the player's limbs take (PlayerStats.json "hurtShare").
  float hurtShare = 0.25f;
};

// One weapon template's fight numbers and its place in the hand (Tuning/Weapons.json, keyed by the
// template's name: "Knife" for "Weapon Knife").
struct WeaponTuning {
  enum class Ability { None, Block, BonusDamage, Lifesteal, Stun };

  brawlix::WeaponMaterial material = brawlix::WeaponMaterial::Other;
  int level = 1;
  float damageScale = 1;
  bool needFlip = false;
  Ability ability = Ability::None;
  // The bonus damage factor, the share of damage stolen, or the stun's seconds.
  float abilityValue = 0;
  int abilityChance = 0;
  // Where the weapon sits on the forearm (the fist is at (0, -0.3)) and its turn there in degrees:
  // by default out of the fist, tipped 18 degrees forward.
  engine::Vec2 holdAt{0, -0.3f};
  float holdTurn = 198;
  // The slow-motion zone around the weapon, in its own frame.
  engine::Vec2 zoneCentre{0, 0};
  float zoneRadius = 1;
};

struct Tuning {
  PlayerTuning player;
  std::shared_ptr<brawlix::StickmanBaseStats> enemyStats;
  // The share of a trap's damage enemies' limbs take (EnemyStats.json "trapShare").
  float enemyTrapShare = 1;
  std::shared_ptr<brawlix::PuppetConfig> puppet;
  std::shared_ptr<brawlix::BounceConfig> bounce;
  std::shared_ptr<brawlix::CollisionEffectConfig> collision;
  std::shared_ptr<brawlix::SlowmotionConfig> slowmotion;
  // Every weapon template's, by template name.
  std::map<std::string, WeaponTuning> weapons;
};

// The template names Tuning/Weapons.json must hold, in type order, then the shuriken and the nunchaku.
inline constexpr const char* kTunedWeapons[] = {"Knife",   "Glove",    "BaseballBat", "Sword", "Gauntlet",
                                                "Hammer",  "Shield",   "Stick",       "Spear", "Katana",
                                                "Scepter", "Shuriken", "Nunchaku"};

// Loads every tuning file once and keeps it; later calls return the same records.
const Tuning& GetTuning();
// Drops the cache (tests that swap the assets folder).
void ResetTuning();
// The tuning files, by name under Resources/Tuning ("PlayerStats", ...).
const std::vector<std::string>& TuningFileNames();
// Reads one tuning file, parsed by ParseJsonData, into its part of `into`, with the checks
// GetTuning makes.
void ReadTuningJson(const std::string& name, const nlohmann::json& j, Tuning& into);

}  // namespace content
