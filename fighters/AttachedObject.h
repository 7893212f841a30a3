#pragma once
// Base of everything that hangs on a fighter: limb segments, weapons, traps.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Rigidbody2D;
class Joint2D;
}  // namespace engine

namespace brawlix {

class Unit;

class AttachedObject : public engine::Component {
 public:
  engine::Ref<Unit> bodyControl;
  engine::Ref<engine::Joint2D> joint;
  engine::Ref<engine::Rigidbody2D> rbody;

  Unit* Control() const { return bodyControl.Get(); }
  engine::Rigidbody2D* Rbody() const { return rbody.Get(); }
};

}  // namespace brawlix
