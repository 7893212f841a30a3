/*
 * Fills the level select's mission pop-up and then starts the level it describes. Load draws the
 * pop-up and also writes the chosen missions into the shared MissionController, so StartStoryMode
 * passes on only the chapter and level that Load stored. Load must therefore run first.
 */
#include "match/MissionInfoLoad.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "match/BackgroundManager.h"
#include "match/MissionController.h"
#include "menus/PopUpEvent.h"

namespace brawlix {

void MissionInfoLoad::Load(std::shared_ptr<const Chapter> c, int32_t level, int32_t bestStars,
                           const std::string& levelName, Background bg, int32_t mission2Number, Mission3 mission3type,
                           int32_t mission3Number) {
  curItemClicked = bestStars;
  chapter = std::move(c);
  levelId = level;
  if (textLevelName) textLevelName->SetText(levelName);
  if (background)
    if (auto* backdrops = BackgroundManager::Instance()) background->SetIcon(backdrops->GetBackground(bg));
  auto* missions = MissionController::Instance();
  if (!missions) {
    engine::Log::Warning("Something wrong! No mission controller for the mission pop-up");
    return;
  }
  // Goes before SetMissionTexts, which builds its texts from the numbers set here; a null chapter
  // is stored as id 0.
  missions->SetMission(mission2Number, mission3type, mission3Number, levelId, chapter ? chapter->id : 0);
  missions->SetMissionTexts(textMissions);
  // With bestStars 2, stars 0 and 1 show and the rest hide, which also clears a previous level's
  // rating.
  for (size_t i = 0; i < starList.size(); ++i)
    if (starList[i]) starList[i]->SetActive(static_cast<int32_t>(i) < bestStars);
}

void MissionInfoLoad::StartStoryMode() {
  // A pop-up is never on the screen stack: it closes through the pop-up service.
  if (auto* popUps = PopUpEvent::Instance(); popUps && missionPopUp) popUps->OnExitClick(missionPopUp.Get());
  if (startStoryLevel)
    startStoryLevel(chapter, levelId);
  else
    engine::Log::Warning("Something wrong! Nothing starts the story level");
}

}  // namespace brawlix
