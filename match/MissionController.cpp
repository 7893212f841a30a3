/*
 * Holds the missions of the chosen level and turns the outcome of a won fight into stars.
 * SetMission has to run first, because the texts and the rating read the numbers it stores. It
 * leaves missionChanging alone, so counters from an earlier fight stay until MissionReset.
 */
#include "match/MissionController.h"

#include <cctype>

#include "engine/ui/Text.h"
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

// Works digit by digit, so a template needs a one-digit placeholder: "Headshot 0 times" with 12
// gives "Headshot 12 times", while a "10" in it would become "1212".
std::string MissionController::FillNumber(const std::string& templ, int32_t number) {
  std::string out;
  const std::string n = std::to_string(number);
  for (char c : templ) {
    if (std::isdigit(static_cast<unsigned char>(c)))
      out += n;
    else
      out += c;
  }
  return out;
}

std::array<std::string, 3> MissionController::MissionTexts() const {
  const auto third = static_cast<size_t>(mission3type);
  return {KillAllEnemies, FillNumber(HaveHealthLeft, mission2Number),
          third < Mission3String.size() ? FillNumber(Mission3String[third], mission3Number) : std::string()};
}

void MissionController::SetMissionTexts(const std::vector<engine::Ref<engine::Text>>& textMissions) const {
  const auto texts = MissionTexts();
  for (size_t i = 0; i < textMissions.size() && i < texts.size(); ++i)
    if (textMissions[i]) textMissions[i]->SetText(texts[i]);
}

int32_t MissionController::GetMissionStar() {
  Player* p = Player::instance.Get();
  float percent = p ? p->GetPercentHealth() : 0.0f;
  int32_t star = 1;
  // The third mission counts only once the health one is met: with mission2Number 50, a player at
  // 40 percent gets one star whatever else was achieved. No player counts as 0 percent.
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
