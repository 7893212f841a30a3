/*
 * Looks up the detector object without requiring an instance, and switches the dimming mask,
 * changing nothing but the alpha of its colour.
 */
#include "match/IngameRefs.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

namespace brawlix {

engine::GameObject* IngameRefs::IngameDetector() {
  auto* refs = Instance();
  return refs ? refs->ingameDetector.Get() : nullptr;
}

void IngameRefs::Mask(bool state, float fadeValue) {
  if (!ingameMask) return;
  ingameMask->gameObject()->SetActive(state);
  engine::Color c = ingameMask->color();
  c.a = fadeValue;
  ingameMask->SetColor(c);
}

}  // namespace brawlix
