/*
 * Hands each pointer event to the nearest EventHolder above this object and drops it when there is
 * none.
 */
#include "menus/PointerRelay.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "menus/EventHolder.h"

namespace brawlix {

EventHolder* PointerRelay::Holder() const {
  // The search starts at the parent, so a holder on the relay's own object is passed over.
  engine::Transform* parent = transform()->parent();
  return parent ? parent->gameObject()->GetComponentInParent<EventHolder>() : nullptr;
}

void PointerRelay::OnPointerClick(engine::PointerEventData& e) {
  if (EventHolder* h = Holder()) h->OnPointerClick(e);
}

void PointerRelay::OnPointerDown(engine::PointerEventData& e) {
  if (EventHolder* h = Holder()) h->OnPointerDown(e);
}

void PointerRelay::OnPointerExit(engine::PointerEventData& e) {
  if (EventHolder* h = Holder()) h->OnPointerExit(e);
}

}  // namespace brawlix
