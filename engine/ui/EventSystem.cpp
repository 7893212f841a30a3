/*
 * Keeps one record per pointer id and turns each injected press, move, release or scroll into
 * handler calls at once. A hovering or pressed pointer first has its position and raycast stored
 * by Refresh, and the later steps take their target from that stored hit. Hover is brought up to
 * date before press, drag and scroll events go out, but after the up, click and end-drag events of
 * a release. Raycasts share one search that goes from the last drawn canvas to the first, so the
 * first hit is the topmost. Enabled systems sit in a static list whose last entry is the current
 * one.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {
std::vector<EventSystem*>& Registry() {
  static std::vector<EventSystem*> list;
  return list;
}

// Walks a canvas tree in reverse draw order (children last-first, then the object itself) and
// collects raycast targets containing the point.
void Collect(Transform* t, const Canvas* unit, Vec2 p, bool blocks, std::vector<RaycastResult>& out, bool all) {
  GameObject* go = t->gameObject();
  if (!go->activeInHierarchy()) return;
  // A nested canvas that sorts on its own is cast as a separate unit by Cast; walking into it here
  // would report its targets twice and at the wrong depth.
  if (auto* c = go->GetComponent<Canvas>(); c && c != unit && c->isActiveAndEnabled() && c->isSortingRoot()) return;
  std::vector<CanvasGroup*> groups;
  go->GetComponents(groups);
  // A group that ignores its parents drops the inherited value and counts only its own flag. The
  // walk therefore goes on below a non-blocking group, since a deeper group may turn blocking back
  // on.
  for (CanvasGroup* g : groups)
    if (g->enabled()) blocks = (g->ignoreParentGroups || blocks) && g->blocksRaycasts;
  auto* rt = go->GetComponent<RectTransform>();
  // A point outside the mask rules out the whole subtree, including graphics on the masked object
  // itself.
  if (auto* mask = go->GetComponent<RectMask2D>(); mask && mask->enabled() && rt && !rt->ContainsWorldPoint(p)) return;
  const auto& kids = t->children();
  for (size_t i = kids.size(); i-- > 0;) {
    Collect(kids[i], unit, p, blocks, out, all);
    if (!all && !out.empty()) return;
  }
  if (!blocks || !rt) return;
  std::vector<Graphic*> graphics;
  go->GetComponents(graphics);
  // One passing graphic is enough: the object is listed once however many graphics it carries.
  for (Graphic* g : graphics) {
    if (!g->enabled() || !g->raycastTarget()) continue;
    Vec2 local;
    if (!rt->WorldToLocal(p, local) || !rt->rect().Contains(local) || !g->HitTest(local)) continue;
    out.push_back({go, p});
    return;
  }
}

// State a nested canvas inherits from above its own object: group blocking and masks.
bool UnitBlocks(const Canvas* unit, Vec2 p) {
  if (!CanvasGroup::BlocksRaycasts(unit->gameObject())) return false;
  // Starts at the parent because Collect tests a mask on the unit's own object.
  for (GameObject* g = unit->gameObject()->Parent(); g; g = g->Parent()) {
    auto* mask = g->GetComponent<RectMask2D>();
    auto* rt = g->GetComponent<RectTransform>();
    if (mask && mask->enabled() && rt && !rt->ContainsWorldPoint(p)) return false;
  }
  return true;
}

std::vector<RaycastResult> Cast(Vec2 p, bool all) {
  // Hit tests read the rectangles, so pending layout has to run first or the cast would use last
  // frame's positions.
  Canvas::ForceUpdateCanvases();
  std::vector<RaycastResult> out;
  auto units = Canvas::InDrawOrder();
  for (size_t i = units.size(); i-- > 0;) {
    Canvas* unit = units[i];
    // A root canvas's own groups are met in the walk; a nested one also inherits from above.
    if (!unit->isRootCanvas() && !UnitBlocks(unit, p)) continue;
    Collect(unit->transform(), unit, p, true, out, all);
    if (!all && !out.empty()) break;
  }
  return out;
}
}  // namespace

EventSystem* EventSystem::current() {
  auto& r = Registry();
  return r.empty() ? nullptr : r.back();
}

EventSystem* EventSystem::Ensure() {
  if (EventSystem* es = current()) return es;
  return GameObject::Create("EventSystem")->AddComponent<EventSystem>();
}

void EventSystem::OnEnable() {
  auto& r = Registry();
  // Removing first keeps a single entry per system, and pushing at the back makes the latest
  // enabled one current. When it is disabled, the one before it takes over again.
  r.erase(std::remove(r.begin(), r.end(), this), r.end());
  r.push_back(this);
}

void EventSystem::OnDisable() {
  // Handlers get their up and end-drag events before this system leaves the list, so no control
  // stays stuck in a pressed state.
  ReleaseAll();
  auto& r = Registry();
  r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

void EventSystem::OnDestroy() {
  auto& r = Registry();
  r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

RaycastResult EventSystem::Raycast(Vec2 screenPos) {
  auto hits = Cast(screenPos, false);
  return hits.empty() ? RaycastResult{nullptr, screenPos} : hits.front();
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vec2 screenPos) { return Cast(screenPos, true); }

const PointerEventData* EventSystem::pointer(int pointerId) const {
  auto it = pointers_.find(pointerId);
  return it == pointers_.end() ? nullptr : &it->second.data;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
  const PointerEventData* e = pointer(pointerId);
  return e && e->pointerEnter;
}

bool EventSystem::AnyPressed() const {
  for (auto& [id, p] : pointers_)
    if (p.pressed) return true;
  return false;
}

// Map nodes do not move when other ids are added, so the returned reference stays valid until this
// pointer's own entry is erased.
EventSystem::Pointer& EventSystem::Track(int pointerId) {
  auto [it, fresh] = pointers_.try_emplace(pointerId);
  if (fresh) it->second.data.pointerId = pointerId;
  return it->second;
}

void EventSystem::Refresh(PointerEventData& e, Vec2 pos) {
  // The delta needs the old position, so it is taken before the overwrite: from (100, 100) to
  // (104, 97) gives (4, -3).
  e.delta = pos - e.position;
  e.position = pos;
  e.pointerCurrentRaycast = Raycast(pos);
}

void EventSystem::HandleExitAndEnter(PointerEventData& e, GameObject* newEnter) {
  // Also taken when the old hover object is gone: whatever is left in the hovered list gets its
  // exit before the new object is entered from scratch.
  if (!newEnter || !e.pointerEnter) {
    // Leaving everything: the object first, then up its parents, then anything else left.
    std::vector<Ref<GameObject>> order;
    if (GameObject* old = e.pointerEnter.Get())
      for (Transform* t = old->transform(); t; t = t->parent())
        if (std::find(e.hovered.begin(), e.hovered.end(), Ref<GameObject>(t->gameObject())) != e.hovered.end())
          order.emplace_back(t->gameObject());
    for (auto& h : e.hovered)
      if (std::find(order.begin(), order.end(), h) == order.end()) order.push_back(h);
    e.hovered.clear();
    for (auto& h : order) Execute<IPointerExitHandler>(h.Get(), [&](IPointerExitHandler& x) { x.OnPointerExit(e); });
    if (!newEnter) {
      e.pointerEnter = nullptr;
      return;
    }
  }
  if (e.pointerEnter.Get() == newEnter) return;

  // Exit up to (not including) the common ancestor, enter down from it.
  Transform* common = nullptr;
  // Finds the closest ancestor shared by the old and new objects. Moving between two buttons of
  // one panel exits the first and enters the second, while the panel sees neither event.
  if (GameObject* old = e.pointerEnter.Get())
    for (Transform* t = old->transform(); t && !common; t = t->parent())
      if (newEnter->transform()->IsChildOf(t)) common = t;

  if (GameObject* old = e.pointerEnter.Get()) {
    for (Transform* t = old->transform(); t && t != common; t = t->parent()) {
      GameObject* g = t->gameObject();
      Execute<IPointerExitHandler>(g, [&](IPointerExitHandler& x) { x.OnPointerExit(e); });
      e.hovered.erase(std::remove(e.hovered.begin(), e.hovered.end(), Ref<GameObject>(g)), e.hovered.end());
    }
  }
  e.pointerEnter = newEnter;
  // Climbs from the new object, so the deepest one gets its enter event first and the common
  // ancestor gets none.
  for (Transform* t = newEnter->transform(); t && t != common; t = t->parent()) {
    GameObject* g = t->gameObject();
    Execute<IPointerEnterHandler>(g, [&](IPointerEnterHandler& x) { x.OnPointerEnter(e); });
    e.hovered.emplace_back(g);
  }
}

void EventSystem::InjectPointerDown(int pointerId, Vec2 pos, PointerButton button) {
  Pointer& p = Track(pointerId);
  if (p.pressed) Release(p);  // a lost release: end the old press first
  PointerEventData& e = p.data;
  e.button = button;
  Refresh(e, pos);
  // A press is not a movement, so the jump from the last known position is dropped.
  e.delta = {};
  e.eligibleForClick = true;
  e.dragging = false;
  e.useDragThreshold = true;
  e.used = false;
  e.pressPosition = pos;
  e.pointerPressRaycast = e.pointerCurrentRaycast;
  p.pressed = true;

  GameObject* over = e.pointerCurrentRaycast.gameObject.Get();
  HandleExitAndEnter(e, over);

  GameObject* pressed = ExecuteHierarchy<IPointerDownHandler>(over, [&](IPointerDownHandler& h) { h.OnPointerDown(e); });
  if (!pressed) pressed = GetEventHandler<IPointerClickHandler>(over);
  double now = Time::unscaledTime();
  // Each press is timed against the previous one, not the first: with the default 0.3 s, mouse
  // presses on one object at 1.0, 1.2 and 1.4 s count 1, 2 and 3.
  if (pressed && pressed == e.lastPress.Get() && now - e.clickTime < multiClickTime)
    ++e.clickCount;
  else
    e.clickCount = 1;
  e.clickTime = now;
  e.SetPointerPress(pressed);
  e.rawPointerPress = over;

  // Looked up apart from the pressed handler, so a button inside a scrolling list can be pressed
  // while the list is the drag candidate. The potential-drag call comes after useDragThreshold was
  // reset, so a handler that turns it off keeps that choice for this press.
  e.pointerDrag = GetEventHandler<IDragHandler>(over);
  if (GameObject* d = e.pointerDrag.Get())
    Execute<IInitializePotentialDragHandler>(d, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(e); });
}

void EventSystem::ProcessDrag(PointerEventData& e) {
  if (!e.IsPointerMoving() || !e.pointerDrag) return;
  if (!e.dragging) {
    float t = pixelDragThreshold;
    // Compares squared lengths and includes the limit: with a threshold of 10, an offset of (6, 8)
    // gives 100 and starts the drag, while (6, 7) gives 85 and does not. The move that begins a
    // drag also sends the first OnDrag below.
    if (!e.useDragThreshold || (e.pressPosition - e.position).SqrMagnitude() >= t * t) {
      Execute<IBeginDragHandler>(e.pointerDrag.Get(), [&](IBeginDragHandler& h) { h.OnBeginDrag(e); });
      e.dragging = true;
    }
  }
  if (!e.dragging) return;
  // The drag takes the press over from a different pressed handler.
  if (e.pointerPress && e.pointerPress.Get() != e.pointerDrag.Get()) {
    Execute<IPointerUpHandler>(e.pointerPress.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
    e.eligibleForClick = false;
    e.SetPointerPress(nullptr);
    e.rawPointerPress = nullptr;
  }
  Execute<IDragHandler>(e.pointerDrag.Get(), [&](IDragHandler& h) { h.OnDrag(e); });
}

void EventSystem::InjectPointerMove(int pointerId, Vec2 pos) {
  Pointer& p = Track(pointerId);
  PointerEventData& e = p.data;
  if (!p.pressed && pointerId != kMouse) {
    // A touch that is not down has no hover; just remember where it is.
    e.position = pos;
    return;
  }
  Refresh(e, pos);
  HandleExitAndEnter(e, e.pointerCurrentRaycast.gameObject.Get());
  if (p.pressed) ProcessDrag(e);
}

// Works from the last stored raycast, so a caller with a new position must call Refresh first. The
// order matters: up and click need pointerPress before it is cleared, and end-drag handlers still
// see dragging as true.
void EventSystem::Release(Pointer& p) {
  PointerEventData& e = p.data;
  GameObject* over = e.pointerCurrentRaycast.gameObject.Get();
  if (GameObject* pressed = e.pointerPress.Get())
    Execute<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
  GameObject* clickHandler = GetEventHandler<IPointerClickHandler>(over);
  // A drag that took over the press has cleared both conditions, so it ends without a click. When
  // one object is both pressed and dragged, it can still be clicked if the pointer is released
  // over it.
  if (e.pointerPress && e.pointerPress.Get() == clickHandler && e.eligibleForClick)
    Execute<IPointerClickHandler>(clickHandler, [&](IPointerClickHandler& h) { h.OnPointerClick(e); });
  e.eligibleForClick = false;
  e.SetPointerPress(nullptr);
  e.rawPointerPress = nullptr;
  if (e.pointerDrag && e.dragging)
    Execute<IEndDragHandler>(e.pointerDrag.Get(), [&](IEndDragHandler& h) { h.OnEndDrag(e); });
  e.dragging = false;
  e.pointerDrag = nullptr;
  p.pressed = false;

  if (e.pointerId >= 0) {
    HandleExitAndEnter(e, nullptr);  // a lifted finger hovers nothing
  } else if (over != e.pointerEnter.Get()) {
    HandleExitAndEnter(e, nullptr);
    HandleExitAndEnter(e, over);
  }
}

void EventSystem::InjectPointerUp(int pointerId, Vec2 pos) {
  auto it = pointers_.find(pointerId);
  // A release without a matching press is ignored, and no record is created for it.
  if (it == pointers_.end() || !it->second.pressed) return;
  Pointer& p = it->second;
  Refresh(p.data, pos);
  Release(p);
  if (pointerId >= 0) pointers_.erase(pointerId);  // fingers are new each touch
}

void EventSystem::InjectScroll(Vec2 pos, Vec2 scrollDelta) {
  Pointer& p = Track(kMouse);
  PointerEventData& e = p.data;
  Refresh(e, pos);
  HandleExitAndEnter(e, e.pointerCurrentRaycast.gameObject.Get());
  e.scrollDelta = scrollDelta;
  ExecuteHierarchy<IScrollHandler>(e.pointerCurrentRaycast.gameObject.Get(), [&](IScrollHandler& h) { h.OnScroll(e); });
  // The record outlives this call, so the scroll amount is cleared to keep it out of later events.
  e.scrollDelta = {};
}

void EventSystem::InjectClick(Vec2 pos, int pointerId) {
  InjectPointerDown(pointerId, pos);
  InjectPointerUp(pointerId, pos);
}

void EventSystem::ReleaseAll() {
  // Handlers run by Release may change the map, so the ids are copied and each one is looked up
  // again.
  std::vector<int> ids;
  for (auto& [id, p] : pointers_) ids.push_back(id);
  for (int id : ids) {
    auto it = pointers_.find(id);
    if (it != pointers_.end() && it->second.pressed) Release(it->second);
  }
  pointers_.clear();
}

}  // namespace engine
