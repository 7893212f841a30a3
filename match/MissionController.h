#pragma once
// Rates a won level in stars by its missions. Grows with the win screen; for now it keeps what
// the fight did (items used, headshots, time).
#include "foundation/Singleton.h"
#include "match/MissionChangedTable.h"

namespace brawlix {

class MissionController : public Singleton<MissionController> {
 public:
  MissionChangedTable missionChanging;
  void MissionReset() { missionChanging = MissionChangedTable{}; }
};

}  // namespace brawlix
