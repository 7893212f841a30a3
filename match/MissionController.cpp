#include "match/MissionController.h"

#include "fighters/Player.h"
#include "profile/PlayerPersistentData.h"

namespace brawlix {

void MissionController::SetMission(int32_t mission2, Mission3 type3, int32_t mission3, int32_t level, int32_t chapter) {
  mission2Number = mission2;
  mission3type = type3;
  mission3Number = mission3;
  levelId = level;
  chapterId = chapter;
}

int32_t MissionController::GetMissionStar() {
  Player* p = Player::instance.Get();
  float percent = p ? p->GetPercentHealth() : 0.0f;
  int32_t star = 1;
  if (percent >= static_cast<float>(mission2Number)) {
    star = 2;
    bool third = false;
    switch (mission3type) {
      case Mission3::DontUseItem:
        third = !missionChanging.isAlreadyUsedItem;
        break;
      case Mission3::Headshot:
        third = missionChanging.headshotTime >= mission3Number;
        break;
      case Mission3::CompleteLevelInTime:
        third = missionChanging.completingSecond <= mission3Number;
        break;
    }
    if (third) ++star;
  }
  PlayerPersistentData::SetLevelStar(chapterId, levelId, star);
  return star;
}

}  // namespace brawlix
