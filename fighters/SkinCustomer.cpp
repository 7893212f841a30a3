/*
 * Paints three sprite groups from one randomly drawn colour scheme and switches on one random
 * accessory. Both choices are made once, in Awake, and kept for the accessors.
 */
#include "fighters/SkinCustomer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "fighters/SkinCustomSO.h"

namespace brawlix {

void SkinCustomer::Awake() {
  applied_ = skinCustomSO ? skinCustomSO->GetColorScheme(skin) : std::nullopt;
  if (applied_) {
    auto paint = [](const std::vector<engine::Ref<engine::SpriteRenderer>>& group, engine::Color c) {
      for (const auto& sprite : group)
        if (sprite) sprite->color = c;
    };
    paint(colorGroup1, applied_->color1);
    paint(colorGroup2, applied_->color2);
    paint(colorGroup3, applied_->color3);
  } else {
    engine::Log::Warning("Something wrong! No colour scheme for skin {}", StickmanSkinName(skin));
  }
  // Accessories don't depend on the scheme, so one is drawn even when no colours were found. The
  // index is recorded even if its slot is empty.
  if (!accessories.empty()) {
    shownAccessory_ = engine::Random::Range(0, static_cast<int>(accessories.size()));
    if (auto& shown = accessories[static_cast<size_t>(shownAccessory_)]) shown->SetActive(true);
  }
}

}  // namespace brawlix
