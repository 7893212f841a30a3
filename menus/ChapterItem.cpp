/*
 * Fills a card from a loaded chapter or marks it unavailable, and sells the chapter for gold. Set
 * and SetUnavailable both bring up the main face through hider before any lock is laid over it.
 * Buy works on the info that Set left behind, so a card without a chapter charges nothing.
 */
#include "menus/ChapterItem.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "match/BackgroundManager.h"
#include "menus/HiddenStuffs.h"
#include "profile/PlayerPersistentData.h"

namespace brawlix {

void ChapterItem::ShowLocker() {
  const auto i = static_cast<size_t>(HiddenIndex::Locker);
  // A hider list too short to hold a locker entry is skipped, so such a card simply shows no lock.
  if (hider && i < hider->list.size()) hider->SimpleShow(hider->list[i].Get());
}

void ChapterItem::Set(std::shared_ptr<const Chapter> chapter, bool isOwned) {
  info = std::move(chapter);
  unavailable = !info;
  if (!info) return;
  if (textName) textName->SetText(info->name);
  // The picture falls through three sources: the loaded backdrop's drawer, the picture table, then
  // the tint table. A background index past both tables leaves the image as it was.
  if (auto* img = bg ? bg->gameObject()->GetComponent<engine::Image>() : nullptr) {
    const auto b = static_cast<size_t>(info->background);
    BackgroundManager* m = BackgroundManager::Instance();
    if (auto drawer = m ? m->GetBackground(info->background) : nullptr)
      img->SetIcon(drawer);
    else if (b < backgroundPictures.size() && backgroundPictures[b])
      img->SetIcon(backgroundPictures[b]);
    else if (b < backgroundTints.size())
      img->SetColor(backgroundTints[b]);
  }
  // Three stars per level: 12 stars won in a chapter of 10 levels reads "12/30".
  if (textStar)
    textStar->SetText(std::to_string(PlayerPersistentData::GetChapterTotalStar(info->id)) + "/" +
                      std::to_string(info->levels.size() * 3));
  if (!hider) return;
  hider->SingleShow(static_cast<int>(HiddenIndex::Main), true);
  if (!isOwned) {
    if (textPrice) textPrice->SetText(std::to_string(info->price));
    ShowLocker();
  }
}

void ChapterItem::SetUnavailable(int id) {
  info = nullptr;
  unavailable = true;
  unavailableId_ = id;
  if (textName) textName->SetText("Unavailable");
  if (textStar) textStar->SetText("-");
  if (textPrice) textPrice->SetText("");
  if (hider) {
    hider->SingleShow(static_cast<int>(HiddenIndex::Main), true);
    ShowLocker();
  }
}

void ChapterItem::Buy() {
  if (!info) return;
  // A stale confirmation (a second accept, a chapter bought meanwhile) must not charge again.
  if (PlayerPersistentData::HasChapter(info->id)) return;
  // The price and the unlock are one commit: a kill between them never keeps the gold spent.
  engine::Prefs::Transaction purchase;
  if (!PlayerPersistentData::Spend(Currency::Gold, info->price)) {
    engine::Log::Info("Not enough gold for chapter {}", info->id);
    return;
  }
  PlayerPersistentData::SetChapter(info->id);
  if (!purchase.Commit()) {
    engine::Log::Error("Chapter {} could not be saved; nothing was charged", info->id + 1);
    return;
  }
  // Reached only after the commit, so a purchase that could not be saved leaves the lock on the
  // card.
  if (hider) hider->SingleShow(static_cast<int>(HiddenIndex::Main), true);
}

}  // namespace brawlix
