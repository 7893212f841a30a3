#pragma once
// Rates a won level in stars by its missions: winning gives one, enough health left a second, and
// the level's third mission a third. Keeps what the fight did (items used, headshots, time).
#include <cstdint>

#include "foundation/Singleton.h"
#include "match/Mission3.h"
#include "match/MissionChangedTable.h"

namespace brawlix {

class MissionController : public Singleton<MissionController> {
 public:
  int32_t mission2Number = 0;
  int32_t mission3Number = 0;
  Mission3 mission3type = Mission3::DontUseItem;
  int32_t levelId = 0;
  int32_t chapterId = 0;
  MissionChangedTable missionChanging;

  int32_t LevelId() const { return levelId; }
  int32_t ChapterId() const { return chapterId; }
  void SetMission(int32_t mission2, Mission3 type3, int32_t mission3, int32_t level, int32_t chapter);
  void MissionReset() { missionChanging = MissionChangedTable{}; }
  // One to three stars for the fight just won; stored as the level's best.
  int32_t GetMissionStar();
};

}  // namespace brawlix
