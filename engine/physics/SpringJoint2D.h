#pragma once
// A spring keeping the anchors `distance` apart, oscillating at `frequency` hertz with dampingRatio
// (0 none, 1 critical). A frequency of 0 makes it a rigid rod. With autoConfigureDistance the
// distance is the anchors' separation when the joint is first made (and after the anchors change).
#include "engine/physics/Joint2D.h"

namespace engine {

class SpringJoint2D : public Joint2D {
 public:
  float distance() const { return distance_; }
  void SetDistance(float d);
  bool autoConfigureDistance() const { return autoDistance_; }
  void SetAutoConfigureDistance(bool on);
  float frequency() const { return frequency_; }
  void SetFrequency(float hz);
  float dampingRatio() const { return dampingRatio_; }
  void SetDampingRatio(float r);

 protected:
  b2Joint* CreateJoint(PhysicsWorld& w, Rigidbody2D* own, Rigidbody2D* connected, b2Body* a, b2Body* b) override;
  void OnMassChanged() override;
  void ResetAutoValues(bool bodiesChanged) override;

 private:
  void ApplyTuning();

  float distance_ = 1;
  bool autoDistance_ = true;
  bool distanceKnown_ = false;
  float frequency_ = 1;
  float dampingRatio_ = 0;
};

}  // namespace engine
