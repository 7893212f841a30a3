#pragma once
// A page indicator listening for a paged grid's page posts. It leaves the bus when destroyed, so
// a later post never reaches a dead receiver.
#include "engine/core/Object.h"
#include "foundation/EventDispatcher.h"
#include "foundation/EventID.h"
#include "menus/PageChangedMessage.h"

namespace brawlix {

class WipeListGridItemEvent;

class PageChangedReceiver : public engine::Component {
 public:
  EventID registeredEvent = EventID::None;
  engine::Ref<WipeListGridItemEvent> targetGridItemEvent;

  virtual void OnPageChanged(PageChangedMessage m) = 0;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void Receive(std::any arg);
  EventCallback callback_;
  engine::Ref<EventDispatcher> bus_;
};

}  // namespace brawlix
