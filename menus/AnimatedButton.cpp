/*
 * Splits a button tap into three pointer steps: press casts the effects, release recasts them, and
 * click plays the sound and fires the event. An effect may serve several buttons, so what Pop must
 * remember about a press is kept on the calling button.
 */
#include "menus/AnimatedButton.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "foundation/AudioController.h"
#include "menus/PointerDownEvent.h"

namespace brawlix {

void AnimatedButton::OnPointerClick(engine::PointerEventData&) {
  // A true answer uses up the tap: neither the sound nor the callbacks run.
  if (hasInterAds && interAdsCheck && interAdsCheck()) return;
  if (auto* audio = AudioController::Instance()) audio->ClickButton(soundType);
  clickEvent.Invoke();
}

void AnimatedButton::OnPointerDown(engine::PointerEventData& e) {
  for (auto& p : pointerDownEvents)
    if (p) p->Cast(this, &e);
}

void AnimatedButton::OnPointerUp(engine::PointerEventData& e) {
  for (auto& p : pointerDownEvents)
    if (p) p->Recast(this, &e);
}

void AnimatedButton::OnDisable() {
  // A screen closing under a held finger never sends the release: undo the press now.
  for (auto& p : pointerDownEvents)
    if (p) p->Recast(this, nullptr);
}

void AnimatedButton::Blur(bool isCounterCast) {
  SetEnabled(isCounterCast);
  if (mask) mask->gameObject()->SetActive(!isCounterCast);
}

void Pop::Cast(AnimatedButton* caller, engine::PointerEventData*) {
  engine::RectTransform* t = caller ? caller->eventTarget.Get() : nullptr;
  if (!t) return;
  // A press that never got its release must not compound: scale from the resting size.
  if (!caller->popped) caller->restingScale = t->localScale();
  caller->popped = true;
  // At rest 1 and scale 0.9, two presses in a row both give 0.9, not 0.81.
  t->SetLocalScale(caller->restingScale * scale);
}

void Pop::Recast(AnimatedButton* caller, engine::PointerEventData*) {
  engine::RectTransform* t = caller ? caller->eventTarget.Get() : nullptr;
  // Without a press there is nothing to undo: OnDisable also calls this on untouched buttons,
  // whose restingScale was not captured.
  if (!t || !caller->popped) return;
  caller->popped = false;
  t->SetLocalScale(caller->restingScale);
}

void SpriteChange::Cast(AnimatedButton* caller, engine::PointerEventData*) {
  if (caller && caller->eventTarget) caller->eventTarget->gameObject()->SetActive(true);
}

// Needs no press flag, since switching the target off twice changes nothing.
void SpriteChange::Recast(AnimatedButton* caller, engine::PointerEventData*) {
  if (caller && caller->eventTarget) caller->eventTarget->gameObject()->SetActive(false);
}

}  // namespace brawlix
