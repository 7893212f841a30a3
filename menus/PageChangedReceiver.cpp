/*
 * Subscribes a page indicator to one event and hands the page data to OnPageChanged.
 */
#include "menus/PageChangedReceiver.h"

#include "engine/core/Log.h"

namespace brawlix {

void PageChangedReceiver::Awake() {
  callback_ = EventCallback(this, &PageChangedReceiver::Receive);
  // The bus is kept so that OnDestroy leaves the one joined here; registeredEvent must not change
  // in between.
  bus_ = EventDispatcher::Instance();
  if (bus_) bus_->RegisterListener(registeredEvent, callback_);
}

void PageChangedReceiver::OnDestroy() {
  if (bus_) bus_->RemoveListener(registeredEvent, callback_);
}

void PageChangedReceiver::Receive(std::any arg) {
  // The pointer form of any_cast gives null for another type, so a foreign payload is ignored
  // instead of throwing.
  if (const auto* m = std::any_cast<PageChangedMessage>(&arg)) OnPageChanged(*m);
}

}  // namespace brawlix
