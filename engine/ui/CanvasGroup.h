#pragma once
// Fades and switches a whole subtree: alpha multiplies the colours of every graphic below (and of
// nested groups), blocksRaycasts false lets pointers pass through the subtree, interactable false
// marks its controls as not reacting (widgets that care read IsInteractable).
#include "engine/core/Component.h"

namespace engine {

class GameObject;

class CanvasGroup : public Component {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  // Stops the walk up: groups above this one do not apply.
  bool ignoreParentGroups = false;

  // Product of the enabled groups' alphas on go and above.
  static float AlphaOf(const GameObject* go);
  // False when an enabled group on go or above does not block raycasts.
  static bool BlocksRaycasts(const GameObject* go);
  // False when an enabled group on go or above is not interactable.
  static bool IsInteractable(const GameObject* go);
};

}  // namespace engine
