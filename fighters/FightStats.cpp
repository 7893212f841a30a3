/*
 * Keeps one set of counters, created on first use and shared by all callers.
 */
#include "fighters/FightStats.h"

namespace brawlix {

FightStats& FightStats::Current() {
  static FightStats stats;
  return stats;
}

}  // namespace brawlix
