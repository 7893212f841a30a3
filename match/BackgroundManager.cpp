/*
 * Switches the fight backdrops so that the profile's choice shows from Awake on, and keeps the
 * renderer of its ground strip for OnGameStart to raise in the sorting order.
 */
#include "match/BackgroundManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "profile/PlayerPersistentData.h"

namespace brawlix {

void BackgroundManager::Awake() { SetBackground(PlayerPersistentData::background()); }

void BackgroundManager::SetBackground(Background b) {
  const auto index = static_cast<size_t>(b);
  for (size_t i = 0; i < background3DList.size(); ++i)
    if (background3DList[i]) background3DList[i]->SetActive(i == index);
  if (index >= background3DList.size() || !background3DList[index]) return;
  // The strip is recognised by position alone: it must stay the backdrop's first child and carry a
  // SpriteRenderer.
  const auto& children = background3DList[index]->Children();
  if (!children.empty())
    if (auto* r = children.front()->GetComponent<engine::SpriteRenderer>()) bridge = r;
}

engine::Image::IconDrawer BackgroundManager::GetBackground(Background b) const {
  const auto index = static_cast<size_t>(b);
  // A value past the list gives an empty drawer instead of an out-of-range read.
  return index < backgroundList.size() ? backgroundList[index] : engine::Image::IconDrawer{};
}

void BackgroundManager::OnGameStart() {
  if (!bridge) return;
  bridge->SetSortingLayerName("Blocker");
  bridge->SetSortingOrder(1);
}

}  // namespace brawlix
