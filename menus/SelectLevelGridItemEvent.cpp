/*
 * Fills the level grid from the chapter it was given and answers taps on its buttons.
 * SetLoadingChapter comes first, then LoadItems, which spreads the levels over pages, asks the
 * profile which are open and shows the page of the newest open one. A tap on an open level gathers
 * its missions into a MissionLoad for the pop-up; a closed one is offered for gold. Level indexes
 * are 0-based, while the number given to a button or put in a title counts from 1.
 */
#include "menus/SelectLevelGridItemEvent.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "menus/CheckCurrency.h"
#include "menus/LevelItem.h"
#include "profile/PlayerPersistentData.h"

namespace brawlix {

void SelectLevelGridItemEvent::LoadItems() {
  const Chapter* chapter = loadingChapter_.get();
  engine::RectTransform* grid = HorizontalGrid();
  if (!chapter || !grid || !subGridTemplate || !levelTemplate) {
    engine::Log::Warning("Something wrong! The level grid has no chapter or templates");
    return;
  }
  if (textChapterName) textChapterName->SetText(chapter->name);
  const int levels = static_cast<int>(chapter->levels.size());
  // Rounds up: 40 levels give (40 + 17) / 18 = 3 pages, the last with 40 - 36 = 4 buttons. A
  // chapter with no levels still gets one page, with nothing on it.
  numberOfPage = std::max(1, (levels + LEVELS_PER_PAGE - 1) / LEVELS_PER_PAGE);
  engine::Transform* pages = grid->transform();
  for (int p = 0; p < numberOfPage; ++p) {
    engine::Transform* pageT = nullptr;
    if (p < pages->childCount()) {
      pageT = pages->GetChild(p);
      pageT->gameObject()->SetActive(true);
    } else {
      pageT = engine::Instantiate(*subGridTemplate, pages)->transform();
    }
    const int onPage = p == numberOfPage - 1 ? levels - LEVELS_PER_PAGE * (numberOfPage - 1) : LEVELS_PER_PAGE;
    for (int k = 0; k < onPage; ++k) {
      engine::GameObject* buttonGo = nullptr;
      if (k < pageT->childCount()) {
        buttonGo = pageT->GetChild(k)->gameObject();
        buttonGo->SetActive(true);
      } else {
        buttonGo = engine::Instantiate(*levelTemplate, pageT);
      }
      auto* button = buttonGo->GetComponentInChildren<LevelItem>(true);
      if (!button) continue;
      const int index = LEVELS_PER_PAGE * p + k;
      // The address points into the chapter, which loadingChapter_ keeps alive while it is the one
      // on show.
      button->Set(&chapter->levels[static_cast<size_t>(index)], index + 1,
                  PlayerPersistentData::HasLevel(chapter->id, index),
                  PlayerPersistentData::GetLevelStar(chapter->id, index));
    }
    for (int k = std::max(onPage, 0); k < pageT->childCount(); ++k) pageT->GetChild(k)->gameObject()->SetActive(false);
  }
  for (int p = numberOfPage; p < pages->childCount(); ++p) pages->GetChild(p)->gameObject()->SetActive(false);
  GridItem::HorizontalGridResize(horizontalGridProp.Get(), numberOfPage);
  // ShowPage multiplies by pageWidth, so the width has to be worked out before it.
  ComputePageWidth();
  ShowPage(NewestOpenLevel(*chapter) / LEVELS_PER_PAGE);
}

// Looks through all the levels and not just up to the first closed one, so a gap does no harm:
// with 0, 1 and 4 open the answer is 4. It is 0 when none is open.
int SelectLevelGridItemEvent::NewestOpenLevel(const Chapter& chapter) {
  int newest = 0;
  for (int l = 0; l < static_cast<int>(chapter.levels.size()); ++l)
    if (PlayerPersistentData::HasLevel(chapter.id, l)) newest = l;
  return newest;
}

void SelectLevelGridItemEvent::ShowPage(int page) {
  engine::RectTransform* grid = HorizontalGrid();
  // numberOfPage is at least 1, which keeps the upper bound from falling below the lower.
  page = std::clamp(page, 0, numberOfPage - 1);
  // At once, without a slide: the screen opens on it.
  if (grid) grid->SetAnchoredPosition({-static_cast<float>(page) * pageWidth, grid->anchoredPosition().y});
  SetCurrentPage(page);
}

// The + 1 steps to the next button: id 4 gives child 5, while id 17 gives 18, past the end of a
// page of 18. Hidden buttons are children too, so the object found may be inactive.
engine::GameObject* SelectLevelGridItemEvent::GetItemObjectById(int id) {
  engine::RectTransform* grid = HorizontalGrid();
  if (!grid || id < 0) return nullptr;
  const int p = id / LEVELS_PER_PAGE;
  const int k = id % LEVELS_PER_PAGE + 1;
  if (p >= grid->transform()->childCount()) return nullptr;
  engine::Transform* page = grid->transform()->GetChild(p);
  if (k >= page->childCount()) return nullptr;
  return page->GetChild(k)->gameObject();
}

LevelItem* SelectLevelGridItemEvent::Button(int levelIndex) const {
  engine::RectTransform* grid = HorizontalGrid();
  if (!grid || levelIndex < 0) return nullptr;
  const int p = levelIndex / LEVELS_PER_PAGE;
  const int k = levelIndex % LEVELS_PER_PAGE;
  if (p >= grid->transform()->childCount()) return nullptr;
  engine::Transform* page = grid->transform()->GetChild(p);
  if (k >= page->childCount()) return nullptr;
  return page->GetChild(k)->gameObject()->GetComponentInChildren<LevelItem>(true);
}

bool SelectLevelGridItemEvent::ClickAction(engine::PointerEventData*, engine::GameObject* clicked) {
  auto* item = GridItem::GetItem<LevelItem>(clicked);
  if (!item || !loadingChapter_) return true;
  if (PlayerPersistentData::HasLevel(loadingChapter_->id, item->ID())) {
    VisualLoad(item);
    return true;
  }
  // The answer may come after the button is gone, so it is held by reference and tested before
  // buying.
  engine::Ref<LevelItem> ref(item);
  CheckCurrency::Check(Currency::Gold, LevelItem::LEVEL_PRICE, false, [ref] {
    if (ref) ref->Buy();
  });
  return true;
}

void SelectLevelGridItemEvent::VisualLoad(LevelItem* itemClicked) {
  if (!itemClicked || !loadingChapter_) return;
  const Chapter& c = *loadingChapter_;
  MissionLoad load;
  load.levelName = c.name + " - Level " + std::to_string(itemClicked->ID() + 1);
  load.mission2 = c.mission2healthLeft;
  load.mission3Type = itemClicked->mission3Type();
  load.bestStars = itemClicked->Star();
  // The number comes from the chapter but is picked by the level's own kind of mission; kinds
  // without a number get 0.
  switch (itemClicked->mission3Type()) {
    case Mission3::Headshot:
      load.mission3 = c.mission3headshotTime;
      break;
    case Mission3::CompleteLevelInTime:
      load.mission3 = c.mission3completedSecond;
      break;
    default:
      load.mission3 = 0;
      break;
  }
  // A shared copy, so the pop-up still has its chapter after the grid moves on to another.
  load.chapter = loadingChapter_;
  load.levelIndex = itemClicked->ID();
  load.button = itemClicked;
  load.background = c.background;
  if (missionInfoLoad)
    missionInfoLoad(load);
  else
    engine::Log::Warning("Something wrong! No mission pop-up for {}", load.levelName);
}

void SelectLevelGridItemEvent::DownAction(engine::GameObject* holder) {
  if (auto* item = GridItem::GetItem<LevelItem>(holder))
    item->transform()->SetLocalScale({popUpScale, popUpScale, popUpScale});
}

void SelectLevelGridItemEvent::UpAction(engine::GameObject* holder) {
  if (auto* item = GridItem::GetItem<LevelItem>(holder)) item->transform()->SetLocalScale({1, 1, 1});
}

bool SelectLevelGridItemEvent::VisualLoadObject(engine::GameObject* item) {
  auto* found = GridItem::GetItem<LevelItem>(item);
  if (!found) return false;
  VisualLoad(found);
  return true;
}

}  // namespace brawlix
