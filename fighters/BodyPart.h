#pragma once
// One limb segment of a fighter: a body joined to its neighbour by a hinge.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "fighters/AttachedObject.h"

namespace engine {
class Behaviour;
class HingeJoint2D;
class Rigidbody2D;
class Transform;
}  // namespace engine

namespace brawlix {

class StickmanControl;
class Weapon;

class BodyPart : public AttachedObject {
 public:
  bool isTesting = false;
  bool isHead = false;
  engine::Ref<Weapon> weaponAttached;
  // Switched on when the segment breaks off.
  engine::Ref<engine::Component> corpse;
  // Markers that steer the knock-back of a hit.
  std::vector<engine::Ref<engine::Transform>> collisionPoints;
  engine::Ref<engine::Rigidbody2D> partRb;

  bool IsHead() const { return isHead; }
  Weapon* WeaponAttached() const { return weaponAttached.Get(); }
  StickmanControl* BodyControl() const;

  // Comes loose from the fighter: layer 10, no material, gravity, joint off, speed capped at 10.
  void Break(bool checkWeapon);
  // Knock-back of a hit at p along n with force f (w when the segment holds a weapon).
  void OnCollision(engine::Vec2 contactPoint, engine::Vec2 contactDir, float pureForce, float weaponScale);

 protected:
  void Awake() override;
};

}  // namespace brawlix
