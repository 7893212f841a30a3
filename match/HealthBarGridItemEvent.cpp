/*
 * Gathers the image size adapters around a grid item, then has each one refit its image. Collect
 * walks the subtree depth first; StickmanIconAdapter puts the item's own adapters before it and
 * the ancestors' after it, nearest parent first.
 */
#include "match/HealthBarGridItemEvent.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "menus/ImageSizeAdapter.h"

namespace brawlix {
namespace {

void Collect(engine::GameObject* go, std::vector<ImageSizeAdapter*>& out) {
  engine::Transform* t = go->transform();
  for (int i = 0; i < t->childCount(); ++i) {
    engine::GameObject* child = t->GetChild(i)->gameObject();
    for (auto& c : child->components())
      if (auto* a = dynamic_cast<ImageSizeAdapter*>(c.get())) out.push_back(a);
    Collect(child, out);
  }
}

}  // namespace

void HealthBarGridItemEvent::StickmanIconAdapter() {
  std::vector<ImageSizeAdapter*> adapters;
  for (auto& c : gameObject()->components())
    if (auto* a = dynamic_cast<ImageSizeAdapter*>(c.get())) adapters.push_back(a);
  Collect(gameObject(), adapters);
  for (engine::GameObject* g = gameObject()->Parent(); g; g = g->Parent())
    for (auto& c : g->components())
      if (auto* a = dynamic_cast<ImageSizeAdapter*>(c.get())) adapters.push_back(a);
  // Resizing waits until the gathering is over, so ModifySize cannot disturb a list that is still
  // being walked.
  for (ImageSizeAdapter* a : adapters) a->ModifySize();
}

}  // namespace brawlix
