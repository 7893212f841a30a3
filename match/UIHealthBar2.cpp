#include "match/UIHealthBar2.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"
#include "fighters/StickmanControl.h"

namespace brawlix {

void UIHealthBar2::Awake() {
  if (targetType == TargetType::Player) Register(EventID::PlayerHPChanged);
}

void UIHealthBar2::MakeListener() {
  if (_OnReceiveEventRef) return;
  // The bus may outlive this bar (a test, a scene torn down out of order): the listener holds a
  // weak handle and goes quiet once the bar is gone.
  engine::Ref<UIHealthBar2> self(this);
  _OnReceiveEventRef = EventCallback([self](std::any param) {
    UIHealthBar2* bar = self.Get();
    if (!bar) return;
    if (const float* p = std::any_cast<float>(&param))
      bar->OnHPChanged(*p);
    else
      engine::Log::Warning("HP");
  });
}

void UIHealthBar2::Register(EventID id) {
  // A wave is often handed its bars while they are still inactive, before Awake.
  MakeListener();
  registeredEvent = id;
  EventDispatcherExtension::RegisterListener(this, id, _OnReceiveEventRef);
  listening_ = true;
}

void UIHealthBar2::RemoveListener() {
  if (!listening_) return;
  EventDispatcherExtension::RemoveListener(this, registeredEvent, _OnReceiveEventRef);
  listening_ = false;
}

void UIHealthBar2::OnVisible(StickmanControl* enemy) {
  if (!enemy) {
    engine::Log::Warning("Something wrong! No enemy for health bar {}", name());
    return;
  }
  // A bar reused for the next wave listens to its new enemy only.
  RemoveListener();
  Register(enemy->PostEventID());
  target = enemy->head ? enemy->head->transform() : enemy->transform();
  if (targetDisplay) targetDisplay->SetActive(true);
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
  if (hpPercent == 0 && targetDisplay) targetDisplay->SetActive(false);
}

void UIHealthBar2::OnInvisible() {
  if (targetType == TargetType::Enemy) RemoveListener();
}

}  // namespace brawlix
