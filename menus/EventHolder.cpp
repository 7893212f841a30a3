/*
 * Follows one pressed item from press to release through the holding reference. A press stores and
 * shrinks it, leaving it restores its size, and HandleClick lets a tap through only when the
 * release lands on that same item.
 */
#include "menus/EventHolder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/PointerEventData.h"
#include "foundation/AudioController.h"

namespace brawlix {
namespace {

constexpr const char* kHolderTag = "EventHolder";

}  // namespace

void EventHolder::OnPointerDown(engine::PointerEventData& e) {
  engine::GameObject* o = e.pointerCurrentRaycast.gameObject.Get();
  if (!o || o->CompareTag(kHolderTag)) return;
  holding = o;
  Down(o);
}

void EventHolder::OnPointerExit(engine::PointerEventData&) {
  if (holding) Up(holding.Get());
  holding = nullptr;
}

void EventHolder::OnPointerClick(engine::PointerEventData& e) {
  HandleClick(&e, e.pointerCurrentRaycast.gameObject.Get());
}

void EventHolder::HandleClick(engine::PointerEventData* e, engine::GameObject* o) {
  if (!o || o->CompareTag(kHolderTag)) {
    if (holding) Up(holding.Get());
    holding = nullptr;
    return;
  }
  // The release is over an item that is not the held one: the hold moves to it and the click ends
  // here, without reaching ClickAction.
  if (o != holding.Get()) {
    if (holding) Up(holding.Get());
    holding = o;
    return;
  }
  Up(o);
  holding = nullptr;
  // Checked after the item is restored and released, so a drag that ends on it does not leave it
  // shrunk.
  if (!ignoreDragProtector && wasDragging) return;
  // The panel may be destroyed by its own action.
  engine::Ref<EventHolder> self(this);
  if (ClickAction(e, o))
    if (auto* audio = AudioController::Instance()) audio->ClickButton(defaultClick);
  if (self && callback) {
    // Emptied before it runs, so a callback that installs another one does not have it wiped
    // afterwards.
    auto cb = std::move(callback);
    callback = nullptr;
    cb();
  }
}

void EventHolder::Up(engine::GameObject* item) {
  if (item) item->transform()->SetLocalScale({1, 1, 1});
}

void EventHolder::Down(engine::GameObject* item) {
  if (item) item->transform()->SetLocalScale({popDownScale, popDownScale, popDownScale});
}

void EventHolder::OnPointerClickCallback(engine::PointerEventData* e, std::function<void()> cb) {
  callback = std::move(cb);
  if (e) HandleClick(e, e->pointerCurrentRaycast.gameObject.Get());
}

void EventHolder::AddCallback(std::function<void()> cb) {
  if (!callback) {
    callback = std::move(cb);
    return;
  }
  // Both run on the same tap, the earlier one first.
  callback = [first = std::move(callback), second = std::move(cb)] {
    first();
    second();
  };
}

}  // namespace brawlix
