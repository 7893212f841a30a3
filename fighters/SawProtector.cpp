/*
 * Snaps the saw to the chain joint's position, leaving its rotation alone.
 */
#include "fighters/SawProtector.h"

#include "engine/core/Transform.h"

namespace brawlix {

void SawProtector::ExtraAction(engine::Collider2D*) {
  if (saw && chainJoint) saw->SetPosition(chainJoint->position());
}

}  // namespace brawlix
