#pragma once
// The paged grid of chapter cards. A tap opens an owned chapter or offers a locked one for gold;
// pressing and holding a card lifts it over the dimmed mask first, and the release opens it.
// Opening zooms the card's background over the screen and shows the level screen.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/RunEnd.h"
#include "match/IngameBaseClasses.h"
#include "menus/WipeListGridItemEvent.h"

namespace engine {
struct Template;
}

namespace brawlix {

class ChapterItem;
class ScreenMask;
class SelectLevelGridItemEvent;

class SelectChapterGridItemEvent : public WipeListGridItemEvent, public engine::IPointerUpHandler {
 public:
  // Null where the chapter's file could not be read.
  static inline std::array<std::shared_ptr<const Chapter>, 3> chapters;
  static inline const engine::ResetAtRunEnd resetChapters{[] { chapters = {}; }};
  // Reads a chapter file (fileName, path); throws, naming the file and field, on bad data.
  // The game's data loader installs it.
  static inline std::function<std::shared_ptr<const Chapter>(const std::string&, const std::string&)> chapterReader;

  engine::Ref<ScreenMask> mask;
  std::vector<std::shared_ptr<const Chapter>> showingChapter;
  const engine::Template* chapterTemplate = nullptr;
  const engine::Template* comingSoonTemplate = nullptr;
  engine::Ref<SelectLevelGridItemEvent> levelGridEvent;
  int page = 0;
  // The page the scroll shows now, fractional while it moves.
  float scrollPage = 0;
  // Hold before a press lifts the card: one wait, then twelve more of this many seconds.
  float holdStep = 0.02f;
  static constexpr int kHoldSteps = 12;

  static void LoadJson();
  void LoadItems() override;
  int GetPageNumber() override;
  // The cards stand side by side, each a page: one card and its spacing; the margins only
  // centre the first and the last.
  void ComputePageWidth() override;
  engine::GameObject* GetItemObjectById(int id) override;
  bool ClickAction(engine::PointerEventData* e, engine::GameObject* clicked) override;
  // Scene flow reopens an item this way on the return from a fight.
  bool VisualLoadObject(engine::GameObject* item) override;
  void VisualLoad(ChapterItem* item);
  void DownAction(engine::GameObject* holder) override;
  void UpAction(engine::GameObject* holder) override;
  void OnPointerUp(engine::PointerEventData& e) override;
  void OnPointerExit(engine::PointerEventData& e) override;
  void OnScroll();
  // For the tutorial: lifts the first card without a press; a tap on it over the mask opens it.
  void DownActionSimulate(ChapterItem*& firstChapter, std::function<void()> callback);

  // The card is lifted over the mask.
  bool Lifted() const { return lifted_; }

 private:
  engine::Routine HoldTimer(engine::Ref<engine::GameObject> card);
  void PutBack(ChapterItem* card);

  engine::RoutineHandle hold_{};
  bool holdRunning_ = false;
  bool lifted_ = false;
  engine::Ref<ChapterItem> held_;
  engine::Vec2 heldSize_{};
  long long releaseFrame_ = -1;
};

}  // namespace brawlix
