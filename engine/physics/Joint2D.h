#pragma once
// Base of the 2D joints. A joint links the Rigidbody2D on its own object to `connectedBody`, or to a
// fixed world point when no connected body was ever set. The Box2D joint exists while the component
// is enabled on an active object and both bodies exist; it is removed when either body goes (destroyed,
// deactivated or not simulated) and made again when they are back. A joint whose connected body was
// destroyed stays unmade.
//
// `anchor` is in the own object's local space; `connectedAnchor` is in the connected object's local
// space (a world point without a connected body). With autoConfigureConnectedAnchor the connected
// anchor is worked out, the first time the joint is made, to sit on the anchor; it is worked out again
// after the anchor or the connected body changes.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

class b2Body;
class b2Joint;

namespace engine {

class PhysicsWorld;
class Rigidbody2D;

class Joint2D : public Component {
 public:
  Joint2D();
  ~Joint2D() override;

  // The body on this object; joints need one.
  Rigidbody2D* attachedRigidbody() const;
  Rigidbody2D* connectedBody() const { return connected_.Get(); }
  void SetConnectedBody(Rigidbody2D* body);
  bool enableCollision() const { return enableCollision_; }
  void SetEnableCollision(bool on);

  Vec2 anchor() const { return anchor_; }
  void SetAnchor(Vec2 a);
  Vec2 connectedAnchor() const { return connectedAnchor_; }
  void SetConnectedAnchor(Vec2 a);
  bool autoConfigureConnectedAnchor() const { return autoConnectedAnchor_; }
  void SetAutoConfigureConnectedAnchor(bool on);

  // Force and torque the joint applied in the last step.
  Vec2 reactionForce() const;
  float reactionTorque() const;
  // True while the Box2D joint exists.
  bool isCreated() const { return joint_ != nullptr; }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 protected:
  // Makes the Box2D joint between a (the connected body or the world's static body) and b (own).
  virtual b2Joint* CreateJoint(PhysicsWorld& w, Rigidbody2D* own, Rigidbody2D* connected, b2Body* a, b2Body* b) = 0;
  // Masses changed: joints tuned by mass update themselves.
  virtual void OnMassChanged() {}
  // Settings changed that only a new Box2D joint can take.
  void Rebuild();
  // Anchors in the two bodies' frames, auto-configuring the connected anchor when asked.
  void ResolveAnchors(Rigidbody2D* own, Rigidbody2D* connected, b2Body* a, b2Body* b, Vec2& localA, Vec2& localB);
  // Settings that derived joints work out once: reset when the anchors or (bodiesChanged) the bodies change.
  virtual void ResetAutoValues(bool bodiesChanged) { (void)bodiesChanged; }

  b2Joint* joint_ = nullptr;
  // -1 when the own body's frame is mirrored: angles are read in the object's own sense of rotation.
  float sign_ = 1;

 private:
  friend class PhysicsWorld;
  friend class Rigidbody2D;
  void Request();
  void Sync(PhysicsWorld& w);
  bool Uses(const Rigidbody2D* rb) const;
  void JointGone() { joint_ = nullptr; }
  void AnchorsChanged(bool bodiesChanged);
  bool warned_ = false;

  Ref<Rigidbody2D> connected_;
  bool connectedSet_ = false;
  bool enableCollision_ = false;
  Vec2 anchor_;
  Vec2 connectedAnchor_;
  bool autoConnectedAnchor_ = true;
  bool anchorConfigured_ = false;
  bool running_ = false;
  bool queued_ = false;
  bool rebuild_ = false;
  int index_ = -1;
};

}  // namespace engine
