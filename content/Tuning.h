#pragma once
// The shared tuning assets, read from assets/Resources/Tuning/*.json. A missing or mistyped field
// throws content::DataError naming the file and the field.
#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>
#include <vector>

#include "fighters/BounceConfig.h"
#include "fighters/CollisionEffectConfig.h"
#include "fighters/PuppetConfig.h"
#include "fighters/StickmanBaseStats.h"
#include "match/SlowmotionConfig.h"

namespace content {

struct PlayerTuning {
  std::shared_ptr<brawlix::StickmanBaseStats> stats;
  float maximumVelo = 16;
  float upScale = 1.5f;
};

struct Tuning {
  PlayerTuning player;
  std::shared_ptr<brawlix::StickmanBaseStats> enemyStats;
  std::shared_ptr<brawlix::PuppetConfig> puppet;
  std::shared_ptr<brawlix::BounceConfig> bounce;
  std::shared_ptr<brawlix::CollisionEffectConfig> collision;
  std::shared_ptr<brawlix::SlowmotionConfig> slowmotion;
};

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
