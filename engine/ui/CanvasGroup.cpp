#include "engine/ui/CanvasGroup.h"

#include <vector>

#include "engine/core/GameObject.h"

namespace engine {
namespace {
// Calls fn for each enabled group from go upwards until one ignores its parents; fn returns false to stop.
template <typename F>
void Walk(const GameObject* go, F fn) {
  std::vector<CanvasGroup*> groups;
  for (const GameObject* g = go; g; g = g->Parent()) {
    groups.clear();
    g->GetComponents(groups);
    bool stop = false;
    for (CanvasGroup* cg : groups) {
      if (!cg->enabled()) continue;
      if (!fn(cg)) return;
      stop = stop || cg->ignoreParentGroups;
    }
    if (stop) return;
  }
}
}  // namespace

float CanvasGroup::AlphaOf(const GameObject* go) {
  float a = 1;
  Walk(go, [&](CanvasGroup* g) {
    a *= g->alpha;
    return true;
  });
  return a;
}

bool CanvasGroup::BlocksRaycasts(const GameObject* go) {
  bool ok = true;
  Walk(go, [&](CanvasGroup* g) { return ok = g->blocksRaycasts; });
  return ok;
}

bool CanvasGroup::IsInteractable(const GameObject* go) {
  bool ok = true;
  Walk(go, [&](CanvasGroup* g) { return ok = g->interactable; });
  return ok;
}

}  // namespace engine
