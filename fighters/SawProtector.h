#pragma once
// The chain guard of a chain saw: it also puts the blade back where it hangs on the chain.
#include "engine/core/Object.h"
#include "fighters/ChainProtector.h"

namespace brawlix {

class SawProtector : public ChainProtector {
 public:
  engine::Ref<engine::Transform> saw;
  // The point of the chain the saw hangs from.
  engine::Ref<engine::Transform> chainJoint;

  void ExtraAction(engine::Collider2D* collider) override;
};

}  // namespace brawlix
