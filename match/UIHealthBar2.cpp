/*
 * Rescales a floating bar by health fraction and hides it at zero; OnVisible hands it each new
 * enemy.
 */
#include "match/UIHealthBar2.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"
#include "fighters/StickmanControl.h"

namespace brawlix {

void UIHealthBar2::Awake() {
  if (targetType == TargetType::Player) Listen(this, EventID::PlayerHPChanged);
}

void UIHealthBar2::OnVisible(StickmanControl* enemy) {
  if (!enemy) {
    engine::Log::Warning("Something wrong! No enemy for health bar {}", name());
    return;
  }
  // A bar reused for the next wave listens to its new enemy only (often still inactive, before
  // its Awake).
  RemoveListener();
  Listen(this, enemy->PostEventID());
  // The root transform stands in when the enemy has no head.
  target = enemy->head ? enemy->head->transform() : enemy->transform();
  if (targetDisplay) targetDisplay->SetActive(true);
  // The last enemy's death may have left the width at 0, so refill without waiting for an event.
  OnHPChanged(1);
}

void UIHealthBar2::OnHPChanged(float hpPercent) {
  engine::Transform* bar = healthBar.Get();
  if (!bar) {
    engine::Log::Warning("HP");
    return;
  }
  engine::Vec3 s = bar->localScale();
  bar->SetLocalScale({hpPercent, s.y, 0});
  // The listener stays registered; for an enemy bar OnVisible or OnInvisible drops it.
  if (hpPercent == 0 && targetDisplay) targetDisplay->SetActive(false);
}

void UIHealthBar2::OnInvisible() {
  if (targetType == TargetType::Enemy) RemoveListener();
}

}  // namespace brawlix
