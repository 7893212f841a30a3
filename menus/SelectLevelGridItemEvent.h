#pragma once
// The paged grid of a chapter's level buttons, 18 to a page, refilled on every chapter opened:
// pages and buttons are reused, the leftovers of a longer chapter hidden.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "match/IngameBaseClasses.h"
#include "match/Mission3.h"
#include "menus/WipeListGridItemEvent.h"

namespace engine {
class Text;
struct Template;
}  // namespace engine

namespace brawlix {

class LevelItem;

// What the mission pop-up shows for a level and needs to start it.
struct MissionLoad {
  std::string levelName;
  int mission2 = 0;
  Mission3 mission3Type = Mission3::DontUseItem;
  int mission3 = 0;
  int bestStars = 0;
  std::shared_ptr<const Chapter> chapter;
  int levelIndex = 0;
  engine::Ref<LevelItem> button;
  Background background = Background::City;
};

class SelectLevelGridItemEvent : public WipeListGridItemEvent {
 public:
  static constexpr int LEVELS_PER_PAGE = 18;

  const engine::Template* levelTemplate = nullptr;
  engine::Ref<engine::Text> textChapterName;
  // Fills and opens the mission pop-up, whose play button starts the level.
  std::function<void(const MissionLoad&)> missionInfoLoad;
  int numberOfPage = 1;

  const std::shared_ptr<const Chapter>& LoadingChapter() const { return loadingChapter_; }
  void SetLoadingChapter(std::shared_ptr<const Chapter> chapter) { loadingChapter_ = std::move(chapter); }

  void LoadItems() override;
  int GetPageNumber() override { return numberOfPage; }
  // The button after level id when it is on the same page, else null.
  engine::GameObject* GetItemObjectById(int id) override;
  bool ClickAction(engine::PointerEventData* e, engine::GameObject* clicked) override;
  // Scene flow reopens an item this way on the return from a fight.
  bool VisualLoadObject(engine::GameObject* item) override;
  void VisualLoad(LevelItem* itemClicked);
  void DownAction(engine::GameObject* holder) override;
  void UpAction(engine::GameObject* holder) override;

  // The highest open level of the chapter (0-based); the grid opens on its page.
  static int NewestOpenLevel(const Chapter& chapter);
  // Shows page (clamped) at once and posts it.
  void ShowPage(int page);

  // The button of level index (0-based), or null.
  LevelItem* Button(int levelIndex) const;

 private:
  std::shared_ptr<const Chapter> loadingChapter_;
};

}  // namespace brawlix
