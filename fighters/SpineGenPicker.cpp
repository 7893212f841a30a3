/*
 * Switches between preview skeletons by index, keeping one active and restarting its animation.
 */
#include "fighters/SpineGenPicker.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/SkeletonAnimation.h"
#include "engine/ui/RectTransform.h"

namespace brawlix {

void SpineGenPicker::Set(int spineGen, const std::string& spineName, engine::RectTransform*& spineRect) {
  auto at = [this](int i) -> engine::SkeletonAnimation* {
    return i >= 0 && static_cast<size_t>(i) < spine.size() ? spine[static_cast<size_t>(i)].Get() : nullptr;
  };
  // Hiding comes before the lookup is checked, so an unknown generation leaves no preview visible
  // and a null rectangle. Asking for the current generation turns it off and on again.
  if (auto* shown = at(currentShowingGen)) shown->gameObject()->SetActive(false);
  engine::SkeletonAnimation* next = at(spineGen);
  if (!next) {
    engine::Log::Warning("Something wrong! No preview of generation {}", spineGen);
    spineRect = nullptr;
    return;
  }
  next->gameObject()->SetActive(true);
  next->loop = true;
  next->state().SetAnimation(0, spineName, true);
  spineRect = next->GetComponent<engine::RectTransform>();
  currentShowingGen = spineGen;
}

}  // namespace brawlix
