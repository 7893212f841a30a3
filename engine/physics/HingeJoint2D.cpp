/*
 * Builds the Box2D revolute joint behind a hinge and converts limits, motor speed and angles
 * between degrees and Box2D's radians. The base sets sign_ before calling CreateJoint, and it
 * flips angles both ways for a mirrored body. Limit and motor setters store their value and push
 * it into a live joint; without one, the value waits for CreateJoint. A new reference angle needs
 * a new joint.
 */
#include "engine/physics/HingeJoint2D.h"

#include <algorithm>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

b2Joint* HingeJoint2D::CreateJoint(PhysicsWorld& w, Rigidbody2D* own, Rigidbody2D* connected, b2Body* a, b2Body* b) {
  Vec2 la, lb;
  ResolveAnchors(own, connected, a, b, la, lb);
  // Captured once, so a joint made again between the same bodies keeps its original zero pose
  // instead of adopting the current one.
  if (!referenceKnown_) {
    referenceAngle_ = sign_ * (b->GetAngle() - a->GetAngle()) * kRad2Deg;
    referenceKnown_ = true;
  }
  b2RevoluteJointDef d;
  d.bodyA = a;
  d.bodyB = b;
  d.localAnchorA.Set(la.x, la.y);
  d.localAnchorB.Set(lb.x, lb.y);
  d.referenceAngle = sign_ * referenceAngle_ * kDeg2Rad;
  d.collideConnected = enableCollision();
  float lo = std::min(limits_.min, limits_.max) * kDeg2Rad;
  float hi = std::max(limits_.min, limits_.max) * kDeg2Rad;
  d.enableLimit = useLimits_;
  // Mirroring negates and swaps the limits, keeping lower at or below upper as Box2D requires: 0
  // to 90 degrees becomes -90 to 0.
  d.lowerAngle = sign_ > 0 ? lo : -hi;
  d.upperAngle = sign_ > 0 ? hi : -lo;
  d.enableMotor = useMotor_;
  d.motorSpeed = sign_ * motor_.motorSpeed * kDeg2Rad;
  d.maxMotorTorque = motor_.maxMotorTorque;
  return w.world().CreateJoint(&d);
}

// Moving an anchor keeps the zero pose. Changed bodies make a captured angle stale, but not one
// the user set.
void HingeJoint2D::ResetAutoValues(bool bodiesChanged) {
  if (bodiesChanged && !referenceSetByUser_) referenceKnown_ = false;
}

void HingeJoint2D::ApplyLimits() {
  if (!joint_) return;
  auto* j = static_cast<b2RevoluteJoint*>(joint_);
  float lo = std::min(limits_.min, limits_.max) * kDeg2Rad;
  float hi = std::max(limits_.min, limits_.max) * kDeg2Rad;
  if (sign_ > 0)
    j->SetLimits(lo, hi);
  else
    j->SetLimits(-hi, -lo);
  j->EnableLimit(useLimits_);
  // The solver skips sleeping bodies, so they must be awake to move into the new limits.
  j->GetBodyA()->SetAwake(true);
  j->GetBodyB()->SetAwake(true);
}

void HingeJoint2D::ApplyMotor() {
  if (!joint_) return;
  auto* j = static_cast<b2RevoluteJoint*>(joint_);
  j->EnableMotor(useMotor_);
  j->SetMotorSpeed(sign_ * motor_.motorSpeed * kDeg2Rad);
  j->SetMaxMotorTorque(motor_.maxMotorTorque);
}

void HingeJoint2D::SetUseLimits(bool on) {
  useLimits_ = on;
  ApplyLimits();
}

void HingeJoint2D::SetLimits(JointAngleLimits2D l) {
  limits_ = l;
  ApplyLimits();
}

void HingeJoint2D::SetUseMotor(bool on) {
  useMotor_ = on;
  ApplyMotor();
}

void HingeJoint2D::SetMotor(JointMotor2D m) {
  motor_ = m;
  ApplyMotor();
}

void HingeJoint2D::SetReferenceAngle(float degrees) {
  referenceAngle_ = degrees;
  referenceKnown_ = true;
  referenceSetByUser_ = true;
  Rebuild();
}

float HingeJoint2D::jointAngle() const {
  if (!joint_) return 0;
  return sign_ * static_cast<b2RevoluteJoint*>(joint_)->GetJointAngle() * kRad2Deg;
}

float HingeJoint2D::jointSpeed() const {
  if (!joint_) return 0;
  return sign_ * static_cast<b2RevoluteJoint*>(joint_)->GetJointSpeed() * kRad2Deg;
}

}  // namespace engine
