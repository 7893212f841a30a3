/*
 * Connects one dispatcher event to an image's fill amount. Awake registers a callback that unpacks
 * the payload and passes the fraction to OnHPChanged. RemoveListener hands back the same event and
 * callback, so registeredEvent must not change while the bar is listening.
 */
#include "match/UIHealthBar.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"

namespace brawlix {

void UIHealthBar::Awake() {
  if (registeredEvent == EventID::None) return;
  // The callback captures a Ref instead of this, so an event arriving after the bar is destroyed
  // does nothing.
  engine::Ref<UIHealthBar> self(this);
  listener_ = EventCallback([self](std::any param) {
    UIHealthBar* bar = self.Get();
    if (!bar) return;
    if (const float* p = std::any_cast<float>(&param))
      bar->OnHPChanged(*p);
    else if (const auto* m = std::any_cast<PlayerHpMessage>(&param))
      bar->OnHPChanged(m->remainHP);
  });
  EventDispatcherExtension::RegisterListener(this, registeredEvent, listener_);
  listening_ = true;
}

void UIHealthBar::OnHPChanged(float hpPercent) {
  if (healthBar) healthBar->SetFillAmount(hpPercent);
  // Dimming needs an exact 0; a remainder such as 0.001 leaves the portraits as they are.
  if (hpPercent == 0 && registeredEvent != EventID::PlayerHPChanged)
    for (auto& img : targetDisplays)
      if (img) img->SetAlpha(kDeadAlpha);
}

void UIHealthBar::RemoveListener() {
  if (!listening_) return;
  EventDispatcherExtension::RemoveListener(this, registeredEvent, listener_);
  listening_ = false;
}

void UIHealthBar::OnInvisible() {
  RemoveListener();
  gameObject()->SetActive(false);
}

}  // namespace brawlix
