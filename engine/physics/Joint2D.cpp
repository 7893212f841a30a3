/*
 * Keeps one Box2D joint in step with the component's settings and its two bodies. Setters and
 * enabling or disabling record the wanted state and send a request to PhysicsWorld. Sync does the
 * work: it destroys a joint that is outdated or no longer wanted, then makes a new one through the
 * derived CreateJoint if both bodies exist. Destroying the component skips the request and removes
 * the joint at once.
 */
#include "engine/physics/Joint2D.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

Joint2D::Joint2D() = default;

Joint2D::~Joint2D() {
  PhysicsWorld* w = PhysicsWorld::Instance();
  if (!w) return;
  if (joint_) w->world().DestroyJoint(joint_);
  joint_ = nullptr;
  w->Forget(this);
}

void Joint2D::OnEnable() {
  running_ = true;
  PhysicsWorld::Get().AddJoint(this);
  Request();
}

void Joint2D::OnDisable() {
  running_ = false;
  Request();
}

void Joint2D::OnDestroy() {
  running_ = false;
  PhysicsWorld* w = PhysicsWorld::Instance();
  if (!w) return;
  if (joint_) w->world().DestroyJoint(joint_);
  joint_ = nullptr;
  w->Forget(this);
}

void Joint2D::Request() {
  // A disabled component still asks while its joint exists, so that Sync can remove it.
  if (!running_ && !joint_) return;
  PhysicsWorld::Get().RequestJoint(this);
}

void Joint2D::Rebuild() {
  rebuild_ = true;
  Request();
}

Rigidbody2D* Joint2D::attachedRigidbody() const { return GetComponent<Rigidbody2D>(); }

bool Joint2D::Uses(const Rigidbody2D* rb) const {
  return connected_.Get() == rb || gameObject()->GetComponent<Rigidbody2D>() == rb;
}

void Joint2D::Sync(PhysicsWorld& w) {
  bool want = running_ && gameObject()->activeInHierarchy() && !gameObject()->IsDestroying();
  Rigidbody2D* own = want ? attachedRigidbody() : nullptr;
  if (want && !own && !warned_) {
    warned_ = true;
    Log::Warning("Joint on '{}' needs a Rigidbody2D on the same object", gameObject()->name());
  }
  Rigidbody2D* conn = connected_.Get();
  b2Body* b = own ? own->body_ : nullptr;
  // A connected body that was set and is now gone leaves the joint unmade, never pinned to the world.
  b2Body* a = connectedSet_ ? (conn ? conn->body_ : nullptr) : w.ground();
  // A body cannot be joined to itself: clearing a drops any live joint and makes none.
  if (own && conn == own) a = nullptr;
  if (joint_ && (rebuild_ || !a || !b || joint_->GetBodyA() != a || joint_->GetBodyB() != b)) {
    w.world().DestroyJoint(joint_);
    joint_ = nullptr;
  }
  // Cleared even when no joint can be made now, since a later one is built from the current
  // settings anyway.
  rebuild_ = false;
  if (joint_ || !a || !b) return;
  // Must come before CreateJoint, which reads sign_ to orient its angles.
  sign_ = own->FrameMirrored() ? -1.0f : 1.0f;
  joint_ = CreateJoint(w, own, connectedSet_ ? conn : nullptr, a, b);
  if (joint_) joint_->GetUserData().pointer = reinterpret_cast<std::uintptr_t>(this);
}

void Joint2D::ResolveAnchors(Rigidbody2D* own, Rigidbody2D* connected, b2Body* a, b2Body* b, Vec2& localA,
                             Vec2& localB) {
  localB = own->FrameFromObject(anchor_);
  b2Vec2 world = b->GetWorldPoint(b2Vec2(localB.x, localB.y));
  // Worked out once, so a joint made again pulls drifted bodies back to the same anchor. With the
  // anchor at world (3, 2) and an unrotated connected body at (1, 2), la is (2, 0).
  if (autoConnectedAnchor_ && !anchorConfigured_) {
    if (connected) {
      b2Vec2 la = a->GetLocalPoint(world);
      connectedAnchor_ = connected->ObjectFromFrame({la.x, la.y});
    } else {
      connectedAnchor_ = {world.x, world.y};
    }
    anchorConfigured_ = true;
  }
  localA = connected ? connected->FrameFromObject(connectedAnchor_) : connectedAnchor_;
}

void Joint2D::AnchorsChanged(bool bodiesChanged) {
  anchorConfigured_ = false;
  ResetAutoValues(bodiesChanged);
  Rebuild();
}

void Joint2D::SetConnectedBody(Rigidbody2D* body) {
  connected_ = body;
  // Tells a body that was later destroyed, which leaves no joint, from a null passed here, which
  // pins to the world.
  connectedSet_ = body != nullptr;
  AnchorsChanged(true);
}

void Joint2D::SetEnableCollision(bool on) {
  if (enableCollision_ == on) return;
  enableCollision_ = on;
  Rebuild();
}

void Joint2D::SetAnchor(Vec2 a) {
  anchor_ = a;
  AnchorsChanged(false);
}

void Joint2D::SetConnectedAnchor(Vec2 a) {
  // An explicit connected anchor wins over auto-configuration.
  connectedAnchor_ = a;
  autoConnectedAnchor_ = false;
  ResetAutoValues(false);
  Rebuild();
}

void Joint2D::SetAutoConfigureConnectedAnchor(bool on) {
  if (autoConnectedAnchor_ == on) return;
  autoConnectedAnchor_ = on;
  // Switching off keeps the last worked-out anchor, so the live joint needs no change.
  if (on) AnchorsChanged(false);
}

Vec2 Joint2D::reactionForce() const {
  // Box2D turns the step's impulse into a force using the inverse step: at 0.02 s, an impulse of 2
  // gives 100. A zero step would divide by zero.
  if (!joint_ || Time::fixedDeltaTime() <= 0) return {};
  b2Vec2 f = joint_->GetReactionForce(1.0f / Time::fixedDeltaTime());
  return {f.x, f.y};
}

float Joint2D::reactionTorque() const {
  if (!joint_ || Time::fixedDeltaTime() <= 0) return 0;
  return joint_->GetReactionTorque(1.0f / Time::fixedDeltaTime());
}

}  // namespace engine
