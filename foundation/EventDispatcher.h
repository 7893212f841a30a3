#pragma once
// The event bus: per EventID an immutable list of callbacks taking one untyped argument.
// Lists are replaced, never changed in place, so a post calls through the list as it was when
// the post began.
#include <any>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "foundation/EventID.h"
#include "foundation/Singleton.h"

namespace brawlix {

using EventCallback = engine::Delegate<void(std::any)>;

class EventDispatcher : public Singleton<EventDispatcher> {
 public:
  using List = std::vector<EventCallback>;

  void RegisterListener(EventID eventID, EventCallback callback);
  void PostEvent(EventID eventID, std::any param = {});
  void RemoveListener(EventID eventID, const EventCallback& callback);
  void ClearAllListener();

  bool HasEntry(EventID eventID) const { return _listeners.count(eventID) > 0; }
  size_t ListenerCount(EventID eventID) const;

 private:
  std::map<EventID, std::shared_ptr<const List>> _listeners;
};

// The bus operations as free functions taking the calling component first (unused).
namespace EventDispatcherExtension {
void RegisterListener(const engine::Component* listener, EventID eventID, EventCallback callback);
void PostEvent(const engine::Component* sender, EventID eventID, std::any param);
void PostEvent(const engine::Component* sender, EventID eventID);
void RemoveListener(const engine::Component* listener, EventID eventID, const EventCallback& callback);
}  // namespace EventDispatcherExtension

}  // namespace brawlix
