#pragma once
// One pointer's state as the EventSystem tracks it; the same record is passed to every handler of
// that pointer. Positions are screen pixels, origin bottom-left, y up.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

enum class PointerButton { Left, Right, Middle };

struct RaycastResult {
  Ref<GameObject> gameObject;  // the topmost raycast target under the pointer
  Vec2 screenPosition;
  bool isValid() const { return static_cast<bool>(gameObject); }
};

class PointerEventData {
 public:
  // -1 is the mouse; touches count from 0.
  int pointerId = -1;
  PointerButton button = PointerButton::Left;
  Vec2 position;
  Vec2 delta;  // since the previous event of this pointer
  Vec2 pressPosition;
  Vec2 scrollDelta;
  int clickCount = 0;
  double clickTime = -1;
  bool dragging = false;
  bool eligibleForClick = false;
  // A handler of the potential drag may clear it to get drag events from the first move.
  bool useDragThreshold = true;
  bool used = false;

  RaycastResult pointerCurrentRaycast;
  RaycastResult pointerPressRaycast;
  Ref<GameObject> pointerEnter;     // the object the pointer is over
  Ref<GameObject> pointerPress;     // the handler that got the press (cleared on release)
  Ref<GameObject> rawPointerPress;  // the object under the pointer at the press
  Ref<GameObject> lastPress;
  Ref<GameObject> pointerDrag;      // the drag handler of this press
  std::vector<Ref<GameObject>> hovered;

  bool IsPointerMoving() const { return delta.SqrMagnitude() > 0; }
  void Use() { used = true; }
  // Changing the press remembers the previous one in lastPress.
  void SetPointerPress(GameObject* go) {
    if (pointerPress.Get() == go) return;
    lastPress = pointerPress;
    pointerPress = go;
  }
};

}  // namespace engine
