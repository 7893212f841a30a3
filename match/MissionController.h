#pragma once
// Rates a won level in stars by its missions: winning gives one, enough health left a second, and
// the level's third mission a third. Keeps what the fight did (items used, headshots, time).
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Object.h"

#include "foundation/Singleton.h"
#include "match/Mission3.h"
#include "match/MissionChangedTable.h"

namespace engine {
class Text;
}

namespace brawlix {

class MissionController : public Singleton<MissionController> {
 public:
  static inline const std::string KillAllEnemies = "Kill all enemies";
  static inline const std::string HaveHealthLeft = "Have 0% health left";
  static inline const std::array<std::string, 3> Mission3String = {"Don't use any items", "Headshot 0 times",
                                                                   "Complete level in 0 seconds"};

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
  // The three mission texts, each template's digits replaced by the mission's number.
  std::array<std::string, 3> MissionTexts() const;
  void SetMissionTexts(const std::vector<engine::Ref<engine::Text>>& textMissions) const;
  // A template with every decimal digit replaced by the number ("Have 0% health left", 50).
  static std::string FillNumber(const std::string& templ, int32_t number);
  // One to three stars for the fight just won; stored as the level's best.
  int32_t GetMissionStar();
};

}  // namespace brawlix
