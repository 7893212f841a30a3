#pragma once
// A trigger area around a swinging chain, a child of the trap that owns the chain. A piece of that
// trap leaving it takes the chain's end there and slows it to walking pace, so a hard blow cannot
// fling the chain out of the arena; other traps' pieces passing through are not its business.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Collider2D;
class Rigidbody2D;
class Transform;
}  // namespace engine

namespace brawlix {

class ChainProtector : public engine::Component {
 public:
  // The chain's end object.
  engine::Ref<engine::Transform> chain;
  // The body on chain, looked up when the component is created.
  engine::Ref<engine::Rigidbody2D> rb;

  virtual void ExtraAction(engine::Collider2D* collider) { (void)collider; }

 protected:
  void Awake() override;
  void OnTriggerExit2D(engine::Collider2D* collider) override;
};

}  // namespace brawlix
