/*
 * Builds a Box2D distance joint from the spring's settings and keeps it in step with them.
 * CreateJoint measures an automatic distance when none is known, and the frequency selects a
 * spring or a rigid rod. Changes that only affect stiffness or damping go to the live joint
 * through ApplyTuning, while the others call Rebuild.
 */
#include "engine/physics/SpringJoint2D.h"

#include <algorithm>
#include <cfloat>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

b2Joint* SpringJoint2D::CreateJoint(PhysicsWorld& w, Rigidbody2D* own, Rigidbody2D* connected, b2Body* a, b2Body* b) {
  Vec2 la, lb;
  ResolveAnchors(own, connected, a, b, la, lb);
  b2Vec2 wa = a->GetWorldPoint(b2Vec2(la.x, la.y));
  b2Vec2 wb = b->GetWorldPoint(b2Vec2(lb.x, lb.y));
  // Measured once, so a later rebuild keeps the rest length even if the bodies have moved since.
  if (autoDistance_ && !distanceKnown_) {
    distance_ = (wb - wa).Length();
    distanceKnown_ = true;
  }
  b2DistanceJointDef d;
  d.bodyA = a;
  d.bodyB = b;
  d.localAnchorA.Set(la.x, la.y);
  d.localAnchorB.Set(lb.x, lb.y);
  // Keeps the joint's length above zero while distance_ may stay 0.
  d.length = std::max(distance_, b2_linearSlop);
  if (frequency_ > 0) {
    // The length is left free so that only the spring force acts; equal limits in the other branch
    // make the rod.
    d.minLength = 0;
    d.maxLength = FLT_MAX;
    b2LinearStiffness(d.stiffness, d.damping, frequency_, dampingRatio_, a, b);
  } else {
    d.minLength = d.maxLength = d.length;
    d.stiffness = d.damping = 0;
  }
  d.collideConnected = enableCollision();
  return w.world().CreateJoint(&d);
}

void SpringJoint2D::ApplyTuning() {
  if (!joint_ || frequency_ <= 0) return;
  auto* j = static_cast<b2DistanceJoint*>(joint_);
  float stiffness = 0, damping = 0;
  // Stiffness is derived from the bodies' masses, so a mass change must come through here to hold
  // the frequency.
  b2LinearStiffness(stiffness, damping, frequency_, dampingRatio_, j->GetBodyA(), j->GetBodyB());
  j->SetStiffness(stiffness);
  j->SetDamping(damping);
  j->GetBodyB()->SetAwake(true);
}

void SpringJoint2D::OnMassChanged() { ApplyTuning(); }

void SpringJoint2D::ResetAutoValues(bool) {
  if (autoDistance_) distanceKnown_ = false;
}

void SpringJoint2D::SetDistance(float d) {
  // An explicit distance wins over auto-configuration.
  distance_ = std::max(d, 0.0f);
  distanceKnown_ = true;
  autoDistance_ = false;
  Rebuild();
}

void SpringJoint2D::SetAutoConfigureDistance(bool on) {
  if (autoDistance_ == on) return;
  autoDistance_ = on;
  if (on) distanceKnown_ = false;
  Rebuild();
}

void SpringJoint2D::SetFrequency(float hz) {
  bool wasSpring = frequency_ > 0;
  frequency_ = std::max(hz, 0.0f);
  // Crossing zero changes the length limits, which only CreateJoint sets.
  if (wasSpring != (frequency_ > 0))
    Rebuild();
  else
    ApplyTuning();
}

void SpringJoint2D::SetDampingRatio(float r) {
  dampingRatio_ = std::max(r, 0.0f);
  ApplyTuning();
}

}  // namespace engine
