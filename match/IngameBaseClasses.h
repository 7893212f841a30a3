#pragma once
// The level data records, read from the chapter files and the survival file and never changed
// afterwards. Plain values: whoever loads them shares them by pointer for as long as it needs.
#include <cstdint>
#include <string>
#include <vector>

#include "fighters/EnemyTypes.h"
#include "fighters/StickmanSkin.h"
#include "fighters/TrapType.h"
#include "fighters/WeaponType.h"
#include "match/Mission3.h"
#include "profile/Background.h"

namespace brawlix {

// Survival wave n plays wave n mod 25 of its file, one health coefficient stronger every cycle.
inline constexpr int32_t kSurvivalWaveCycle = 25;

// An item the menus show in a grid.
struct UIItem {
  int32_t id = 0;
};

struct EnemySpawn {
  EnemyType type = EnemyType::Creeps;
  // Index of the enemy template (story only; survival draws the skin itself).
  StickmanSkin skin = StickmanSkin::Classic;
  WeaponType left = WeaponType::None;
  WeaponType right = WeaponType::None;
  // Colour variant; carried, read by nothing yet.
  int32_t colorMap = 0;
};

struct EnemyWave {
  // One to three enemies that appear together.
  std::vector<EnemySpawn> enemySpawns;
  // Multiplier of the enemies' base health (story), or the base of the survival scale.
  float coefficientHP = 1;
};

struct TrapSpawn {
  float x = 0;
  float y = 0;
  // Degrees about the axis into the screen.
  float rotation = 0;
  TrapType type = TrapType::Thorn;
};

struct Level : UIItem {
  Mission3 mission3Type = Mission3::DontUseItem;
  std::vector<EnemyWave> enemyWaves;
  std::vector<TrapSpawn> traps;
};

struct Chapter : UIItem {
  // Marks the tutorial's chapter.
  static constexpr int32_t TUTORIAL_ID = 999;
  // The per-chapter star record holds 71 levels.
  static constexpr int MAX_LEVELS = 71;

  std::string name;
  int32_t price = 0;
  int32_t mission2healthLeft = 0;
  int32_t mission3headshotTime = 0;
  int32_t mission3completedSecond = 0;
  int32_t baseReward = 0;
  int32_t reducedBaseReward = 0;
  // In play order; the position is the level number (from 0).
  std::vector<Level> levels;
  Background background = Background::City;
};

}  // namespace brawlix
