#pragma once
// What both health bars share: a display fed from the event bus, listening to one fighter's
// health event at a time. The listener holds a weak handle to the bar, so a bus that outlives the
// bar (a test, a scene torn down out of order) finds it quiet.
#include <any>

#include "foundation/EventDispatcher.h"
#include "foundation/EventID.h"

namespace engine {
class Component;
}

namespace brawlix {

class HealthBarListener {
 public:
  virtual ~HealthBarListener() = default;
  // hpPercent: the health fraction, 0 to 1.
  virtual void OnHPChanged(float hpPercent) = 0;
  virtual void OnInvisible() = 0;

  EventID registeredEvent = EventID::None;

  // Stops listening (the bar stays as it is).
  void RemoveListener();
  bool IsListening() const { return listening_; }

 protected:
  // Listens to id's health fractions from now on; bar is the component this listener is part of.
  void Listen(engine::Component* bar, EventID id);

 private:
  EventCallback listener_;
  bool listening_ = false;
};

}  // namespace brawlix
