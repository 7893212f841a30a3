/*
 * Counts a live object's time down on the physics step, then pools or destroys it.
 */
#include "match/Ammo.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace brawlix {

void Ammo::SetStorage(engine::Transform* holder) { storage = holder; }

void Ammo::FixedUpdate() {
  // The step that takes time to zero still runs LiveAction; retirement waits for the next one.
  if (time > 0) {
    time -= engine::Time::fixedDeltaTime();
    LiveAction();
    return;
  }
  engine::GameObject* go = gameObject();
  if (storage) {
    go->SetActive(false);
    transform()->SetParent(storage.Get());
  } else if (!go->IsDestroying()) {
    engine::Destroy(go);
  }
}

}  // namespace brawlix
