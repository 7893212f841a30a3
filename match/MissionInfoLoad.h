#pragma once
// The mission pop-up of the level select: the level's name and backdrop, its three missions and
// its best rating, and the button that starts it with those missions in force.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "match/IngameBaseClasses.h"
#include "match/Mission3.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace brawlix {

class UIScreen;

class MissionInfoLoad : public engine::Component {
 public:
  // Starts the chosen story level keeping the missions set here (scene flow's LoadStoryMode with
  // level -1; set by the menu scene). Runs after the pop-up has closed.
  static inline std::function<void(std::shared_ptr<const Chapter>, int32_t levelId)> startStoryLevel;

  engine::Ref<UIScreen> missionPopUp;
  engine::Ref<engine::Text> textLevelName;
  engine::Ref<engine::Image> background;
  std::vector<engine::Ref<engine::Text>> textMissions;
  std::vector<engine::Ref<engine::GameObject>> starList;
  // The level select's item stands for the level's best rating here.
  int32_t curItemClicked = 0;
  int32_t levelId = 0;
  std::shared_ptr<const Chapter> chapter;

  void Load(std::shared_ptr<const Chapter> chapter, int32_t levelId, int32_t bestStars, const std::string& levelName,
            Background background, int32_t mission2Number, Mission3 mission3type, int32_t mission3Number);
  void StartStoryMode();
};

}  // namespace brawlix
