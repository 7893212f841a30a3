/*
 * Hands out pooled effects by class name and effect kind. Spawn calls HandOut, checks the type of
 * what it got, then shows the object or gives it back through Return. A holder's children are its
 * free instances, so parenting alone records what is in use.
 */
#include "match/Pool.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace brawlix {

// FXAmmo starts at 1, so a collisionFX of value 2 gives partition 3. The upper bound is not
// checked here but in HandOut.
int Pool::PartitionIndex(const std::string& className, CollisionFX collisionFX) {
  auto it = AmmoClassIndexes.find(className);
  if (it == AmmoClassIndexes.end()) return -1;
  return it->second + static_cast<int>(collisionFX);
}

Ammo* Pool::HandOut(const std::string& className, CollisionFX collisionFX) {
  int index = PartitionIndex(className, collisionFX);
  if (index < 0 || index >= static_cast<int>(partitions.size()) || !partitions[static_cast<size_t>(index)].storage) {
    engine::Log::Warning("Something wrong! No pool partition for {} {}", className, CollisionFXName(collisionFX));
    return nullptr;
  }
  Partition& part = partitions[static_cast<size_t>(index)];
  engine::Transform* holder = part.storage.Get();
  engine::GameObject* go = nullptr;
  if (holder->childCount() == 0) {
    if (!part.objectTemplate) {
      engine::Log::Warning("Something wrong! Pool partition {} has no template", index);
      return nullptr;
    }
    // Built hidden, so nothing wakes (no particles fire at the origin) before it is placed.
    engine::BuildScope scope;
    go = engine::Instantiate(part.objectTemplate);
    if (go) go->SetActive(false);
  } else {
    go = holder->GetChild(0)->gameObject();
    // Detaching takes the instance out of the free list; left under the holder, it would be handed
    // out again by the next call.
    go->transform()->SetParent(nullptr);
  }
  Ammo* ammo = go ? go->GetComponent<Ammo>() : nullptr;
  if (!ammo) {
    engine::Log::Warning("Something wrong! Pool partition {} holds no pooled object", index);
    if (go) {
      go->SetActive(false);
      go->transform()->SetParent(holder);
    }
    return nullptr;
  }
  // A new instance learns its holder here, which Return needs to put it back.
  if (!ammo->Storage()) ammo->SetStorage(holder);
  ammo->Restart();
  return ammo;
}

void Pool::Return(Ammo* ammo) {
  engine::Log::Warning("Something wrong! Pool object {} is not of the asked class", ammo->name());
  ammo->gameObject()->SetActive(false);
  if (ammo->Storage()) ammo->transform()->SetParent(ammo->Storage());
}

void Pool::Show(Ammo* ammo) { ammo->gameObject()->SetActive(true); }

}  // namespace brawlix
