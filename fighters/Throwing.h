#pragma once
// A weapon thrown at the nearest opponent in line: it winds up (spins, then aims along the
// handling's offset from the weapon), flies, and comes back to the hand at its first contact.
// A one-shot projectile (an Ammo on the weapon) is destroyed there instead.
#include <cstdint>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "fighters/WeaponHandling.h"

namespace engine {
class Rigidbody2D;
class Transform;
}  // namespace engine

namespace brawlix {

class Throwing : public WeaponHandling {
 public:
  // Seconds from a return to the hand to the next throw, and of the wind-up within them.
  float cooldown = 3;
  float preparedTime = 1;
  float forceScale = 600;
  // The weapon's own body: not simulated while in the hand.
  engine::Ref<engine::Rigidbody2D> throwingBody;
  // The picture spun during the wind-up.
  engine::Ref<engine::Transform> rotating;
  int32_t collideMask = 0;
  engine::RoutineHandle waitToThrow;
  engine::RoutineHandle cyclone;

  void OnInit() override;
  void OnDropped(engine::Vec2 droppingForce) override;
  void OnBeforeDestroyed() override;
  // The weapon touched something while flying.
  void OnThrownContact();

  // The aim: from the weapon's origin towards this handling, the other way round in the right hand.
  engine::Vec2 AimDirection() const;
  bool IsFlying() const;

 private:
  engine::Routine WaitToThrow();
  engine::Routine Cyclone();
  void Throw(engine::Vec2 d);
  float spinAngle_ = 0;
};

}  // namespace brawlix
