#pragma once
// A pin between two bodies. Angles are degrees: jointAngle = body angle - connected body angle -
// referenceAngle, measured in the own object's sense of rotation (flipped for mirrored objects, so
// limits authored facing right hold facing left too). referenceAngle is taken when the joint is first
// made (the pose then reads 0) unless set; limits and the motor can be changed at any time.
#include "engine/physics/Joint2D.h"

namespace engine {

struct JointAngleLimits2D {
  float min = 0;
  float max = 359;
};

struct JointMotor2D {
  float motorSpeed = 0;          // degrees per second
  float maxMotorTorque = 10000;  // newton-metres
};

class HingeJoint2D : public Joint2D {
 public:
  bool useLimits() const { return useLimits_; }
  void SetUseLimits(bool on);
  JointAngleLimits2D limits() const { return limits_; }
  void SetLimits(JointAngleLimits2D l);
  bool useMotor() const { return useMotor_; }
  void SetUseMotor(bool on);
  JointMotor2D motor() const { return motor_; }
  void SetMotor(JointMotor2D m);

  float referenceAngle() const { return referenceAngle_; }
  void SetReferenceAngle(float degrees);
  float jointAngle() const;
  float jointSpeed() const;  // degrees per second

 protected:
  b2Joint* CreateJoint(PhysicsWorld& w, Rigidbody2D* own, Rigidbody2D* connected, b2Body* a, b2Body* b) override;
  void ResetAutoValues(bool bodiesChanged) override;

 private:
  void ApplyLimits();
  void ApplyMotor();

  bool useLimits_ = false;
  JointAngleLimits2D limits_;
  bool useMotor_ = false;
  JointMotor2D motor_;
  float referenceAngle_ = 0;
  bool referenceKnown_ = false;
  bool referenceSetByUser_ = false;
};

}  // namespace engine
