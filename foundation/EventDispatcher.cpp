/*
 * Keeps a list of callbacks per event and calls them in the order they were registered. A list is
 * never changed in place: registering and removing build a new one and swap it in. PostEvent holds
 * on to the list it started with, so a callback may register, remove or clear listeners while an
 * event is running. The free functions below do the same through the loaded dispatcher and do
 * nothing but warn when there is none.
 */
#include "foundation/EventDispatcher.h"

#include "engine/core/Log.h"

namespace brawlix {

void EventDispatcher::RegisterListener(EventID eventID, EventCallback callback) {
  auto& entry = _listeners[eventID];
  auto next = entry ? std::make_shared<List>(*entry) : std::make_shared<List>();
  next->push_back(std::move(callback));
  entry = std::move(next);
}

void EventDispatcher::PostEvent(EventID eventID, std::any param) {
  auto it = _listeners.find(eventID);
  if (it == _listeners.end()) return;
  // This reference keeps the list alive through the loop; a listener removed by an earlier
  // callback is still called in this round.
  std::shared_ptr<const List> list = it->second;
  if (!list || list->empty()) {
    // RemoveListener can leave an empty list behind, which is dropped here at the next post.
    _listeners.erase(it);
    return;
  }
  for (const auto& cb : *list)
    if (cb) cb(param);
}

void EventDispatcher::RemoveListener(EventID eventID, const EventCallback& callback) {
  auto it = _listeners.find(eventID);
  if (it == _listeners.end() || !it->second) return;
  const List& cur = *it->second;
  // Searches from the back and removes one match, so a callback registered twice loses its latest
  // entry and stays registered once.
  for (size_t i = cur.size(); i-- > 0;)
    if (cur[i] == callback) {
      auto next = std::make_shared<List>(cur);
      next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
      // cur refers to the old list, so the swap comes after its last use.
      it->second = std::move(next);
      return;
    }
}

void EventDispatcher::ClearAllListener() { _listeners.clear(); }

size_t EventDispatcher::ListenerCount(EventID eventID) const {
  auto it = _listeners.find(eventID);
  return it == _listeners.end() || !it->second ? 0 : it->second->size();
}

namespace EventDispatcherExtension {
namespace {
EventDispatcher* Bus() {
  EventDispatcher* bus = EventDispatcher::Instance();
  // Every scene that posts or listens holds a bus; say so plainly when one does not.
  if (!bus) engine::Log::Warning("No EventDispatcher in the loaded scenes");
  return bus;
}
}  // namespace

// The component argument is not used: listeners are not tied to it and stay until removed or
// cleared.
void RegisterListener(const engine::Component*, EventID eventID, EventCallback callback) {
  if (auto* bus = Bus()) bus->RegisterListener(eventID, std::move(callback));
}
void PostEvent(const engine::Component*, EventID eventID, std::any param) {
  if (auto* bus = Bus()) bus->PostEvent(eventID, std::move(param));
}
// Listeners receive an any without a value, so they must not cast it unchecked.
void PostEvent(const engine::Component* sender, EventID eventID) { PostEvent(sender, eventID, std::any{}); }
void RemoveListener(const engine::Component*, EventID eventID, const EventCallback& callback) {
  if (auto* bus = Bus()) bus->RemoveListener(eventID, callback);
}
}  // namespace EventDispatcherExtension

}  // namespace brawlix
