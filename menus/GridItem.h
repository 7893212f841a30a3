#pragma once
// One item of a grid.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {
class GridLayoutGroup;
}

namespace brawlix {

class GridItem : public engine::Component {
 public:
  virtual void Buy() = 0;

  // The nearest T on the object or above it.
  template <typename T>
  static T* GetItem(engine::GameObject* go) {
    return go ? go->GetComponentInParent<T>(true) : nullptr;
  }
  // Sizes the grid's own rectangle for `size` cells and returns the width.
  static float HorizontalGridResize(engine::GridLayoutGroup* grid, int size);
};

}  // namespace brawlix
