/*
 * Ties a health bar to an event of the bus through one stored callback, with listening_ making a
 * repeated removal harmless.
 */
#include "match/HealthBarListener.h"

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace brawlix {

void HealthBarListener::Listen(engine::Component* bar, EventID id) {
  // Made once and kept: removing it needs the same callback.
  if (!listener_) {
    engine::Ref<engine::Component> self(bar);
    listener_ = EventCallback([self, this](std::any param) {
      if (!self) return;
      // any_cast needs the exact type: a double or an int ends in the warning.
      if (const float* p = std::any_cast<float>(&param))
        OnHPChanged(*p);
      else
        engine::Log::Warning("HP");
    });
  }
  // RemoveListener knows just this latest id, so remove the old event before listening to another.
  registeredEvent = id;
  EventDispatcherExtension::RegisterListener(bar, id, listener_);
  listening_ = true;
}

void HealthBarListener::RemoveListener() {
  if (!listening_) return;
  EventDispatcherExtension::RemoveListener(nullptr, registeredEvent, listener_);
  listening_ = false;
}

}  // namespace brawlix
