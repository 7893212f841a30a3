/*
 * Reads the chapter files into a shared array, makes a card for each and turns presses on the
 * cards into opening, buying or putting back. A press starts in DownAction, which calls up the
 * mask and HoldTimer; a short tap is settled by ClickAction, while a hold lifts the card and
 * OnPointerUp decides at the release. VisualLoad hands the chapter to the level grid, and UpAction
 * returns the card and clears the held state. LoadJson has to run before LoadItems, or the cards
 * are made from empty slots.
 */
#include "menus/SelectChapterGridItemEvent.h"

#include <cmath>
#include <exception>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "match/BackgroundManager.h"
#include "menus/ChapterItem.h"
#include "menus/CheckCurrency.h"
#include "menus/LevelItem.h"
#include "menus/ScreenMask.h"
#include "menus/SelectLevelGridItemEvent.h"
#include "profile/PlayerPersistentData.h"

namespace brawlix {

// Slot i takes the file numbered i + 1, so slot 0 reads "Chapter 1". The slot is emptied before
// the read, so a missing or throwing reader leaves null there and not a chapter from an earlier
// load.
void SelectChapterGridItemEvent::LoadJson() {
  for (size_t i = 0; i < chapters.size(); ++i) {
    const std::string fileName = "Chapter " + std::to_string(i + 1);
    chapters[i] = nullptr;
    if (!chapterReader) {
      engine::Log::Warning("Something wrong! No chapter reader for Chapter/{}", fileName);
      continue;
    }
    try {
      chapters[i] = chapterReader(fileName, "Chapter/");
    } catch (const std::exception& e) {
      // The card shows as unavailable; the other chapters still play.
      engine::Log::Error("Chapter {} unavailable: {}", i + 1, e.what());
    }
  }
}

void SelectChapterGridItemEvent::LoadItems() {
  engine::RectTransform* grid = HorizontalGrid();
  if (!grid || !chapterTemplate) {
    engine::Log::Warning("Something wrong! The chapter grid has no cards to make");
    return;
  }
  showingChapter.clear();
  for (size_t id = 0; id < chapters.size(); ++id) {
    engine::GameObject* go = engine::Instantiate(*chapterTemplate, grid->transform());
    auto* card = go->GetComponentInChildren<ChapterItem>(true);
    if (!card) continue;
    const auto& chapter = chapters[id];
    showingChapter.push_back(chapter);
    if (chapter)
      card->Set(chapter, PlayerPersistentData::HasChapter(chapter->id));
    else
      card->SetUnavailable(static_cast<int>(id));
  }
  if (comingSoonTemplate) engine::Instantiate(*comingSoonTemplate, grid->transform());
  // One cell more than there are chapters, for the coming-soon card at the end: three chapters
  // give four.
  GridItem::HorizontalGridResize(horizontalGridProp.Get(), static_cast<int>(chapters.size()) + 1);
  ComputePageWidth();
  InstantToFirstPage();
}

int SelectChapterGridItemEvent::GetPageNumber() { return static_cast<int>(chapters.size()); }

void SelectChapterGridItemEvent::ComputePageWidth() {
  if (!horizontalGridProp) return;
  pageWidth = horizontalGridProp->cellSize.x + horizontalGridProp->spacing.x;
}

// An id is taken as a child index, which holds because cards are made in chapter order and PutBack
// returns a lifted one to its place.
engine::GameObject* SelectChapterGridItemEvent::GetItemObjectById(int id) {
  engine::RectTransform* grid = HorizontalGrid();
  if (!grid || id < 0 || id >= grid->transform()->childCount()) return nullptr;
  return grid->transform()->GetChild(id)->gameObject();
}

bool SelectChapterGridItemEvent::ClickAction(engine::PointerEventData*, engine::GameObject* clicked) {
  // The release that already handled a lifted card is no second tap.
  if (releaseFrame_ == engine::Time::frameCount()) return false;
  auto* card = GridItem::GetItem<ChapterItem>(clicked);
  if (!card) return true;
  if (card->unavailable || !card->info) {
    UpAction(clicked);
    return false;
  }
  const int id = card->ID();
  if (PlayerPersistentData::HasChapter(id)) {
    if (auto* bgm = BackgroundManager::Instance()) bgm->SetBackground(card->info->background);
    PlayerPersistentData::SetBackground(card->info->background);
    VisualLoad(card);
    return true;
  }
  // The currency check answers through callbacks, which test their references in case the grid or
  // the card is gone by then. Each of the three ends in putBack; the first buys the chapter before
  // it.
  engine::Ref<SelectChapterGridItemEvent> self(this);
  engine::Ref<ChapterItem> cardRef(card);
  engine::Ref<engine::GameObject> clickedRef(clicked);
  auto putBack = [self, clickedRef] {
    if (self) self->UpAction(clickedRef.Get());
  };
  CheckCurrency::Check(
      Currency::Gold, card->Price(), false,
      [cardRef, putBack] {
        if (cardRef) cardRef->Buy();
        putBack();
      },
      putBack, putBack);
  return false;
}

// The chapter must be set before LoadItems, which fills the level grid from it and gives up when
// there is none. UpAction comes last and returns the card once the mask has been given its
// background.
void SelectChapterGridItemEvent::VisualLoad(ChapterItem* item) {
  if (!item || !item->info) return;
  if (auto* levels = levelGridEvent.Get()) {
    levels->SetLoadingChapter(item->info);
    LevelItem::currentChapterId = item->ID();
    levels->LoadItems();
  }
  if (auto* m = mask.Get()) m->OnOpened(item->Bg(), true);
  UpAction(item->gameObject());
}

void SelectChapterGridItemEvent::DownAction(engine::GameObject* holder) {
  auto* card = GridItem::GetItem<ChapterItem>(holder);
  if (!card) return;
  if (holdRunning_) StopRoutine(hold_);
  held_ = card;
  if (auto* rt = engine::RectTransform::Of(card->gameObject())) heldSize_ = rt->sizeDelta();
  lifted_ = false;
  // Off so the card can leave the grid's cells.
  if (horizontalGridProp) horizontalGridProp->SetEnabled(false);
  if (auto* m = mask.Get()) m->OnChosen(engine::RectTransform::Of(card->gameObject()), this, nullptr);
  holdRunning_ = true;
  hold_ = StartRoutine(HoldTimer(engine::Ref<engine::GameObject>(card->gameObject())));
}

engine::Routine SelectChapterGridItemEvent::HoldTimer(engine::Ref<engine::GameObject> card) {
  // Counted on the game clock, not in waits: at 60 frames a second each 0.02 s wait would last
  // two frames and the lift would come late.
  const double start = engine::Time::time();
  // With the default holdStep this is 0.02 * 13 = 0.26 seconds. At a steady 60 frames a second the
  // lift comes on the 16th frame, at about 0.267 s. The 1e-6 below keeps a rounding error from
  // costing one more frame.
  const double lift = holdStep * (kHoldSteps + 1);
  while (engine::Time::time() - start < lift - 1e-6) {
    co_await engine::NextFrame();
    // The press is over, or has become a drag, so the lift is dropped. Clearing holdRunning_ on
    // both ways out keeps later calls from stopping a routine that has ended.
    if (!card || !holding || wasDragging) {
      holdRunning_ = false;
      co_return;
    }
  }
  holdRunning_ = false;
  lifted_ = true;
  if (auto* m = mask.Get()) m->OnUsed(nullptr);
}

void SelectChapterGridItemEvent::PutBack(ChapterItem* card) {
  if (!card) return;
  engine::RectTransform* grid = HorizontalGrid();
  engine::RectTransform* rt = engine::RectTransform::Of(card->gameObject());
  if (grid && card->transform()->parent() != grid->transform()) {
    card->transform()->SetParent(grid->transform(), false);
  }
  if (grid) {
    // Cards sit at their chapter's position; an unavailable card keeps its own.
    int at = card->ID() >= 0 ? card->ID() : card->transform()->GetSiblingIndex();
    card->transform()->SetSiblingIndex(at);
  }
  if (rt && heldSize_ != engine::Vec2{}) rt->SetSizeDelta(heldSize_);
  card->transform()->SetLocalScale({1, 1, 1});
}

// Ends a press whichever way it went. A holder that leads to no card falls back on held_, and
// PutBack reads heldSize_, so both are cleared after their last use.
void SelectChapterGridItemEvent::UpAction(engine::GameObject* holder) {
  if (holdRunning_) {
    StopRoutine(hold_);
    holdRunning_ = false;
  }
  auto* card = GridItem::GetItem<ChapterItem>(holder);
  if (!card) card = held_.Get();
  PutBack(card);
  if (auto* m = mask.Get()) m->OnUnchosen();
  if (horizontalGridProp) horizontalGridProp->SetEnabled(true);
  lifted_ = false;
  held_ = nullptr;
  heldSize_ = {};
}

void SelectChapterGridItemEvent::OnPointerUp(engine::PointerEventData& e) {
  if (!lifted_) return;
  ChapterItem* card = held_.Get();
  releaseFrame_ = engine::Time::frameCount();
  holding = nullptr;
  if (wasDragging || !card) {
    UpAction(card ? card->gameObject() : nullptr);
    return;
  }
  engine::GameObject* under = e.pointerCurrentRaycast.gameObject.Get();
  if (under && under->CompareTag("EventHolder")) {
    UpAction(card->gameObject());
    return;
  }
  // The lifted card opens (or offers itself for gold) on release.
  engine::GameObject* target = under && GridItem::GetItem<ChapterItem>(under) == card ? under : card->gameObject();
  // ClickAction refuses a click in the frame stored here, so the field is cleared for this one
  // call and stamped again after it. A click event for the same release then finds the stamp and
  // is turned away.
  releaseFrame_ = -1;
  ClickAction(&e, target);
  releaseFrame_ = engine::Time::frameCount();
}

void SelectChapterGridItemEvent::OnPointerExit(engine::PointerEventData& e) {
  // The lifted card moves above the mask, out from under this holder: that is no exit.
  if (lifted_) return;
  if (holdRunning_) {
    StopRoutine(hold_);
    holdRunning_ = false;
  }
  EventHolder::OnPointerExit(e);
}

void SelectChapterGridItemEvent::OnScroll() {
  if (pageWidth <= 0 || !scroll) return;
  engine::RectTransform* content = HorizontalGrid();
  if (!content) return;
  float x = -content->anchoredPosition().x / pageWidth;
  scrollPage = x;
  // The page changes once the scroll is more than 0.9 of a page away from it. With cards 600 wide
  // and 40 apart a page is 640; at x = -600 the scroll stands at 0.9375, which rounds to page 1.
  if (std::fabs(x - static_cast<float>(page)) > 0.9f) {
    page = static_cast<int>(std::lround(x));
    SetCurrentPage(page);
  }
}

// Goes through the states of a held press without the timer. held_ and heldSize_ are filled as in
// DownAction so that a later UpAction can put the card back. With no first card, firstChapter
// comes back null and nothing is lifted.
void SelectChapterGridItemEvent::DownActionSimulate(ChapterItem*& firstChapter, std::function<void()> callback) {
  firstChapter = GetItemById<ChapterItem>(0);
  if (!firstChapter) return;
  held_ = firstChapter;
  if (auto* rt = engine::RectTransform::Of(firstChapter->gameObject())) heldSize_ = rt->sizeDelta();
  if (horizontalGridProp) horizontalGridProp->SetEnabled(false);
  ScreenMask* m = mask.Get();
  if (!m) return;
  m->OnChosen(engine::RectTransform::Of(firstChapter->gameObject()), this, nullptr);
  lifted_ = true;
  m->OnUsed(std::move(callback));
  engine::Ref<SelectChapterGridItemEvent> self(this);
  engine::Ref<ChapterItem> card(firstChapter);
  m->tutorialClick = [self, card] {
    if (self && card) self->VisualLoad(card.Get());
  };
}

bool SelectChapterGridItemEvent::VisualLoadObject(engine::GameObject* item) {
  auto* found = GridItem::GetItem<ChapterItem>(item);
  if (!found) return false;
  VisualLoad(found);
  return true;
}

}  // namespace brawlix
