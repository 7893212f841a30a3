/*
 * Shows a win's stars and gold and keeps the next-level action until Next runs it.
 */
#include "match/Wingame_InfoLoad.h"

#include <string>

#include "engine/core/GameObject.h"
#include "menus/AnimatedButton.h"
#include "engine/ui/Text.h"

namespace brawlix {

void Wingame_InfoLoad::Load(int32_t star, int32_t gold, SuggestedFunction nextLevel) {
  star_ = star;
  gold_ = gold;
  next_ = std::move(nextLevel);
  // Sets both states, so a later Load can lower the count: star 2 lights indexes 0 and 1.
  for (size_t i = 0; i < stars.size(); ++i)
    if (stars[i]) stars[i]->SetActive(static_cast<int32_t>(i) < star);
  if (goldText) goldText->SetText("+" + std::to_string(gold));
  if (nextBtn) nextBtn->gameObject()->SetActive(static_cast<bool>(next_));
}

void Wingame_InfoLoad::Next() {
  if (next_) next_();
}

}  // namespace brawlix
