#include "fighters/ChainProtector.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace brawlix {

void ChainProtector::Awake() {
  if (chain) rb = chain->GetComponent<engine::Rigidbody2D>();
}

void ChainProtector::OnTriggerExit2D(engine::Collider2D* collider) {
  // Only its own chain: traps hung side by side reach into each other's areas, and a neighbour's
  // link swinging out must not drag this chain's end over to it.
  if (!collider || !transform()->parent() || !collider->transform()->IsChildOf(transform()->parent())) return;
  if (rb) {
    engine::Vec2 v = rb->velocity();
    if (v.Magnitude() > 0) rb->SetVelocity(v.Normalized());
  }
  if (chain) {
    engine::Vec3 at = collider->transform()->position();
    chain->SetPosition({at.x, at.y, chain->position().z});
  }
  ExtraAction(collider);
}

}  // namespace brawlix
