/*
 * Makes the hand and arm heavier once, then turns the weapon each frame towards an angle that
 * offsets the arm's swing. OnInit has to find arm and body first; while either is unset,
 * LateUpdate leaves the weapon's rotation alone.
 */
#include "fighters/Wristing.h"

#include "engine/core/SmoothDamp.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"
#include "fighters/BodyPart.h"
#include "fighters/StickmanControl.h"
#include "fighters/Weapon.h"

namespace brawlix {
namespace {

engine::Rigidbody2D* BodyOf(BodyPart* part) {
  if (!part) return nullptr;
  return part->rbody ? part->rbody.Get() : part->GetComponent<engine::Rigidbody2D>();
}

// Adds to the present mass, so a second call for the same part would stack; a part without a body
// is skipped.
void AddMass(BodyPart* part, float extra) {
  if (engine::Rigidbody2D* rb = BodyOf(part)) rb->SetMass(rb->mass() + extra);
}

}  // namespace

void Wristing::OnInit() {
  AddMass(handHolder.Get(), kHandMass);
  if (stickman) {
    arm = stickman->GetPart(hand == Hand::Right ? BodyPartName::ArmRight : BodyPartName::ArmLeft);
    body = stickman->GetPart(BodyPartName::Body);
  }
  AddMass(arm.Get(), kArmMass);
}

void Wristing::LateUpdate() {
  if (!weapon || !arm || !body) return;
  engine::Transform* t = weapon->transform();
  engine::Vec3 a = t->localEulerAngles();
  currentAngle =
      engine::math::DeltaAngle(body->transform()->localEulerAngles().z, arm->transform()->localEulerAngles().z);
  // With balancedPoint 30 and the arm 20 degrees from the body, the target is 10 in the right hand
  // and 50 in the left.
  float target = balancedPoint - currentAngle * (hand == Hand::Right ? 1.0f : -1.0f);
  // At a time scale of 0.5 the smoothing time drops from 0.12 to 0.06.
  a.z = engine::SmoothDampAngle(a.z, target, angularVelocity, smoothScale * engine::Time::timeScale(),
                                engine::Time::deltaTime());
  t->SetLocalEulerAngles(a);
}

}  // namespace brawlix
