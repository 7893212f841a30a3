#pragma once
// Running counts of the current fight, for the run summary and the autoplay bot.

namespace brawlix {

struct FightStats {
  int hitsDealt = 0;  // damaging hits on enemy segments, the player's or a trap's
  int hitsTaken = 0;  // damaging hits on the player's segments
  int damageDealt = 0;
  int damageTaken = 0;
  int blocked = 0;  // hits stopped by a shield ability
  int enemiesKilled = 0;

  static FightStats& Current();
  static void Reset() { Current() = FightStats{}; }
};

}  // namespace brawlix
