/*
 * Cast switches the object on and stores the callback that taps run, while OnEnable starts the
 * label's fade afresh.
 */
#include "menus/ClickToContinue.h"

#include "engine/core/GameObject.h"
#include "engine/core/Tween.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTween.h"

namespace brawlix {

void ClickToContinue::OnEnable() {
  if (!text) return;
  // Ends the earlier fade, so enabling the object again does not stack a second one on the label.
  engine::Tweens::Kill(text.Get());
  engine::UiTween::Fade(text.Get(), 0.5f, duration).SetLoops(9999999, engine::LoopType::Yoyo).SetUpdate(true);
}

void ClickToContinue::Cast(std::function<void()> callback) {
  gameObject()->SetActive(true);
  castCallback = std::move(callback);
}

bool ClickToContinue::ClickAction(engine::PointerEventData*, engine::GameObject*) {
  if (!castCallback) return false;
  // Kept: every further tap runs it again.
  auto cb = castCallback;
  cb();
  return true;
}

}  // namespace brawlix
