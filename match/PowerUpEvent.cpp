/*
 * Keeps the power-up buttons showing the player's stored amounts and passes clicks on to them. A
 * button's index in powerUps is its PowerUp value, which loading, unlocking and positioning all
 * rely on.
 */
#include "match/PowerUpEvent.h"

#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"
#include "match/PowerUpItem.h"
#include "menus/GridItem.h"
#include "profile/PlayerPersistentData.h"

namespace brawlix {

PowerUpEvent* PowerUpEvent::Instance() {
  // Finds the bar even before its Awake has run.
  if (!instance) instance = engine::FindObjectOfType<PowerUpEvent>();
  return instance.Get();
}

void PowerUpEvent::Awake() {
  popUpScale = 1.1f;
  popDownScale = 0.9f;
  instance = this;
}

void PowerUpEvent::OnDestroy() {
  // A bar destroyed after another has registered must not clear the newer reference.
  if (instance.Get() == this) instance = nullptr;
}

void PowerUpEvent::LoadItems() {
  for (size_t i = 0; i < powerUps.size(); ++i)
    if (powerUps[i]) powerUps[i]->Set(PlayerPersistentData::GetPowerUpAmount(static_cast<PowerUp>(i)));
}

bool PowerUpEvent::ClickAction(engine::PointerEventData*, engine::GameObject* clicked) {
  if (auto* item = GridItem::GetItem<PowerUpItem>(clicked)) item->OnClicked();
  return true;
}

void PowerUpEvent::ActiveRandomWeaponItem(bool state) {
  const auto i = static_cast<size_t>(PowerUp::RandomWeapon);
  if (i < powerUps.size() && powerUps[i]) powerUps[i]->Active(state);
}

engine::Vec2 PowerUpEvent::GetAnchorPosition(PowerUp powerUp) const {
  const auto i = static_cast<size_t>(powerUp);
  auto* bar = engine::RectTransform::Of(gameObject());
  auto* button = i < powerUps.size() && powerUps[i] ? engine::RectTransform::Of(powerUps[i]->gameObject()) : nullptr;
  if (!bar || !button) return {0, 0.23f};
  const float minX = bar->anchorMin().x;
  // Maps the button's fraction of the bar to the screen: a bar from 0.2 to 0.8 with a button at
  // 0.25 gives 0.2 + 0.6 * 0.25 = 0.35.
  return {minX + (bar->anchorMax().x - minX) * button->anchorMin().x, 0.23f};
}

}  // namespace brawlix
