#pragma once
// A pointer holder over a horizontal grid of items: drags mark the holder as dragging so the
// release that ends one is not a tap.
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "menus/EventHolder.h"

namespace engine {
class GridLayoutGroup;
class RectTransform;
}  // namespace engine

namespace brawlix {

class GridItemEvent : public EventHolder, public engine::IBeginDragHandler, public engine::IEndDragHandler {
 public:
  engine::Ref<engine::RectTransform> horizontalGrid;
  engine::Ref<engine::GridLayoutGroup> horizontalGridProp;
  engine::RectTransform* HorizontalGrid() const { return horizontalGrid.Get(); }

  void OnBeginDrag(engine::PointerEventData& e) override { DragStartAction(e); }
  void OnEndDrag(engine::PointerEventData& e) override { DragEndAction(e); }
  // Builds the grid's items (the screen manager calls it at scene start).
  virtual void LoadItems() = 0;
  // The item object for an id, or null (the typed GetItemById of each grid builds on it).
  virtual engine::GameObject* GetItemObjectById(int id) = 0;
  template <typename T>
  T* GetItemById(int id) {
    engine::GameObject* go = GetItemObjectById(id);
    return go ? go->GetComponentInParent<T>(true) : nullptr;
  }
  // Shows the chosen item's details; false when this grid has none to show.
  virtual bool VisualLoadObject(engine::GameObject*) { return false; }
  virtual void UpAction(engine::GameObject* item) = 0;
  virtual void DownAction(engine::GameObject* item) = 0;
  virtual void DragEndAction(engine::PointerEventData&) { wasDragging = false; }
  virtual void DragStartAction(engine::PointerEventData&) { wasDragging = true; }

  void Up(engine::GameObject* item) override { UpAction(item); }
  void Down(engine::GameObject* item) override { DownAction(item); }
};

}  // namespace brawlix
