#pragma once
// Turns pointer input (mouse, touch, or synthetic input from tests) into pointer events on UI
// objects. For each pointer: the topmost raycast target under it is found (canvases by sorting,
// then draw order; masks and canvas groups respected), and events go to the nearest handler at or
// above that object:
//   press    -> PointerDown (nearest down handler; the click handler is the press when there is
//               none), InitializePotentialDrag on the nearest drag handler
//   move     -> PointerExit / PointerEnter as the object under the pointer changes; once pressed
//               and moved beyond pixelDragThreshold: BeginDrag, then Drag on every move. A drag
//               handler that is not the pressed handler takes the press over (PointerUp to the
//               pressed one, no click).
//   release  -> PointerUp to the pressed handler, PointerClick if the click handler under the
//               pointer is the pressed one, then EndDrag; a touch then exits everything.
// Disabled components and inactive objects receive nothing. Screen positions are pixels, origin
// bottom-left, y up. Pointer ids follow the render module's Input: -1, -2, -3 for the left, right
// and middle mouse buttons (a mouse keeps hovering between presses), 0, 1, ... for fingers (a
// finger is forgotten when lifted). The UI system feeds Input's pointer queue in each frame;
// tests call the Inject functions, which route at once. Events are delivered to every enabled
// component on the target object that implements the handler.
#include <map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

class EventSystem : public Component {
 public:
  static constexpr int kMouse = -1;

  // The most recently enabled event system, or null.
  static EventSystem* current();
  // current(), creating an "EventSystem" object when there is none.
  static EventSystem* Ensure();

  // Screen pixels a press must travel before it becomes a drag.
  float pixelDragThreshold = 10;
  // Presses closer in time than this count as one multi-click.
  float multiClickTime = 0.3f;

  // Input, routed at once. A mouse (kMouse) move without a press still hovers.
  void InjectPointerDown(int pointerId, Vec2 screenPos, PointerButton button = PointerButton::Left);
  void InjectPointerMove(int pointerId, Vec2 screenPos);
  void InjectPointerUp(int pointerId, Vec2 screenPos);
  void InjectScroll(Vec2 screenPos, Vec2 scrollDelta);
  // Press and release at one point.
  void InjectClick(Vec2 screenPos, int pointerId = 0);
  // Ends every press (as a release where each pointer is) and forgets the pointers.
  void ReleaseAll();

  // The topmost raycast target at a screen point.
  static RaycastResult Raycast(Vec2 screenPos);
  // Every raycast target at a screen point, topmost first.
  static std::vector<RaycastResult> RaycastAll(Vec2 screenPos);

  // A pointer's state, or null when it is not tracked.
  const PointerEventData* pointer(int pointerId) const;
  // True while the pointer is over a UI raycast target.
  bool IsPointerOverGameObject(int pointerId = kMouse) const;
  // True while any pointer is pressed.
  bool AnyPressed() const;

  // The nearest object at or above go with an enabled component implementing H.
  template <typename H>
  static GameObject* GetEventHandler(GameObject* go);
  // Calls fn(handler) on every enabled component of go implementing H; false if none.
  template <typename H, typename F>
  static bool Execute(GameObject* go, F&& fn);
  // Execute on the nearest object at or above go that has a handler; returns that object.
  template <typename H, typename F>
  static GameObject* ExecuteHierarchy(GameObject* go, F&& fn);

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  struct Pointer {
    PointerEventData data;
    bool pressed = false;
  };
  Pointer& Track(int pointerId);
  void Refresh(PointerEventData& e, Vec2 pos);
  void HandleExitAndEnter(PointerEventData& e, GameObject* newEnter);
  void ProcessDrag(PointerEventData& e);
  void Release(Pointer& p);

  std::map<int, Pointer> pointers_;
};

template <typename H>
GameObject* EventSystem::GetEventHandler(GameObject* go) {
  for (GameObject* g = go; g; g = g->Parent()) {
    for (auto& c : g->components())
      if (dynamic_cast<H*>(c.get()) && c->isActiveAndEnabled()) return g;
  }
  return nullptr;
}

template <typename H, typename F>
bool EventSystem::Execute(GameObject* go, F&& fn) {
  if (!go || !go->IsAlive() || !go->activeInHierarchy()) return false;
  // Snapshot first: handlers may add, remove or disable components.
  std::vector<Ref<Component>> targets;
  for (auto& c : go->components())
    if (dynamic_cast<H*>(c.get())) targets.emplace_back(c.get());
  bool any = false;
  for (auto& r : targets) {
    Component* c = r.Get();
    if (!c || !c->isActiveAndEnabled()) continue;
    any = true;
    fn(*dynamic_cast<H*>(c));
  }
  return any;
}

template <typename H, typename F>
GameObject* EventSystem::ExecuteHierarchy(GameObject* go, F&& fn) {
  GameObject* target = GetEventHandler<H>(go);
  if (target) Execute<H>(target, fn);
  return target;
}

}  // namespace engine
