/*
 * Holds the single shared set of fight counts and registers its reset with the engine.
 */
#include "fighters/FightStats.h"

#include "engine/core/RunEnd.h"

namespace brawlix {

FightStats& FightStats::Current() {
  static FightStats stats;
  return stats;
}

namespace {
const engine::ResetAtRunEnd resetStats{&FightStats::Reset};
}  // namespace

}  // namespace brawlix
