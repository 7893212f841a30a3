/*
 * Shows a level button as open or locked and sells the locked ones. Set takes its state from the
 * caller, whereas Buy checks the profile itself and opens the button only once the purchase is
 * saved.
 */
#include "menus/LevelItem.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "menus/HiddenStuffs.h"
#include "profile/PlayerPersistentData.h"

namespace brawlix {

void LevelItem::ShowOnly(HiddenIndex index) {
  if (hider) hider->SingleShow(static_cast<int>(index), true);
}

void LevelItem::Set(const Level* level, int number, bool isUnlock, int stars) {
  info = level;
  // Ids count from 0 and the shown number from 1, so level 1 has id 0.
  id = number - 1;
  star = std::clamp(stars, 0, 3);
  if (textLevel) textLevel->SetText(std::to_string(number));
  // With star at 2, entries 0 and 1 light up and entry 2 goes dark.
  for (size_t i = 0; i < starList.size(); ++i)
    if (starList[i]) starList[i]->SetActive(static_cast<int>(i) < star);
  if (image) image->SetRaycastTarget(isUnlock);
  ShowOnly(isUnlock ? HiddenIndex::Text : HiddenIndex::Locker);
}

void LevelItem::SetStar(int value) {
  value = std::clamp(value, 0, 3);
  for (size_t i = 0; i < starList.size(); ++i)
    if (starList[i]) starList[i]->SetActive(static_cast<int>(i) < value);
  star = value;
}

void LevelItem::Buy() {
  // A stale confirmation must not charge twice, nor charge for an open level.
  if (PlayerPersistentData::HasLevel(currentChapterId, id)) return;
  // Covers both the charge and the unlock below, so neither is saved without the other.
  engine::Prefs::Transaction purchase;
  if (!PlayerPersistentData::Spend(Currency::Gold, LEVEL_PRICE)) {
    engine::Log::Info("Not enough gold for level {}", id + 1);
    return;
  }
  PlayerPersistentData::GetLevel(currentChapterId, id);
  if (!purchase.Commit()) {
    engine::Log::Error("Level {} could not be saved; nothing was charged", id + 1);
    return;
  }
  engine::Log::Info("It's always 500 gold!");
  // A locked button's image ignores pointer hits, so they are switched back on here, after the
  // commit has succeeded.
  if (image) image->SetRaycastTarget(true);
  ShowOnly(HiddenIndex::Text);
}

}  // namespace brawlix
