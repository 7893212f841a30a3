/*
 * Feeds health fractions from the event bus into a filled image; listening starts in Awake and
 * ends in OnInvisible.
 */
#include "match/UIHealthBar.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"

namespace brawlix {

void UIHealthBar::Awake() {
  if (registeredEvent != EventID::None) Listen(this, registeredEvent);
}

void UIHealthBar::OnHPChanged(float hpPercent) {
  if (healthBar) healthBar->SetFillAmount(hpPercent);
  // The player's bar skips the dimming, even at zero.
  if (hpPercent == 0 && registeredEvent != EventID::PlayerHPChanged)
    for (auto& img : targetDisplays)
      if (img) img->SetAlpha(kDeadAlpha);
}

void UIHealthBar::OnInvisible() {
  RemoveListener();
  gameObject()->SetActive(false);
}

}  // namespace brawlix
