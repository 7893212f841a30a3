/*
 * Links a game object to a Box2D body and keeps the two poses in step. Setters store their value
 * and pass it to the live body; changes to the body's make-up go through PhysicsWorld, whose Flush
 * calls Sync to create, update or destroy it. PreStep takes up transforms moved by the game and
 * turns queued moves into velocities; PostStep restores those velocities and writes the solved
 * pose back. Transform versions recorded after each write tell the body's own changes from the
 * game's. While there is no body, the stored fields stand in for it.
 */
#include "engine/physics/Rigidbody2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {

b2BodyType ToB2(RigidbodyType2D t) {
  switch (t) {
    case RigidbodyType2D::Kinematic:
      return b2_kinematicBody;
    case RigidbodyType2D::Static:
      return b2_staticBody;
    default:
      return b2_dynamicBody;
  }
}

// The body angle of a world matrix: the rotation that leaves a fixed (possibly mirrored) frame.
float AngleOf(const Mat4& m) {
  float a = m.m[0][0], b = m.m[1][0], c = m.m[0][1], d = m.m[1][1];
  // Takes the angle of the x axis (a, c). In a mirrored matrix that axis is negated first: a plain
  // flip in x has a = -1 and c = 0, which gives 0 degrees instead of 180.
  return a * d - b * c >= 0 ? std::atan2(c, a) : std::atan2(-c, -a);
}

// Negative when the matrix mirrors the x/y plane.
float Det2(const Mat4& m) { return m.m[0][0] * m.m[1][1] - m.m[1][0] * m.m[0][1]; }

// Bit values, so that X and Y together make 3.
enum FreezeKind : unsigned { kNoFreeze = 0, kFreezeX = 1, kFreezeY = 2, kFreezeXY = 3 };

}  // namespace

Rigidbody2D::Rigidbody2D() = default;

Rigidbody2D::~Rigidbody2D() {
  PhysicsWorld* w = PhysicsWorld::Instance();
  if (!w) return;
  if (body_) DestroyBodyNow(*w);
  for (Collider2D* c : colliders_) c->attached_ = nullptr;
  colliders_.clear();
  w->Forget(this);
}

// ---- lifecycle --------------------------------------------------------------------------------

void Rigidbody2D::OnEnable() {
  running_ = true;
  Request();
}

// The body is not destroyed here but in Sync, which runs at once or, when the world is busy, after
// the step or callbacks.
void Rigidbody2D::OnDisable() {
  running_ = false;
  Request();
}

void Rigidbody2D::OnDestroy() {
  running_ = false;
  PhysicsWorld* w = PhysicsWorld::Instance();
  if (!w) return;
  // Gone for good: nothing may keep pointing here, even while the world is busy.
  if (body_) DestroyBodyNow(*w);
  // The colliders are detached and this object is forgotten before any of them is requested: their
  // Sync may run at once and must not find this body again.
  std::vector<Collider2D*> orphans;
  orphans.swap(colliders_);
  for (Collider2D* c : orphans) c->attached_ = nullptr;
  w->Forget(this);
  for (Collider2D* c : orphans) w->RequestCollider(c);
}

// Only the sorting is marked here. The changed pose is noticed by TransformMoved, which compares
// the parent as well.
void Rigidbody2D::OnTransformParentChanged() {
  if (PhysicsWorld* w = PhysicsWorld::Instance()) w->MarkOrderDirty();
}

void Rigidbody2D::Request() {
  // Nothing exists and nothing is wanted, so there is no need to call Get, which would create a
  // physics system.
  if (!running_ && !body_ && colliders_.empty()) return;
  PhysicsWorld::Get().RequestBody(this);
}

bool Rigidbody2D::Wanted() const {
  return running_ && simulated_ && gameObject()->activeInHierarchy() && !gameObject()->IsDestroying();
}

void Rigidbody2D::Sync(PhysicsWorld& w) {
  if (!Wanted()) {
    if (body_) DestroyBodyNow(w);
    // With simulation merely switched off the colliders keep their link to this object; only a
    // disabled one sends them looking elsewhere.
    if (!running_) {
      // Disabled: the colliders look for another body (or become static).
      for (Collider2D* c : colliders_) w.RequestCollider(c);
    }
    return;
  }
  if (!body_) {
    CreateBody(w);
    // CreateBody has just applied every setting checked below.
    return;
  }
  b2BodyType type = ToB2(bodyType_);
  // Box2D recomputes mass from the fixtures when the type or the fixed rotation changes, which
  // would overwrite our own values, so ApplyMass has to run again after either.
  if (body_->GetType() != type) {
    body_->SetType(type);
    w.RequestMass(this);
  }
  if (body_->IsFixedRotation() != freezeRotation()) {
    body_->SetFixedRotation(freezeRotation());
    w.RequestMass(this);
  }
  body_->SetBullet(detection_ == CollisionDetectionMode2D::Continuous);
  SyncFreezeJoint(w);
}

// Also used when a body comes back after being disabled: the velocities saved by DestroyBodyNow go
// into the definition, so it continues at its old speed.
void Rigidbody2D::CreateBody(PhysicsWorld& w) {
  Vec2 p;
  float angle = 0;
  ReadPose(p, angle, frame_);
  b2BodyDef def;
  def.type = ToB2(bodyType_);
  def.position.Set(p.x, p.y);
  def.angle = angle;
  def.linearVelocity.Set(velocity_.x, velocity_.y);
  def.angularVelocity = angularVelocity_ * kDeg2Rad;
  def.linearDamping = drag_;
  def.angularDamping = angularDrag_;
  def.gravityScale = gravityScale_;
  def.fixedRotation = freezeRotation();
  def.bullet = detection_ == CollisionDetectionMode2D::Continuous;
  // Stored untagged; the destructor of PhysicsWorld reads it back from the body.
  def.userData.pointer = reinterpret_cast<std::uintptr_t>(this);
  body_ = w.world().CreateBody(&def);
  // Set before RecordSync, which works out the angle offset from lastAngle_.
  lastX_ = p.x;
  lastY_ = p.y;
  lastAngle_ = angle;
  w.AddBody(this);
  RecordSync();
  w.BodyCreated(this);
  w.RequestMass(this);
  SyncFreezeJoint(w);
}

void Rigidbody2D::DestroyBodyNow(PhysicsWorld& w) {
  // Box2D would free the fixtures with the body: take them off first and let the colliders resettle.
  for (Collider2D* c : colliders_) {
    c->DestroyFixtures();
    w.Unwatch(c);
    w.RequestCollider(c);
  }
  // Saved while the body still exists, for the getters and for a later CreateBody.
  b2Vec2 v = body_->GetLinearVelocity();
  velocity_ = {v.x, v.y};
  angularVelocity_ = body_->GetAngularVelocity() * kRad2Deg;
  // Removed by hand before the body, so Box2D does not have to report it through SayGoodbye.
  DestroyFreezeJoint(w);
  moveQueued_ = rotateQueued_ = false;
  b2Body* b = body_;
  body_ = nullptr;  // joints told goodbye below must not see this body any more
  w.RemoveBody(this);
  w.world().DestroyBody(b);
}

// Static and kinematic bodies have no mass to set. For dynamic ones the total is always mass_; the
// colliders only decide how it is spread, each weighted by its area.
void Rigidbody2D::ApplyMass() {
  if (!body_ || body_->GetType() != b2_dynamicBody) return;
  // Mass from `mass`; centre and inertia from the shapes (triggers only when there is nothing else).
  bool anySolid = false;
  for (Collider2D* c : colliders_)
    if (!c->fixtures_.empty() && !c->isTrigger_ && c->area_ > 0) anySolid = true;
  float area = 0, inertia = 0;
  b2Vec2 center(0, 0);
  for (Collider2D* c : colliders_) {
    if (c->fixtures_.empty() || (anySolid && c->isTrigger_)) continue;
    area += c->area_;
    center += c->area_ * b2Vec2(c->areaCenter_.x, c->areaCenter_.y);
    inertia += c->areaInertia_;
  }
  b2MassData md;
  md.mass = mass_;
  if (area > 0) {
    // Area-weighted mean: area 1 at x = 0 and area 3 at x = 4 put the centre at x = 3.
    md.center = (1.0f / area) * center;
    // mass_ / area is the density that gives the wanted mass: with mass 2 on area 4 it is 0.5, so
    // a summed inertia of 8 becomes 4.
    md.I = inertia * (mass_ / area);
  } else {
    md.center.SetZero();
    md.I = 0;
  }
  // Box2D takes the inertia about the body's origin.
  if (inertiaSet_ > 0) md.I = inertiaSet_ + mass_ * b2Dot(md.center, md.center);
  body_->SetMassData(&md);
  if (PhysicsWorld* w = PhysicsWorld::Instance()) w->BodyMassChanged(this);
}

// Makes the joint match the constraints. An existing joint of the right kind is kept, one of
// another kind is replaced, and a body that is not dynamic gets none.
void Rigidbody2D::SyncFreezeJoint(PhysicsWorld& w) {
  unsigned want = kNoFreeze;
  if (body_ && bodyType_ == RigidbodyType2D::Dynamic) {
    bool fx = HasFlag(constraints_, RigidbodyConstraints2D::FreezePositionX);
    bool fy = HasFlag(constraints_, RigidbodyConstraints2D::FreezePositionY);
    want = (fx ? kFreezeX : 0u) | (fy ? kFreezeY : 0u);
  }
  if (freezeJoint_ && freezeJointKind_ != want) DestroyFreezeJoint(w);
  if (want == kNoFreeze || freezeJoint_) return;
  // Joints to the world hold a frozen axis under any force; zeroing velocities would let it creep.
  b2Vec2 at = body_->GetPosition();
  // The low bit tells SayGoodbye that this is a Rigidbody2D and not a Joint2D.
  auto tag = reinterpret_cast<std::uintptr_t>(this) | 1u;
  // Pins the body's origin to a point and leaves rotation free; freezing rotation is done
  // separately with fixedRotation.
  if (want == kFreezeXY) {
    b2RevoluteJointDef d;
    d.bodyA = w.ground();
    d.bodyB = body_;
    d.localAnchorA = at;
    d.localAnchorB.SetZero();
    d.collideConnected = true;
    d.userData.pointer = tag;
    freezeJoint_ = w.world().CreateJoint(&d);
  } else {
    b2WheelJointDef d;
    d.bodyA = w.ground();
    d.bodyB = body_;
    d.localAnchorA = at;
    d.localAnchorB.SetZero();
    // The axis is the direction that stays free: freezing x leaves a vertical line to slide along.
    // With no spring, limit or motor, nothing resists movement on it.
    d.localAxisA = want == kFreezeX ? b2Vec2(0, 1) : b2Vec2(1, 0);
    d.enableLimit = false;
    d.enableMotor = false;
    d.stiffness = 0;
    d.damping = 0;
    d.collideConnected = true;
    d.userData.pointer = tag;
    freezeJoint_ = w.world().CreateJoint(&d);
  }
  freezeJointKind_ = want;
}

// Box2D does not call SayGoodbye for a joint destroyed directly, so the pointer is cleared here.
void Rigidbody2D::DestroyFreezeJoint(PhysicsWorld& w) {
  if (!freezeJoint_) return;
  w.world().DestroyJoint(freezeJoint_);
  freezeJoint_ = nullptr;
  freezeJointKind_ = kNoFreeze;
}

// ---- transform sync ---------------------------------------------------------------------------

void Rigidbody2D::ReadPose(Vec2& p, float& radians, float frame[4]) const {
  const Mat4& m = transform()->LocalToWorld();
  float a = m.m[0][0], b = m.m[1][0], c = m.m[0][1], d = m.m[1][1];
  p = {m.m[3][0], m.m[3][1]};
  radians = AngleOf(m);
  float cs = std::cos(radians), sn = std::sin(radians);
  // Takes the rotation out of the matrix and keeps the rest: scale, mirroring and skew, as two
  // rows. An object turned by 90 degrees and scaled by 2 has a = 0, b = -2, c = 2, d = 0 and
  // yields {2, 0, 0, 2}.
  frame[0] = cs * a + sn * c;
  frame[1] = cs * b + sn * d;
  frame[2] = -sn * a + cs * c;
  frame[3] = -sn * b + cs * d;
}

void Rigidbody2D::RefreshParentCache() {
  if (!parent_) return;
  const Mat4& pm = parent_->LocalToWorld();
  parentInv_ = pm.InverseAffine();
  parentAngle_ = AngleOf(pm) * kRad2Deg;
  parentVersion_ = parent_->version();
}

// Notes how the transform and the body's pose relate right now, so WriteTransform can later turn a
// body pose into local values. Needs lastAngle_ to be up to date.
void Rigidbody2D::RecordSync() {
  Transform* t = transform();
  worldZ_ = t->LocalToWorld().m[3][2];
  parent_ = t->parent();
  parentAngle_ = 0;
  float parentDet = 1;
  if (parent_) {
    RefreshParentCache();
    parentDet = Det2(parent_->LocalToWorld());
  }
  // The local z angle follows the body angle with slope +-1: -1 when exactly one of the parent's
  // world matrix and the object's own x/y rotations mirrors.
  Vec3 e = t->localEulerAngles();
  // The sign shows whether the object's own x and y rotations flip it: a y rotation of 180 degrees
  // gives -1.
  float ownDet = std::cos(e.x * kDeg2Rad) * std::cos(e.y * kDeg2Rad);
  angleSign_ = (ownDet < 0) != (parentDet < 0) ? -1.0f : 1.0f;
  // Whatever part of the local z angle the body does not explain. With z = 20, body 30, parent 10
  // and sign +1 it is 0; when the body turns to 50, WriteTransform sets z to 40.
  angleOffset_ = e.z - angleSign_ * (lastAngle_ * kRad2Deg - parentAngle_);
  syncedVersion_ = t->version();
  parentVersion_ = parent_ ? parent_->version() : 0;
}

void Rigidbody2D::WriteTransform() {
  Transform* t = transform();
  if (parent_ && parent_->version() != parentVersion_) RefreshParentCache();  // a body above moved it
  // The solver knows only x and y, so z is kept: the recorded world z under a parent, the present
  // local z without one.
  Vec3 local =
      parent_ ? parentInv_.MultiplyPoint({lastX_, lastY_, worldZ_}) : Vec3{lastX_, lastY_, t->localPosition().z};
  Vec3 e = t->localEulerAngles();
  e.z = math::WrapAngle(angleSign_ * (lastAngle_ * kRad2Deg - parentAngle_) + angleOffset_);
  t->SetLocalPosition(local);
  t->SetLocalEulerAngles(e);
  // Read after both setters, otherwise the next PreStep would take this write for a move by the
  // game.
  syncedVersion_ = t->version();
  parentVersion_ = parent_ ? parent_->version() : 0;
}

// The parent's version is compared too, because moving a parent changes this object's world pose.
bool Rigidbody2D::TransformMoved() const {
  Transform* t = transform();
  Transform* p = t->parent();
  return t->version() != syncedVersion_ || p != parent_ || (p && p->version() != parentVersion_);
}

// Bodies run parents first, so a teleport here reads the world pose after those above it have been
// handled.
void Rigidbody2D::PreStep(PhysicsWorld& w, float dt) {
  if (TransformMoved()) TeleportFromTransform(w);
  if (dt <= 0) return;
  if (moveQueued_) {
    b2Vec2 v = body_->GetLinearVelocity();
    savedVelocity_ = {v.x, v.y};
    b2Vec2 cur = body_->GetPosition();
    // The velocity that reaches the target in exactly one step: from x = 1 to x = 2 with dt = 0.02
    // it is 50. Going through the solver lets the body push others on its way instead of jumping.
    body_->SetLinearVelocity(b2Vec2((moveTarget_.x - cur.x) / dt, (moveTarget_.y - cur.y) / dt));
    body_->SetAwake(true);
  }
  if (rotateQueued_) {
    savedAngularVelocity_ = body_->GetAngularVelocity();
    // Picks the shorter way round: from 350 to 10 degrees it turns by +20, not -340.
    float delta = std::remainder(rotateTarget_ - body_->GetAngle(), 2 * kPi);
    body_->SetAngularVelocity(delta / dt);
    body_->SetAwake(true);
  }
}

// Puts back the velocities saved by PreStep, so a queued move leaves no speed behind; what the
// solver did to them during that step is dropped too.
void Rigidbody2D::PostStep() {
  if (moveQueued_) {
    body_->SetLinearVelocity(b2Vec2(savedVelocity_.x, savedVelocity_.y));
    moveQueued_ = false;
  }
  if (rotateQueued_) {
    body_->SetAngularVelocity(savedAngularVelocity_);
    rotateQueued_ = false;
  }
  const b2Vec2& p = body_->GetPosition();
  float a = body_->GetAngle();
  // The recorded versions stay as they were, so if a parent was moved meanwhile, the next PreStep
  // sees it and carries this body along.
  if (p.x == lastX_ && p.y == lastY_ && a == lastAngle_) return;  // still or asleep
  lastX_ = p.x;
  lastY_ = p.y;
  lastAngle_ = a;
  WriteTransform();
}

void Rigidbody2D::TeleportFromTransform(PhysicsWorld& w) {
  // Kept because ReadPose overwrites frame_, and the comparison below needs the earlier values.
  float old[4] = {frame_[0], frame_[1], frame_[2], frame_[3]};
  Vec2 p;
  float angle = 0;
  ReadPose(p, angle, frame_);
  body_->SetTransform(b2Vec2(p.x, p.y), angle);
  body_->SetAwake(true);
  lastX_ = p.x;
  lastY_ = p.y;
  lastAngle_ = angle;
  RecordSync();
  bool frameChanged = false;
  // A small tolerance, since rounding in the sine and cosine changes the frame slightly on a mere
  // rotation.
  for (int i = 0; i < 4; ++i) frameChanged |= std::abs(old[i] - frame_[i]) > 1e-5f;
  if (frameChanged) {
    // Mirrored or rescaled: shapes on this object and the joints' anchors are made again.
    for (Collider2D* c : colliders_)
      if (c->gameObject() == gameObject()) w.RequestCollider(c);
    w.JointsNeedRebuild(this);
  }
  AfterTeleport(w);
}

// The joint's anchor on the ground is still at the old place and would pull the body back there.
void Rigidbody2D::AfterTeleport(PhysicsWorld& w) {
  if (!freezeJoint_) return;
  DestroyFreezeJoint(w);  // re-anchored where the body now is
  SyncFreezeJoint(w);
}

// From the object's local space to the body's unrotated space: with the frame {2, 0, 0, 2}, (1, 0)
// becomes (2, 0).
Vec2 Rigidbody2D::FrameFromObject(Vec2 p) const {
  return {frame_[0] * p.x + frame_[1] * p.y, frame_[2] * p.x + frame_[3] * p.y};
}

Vec2 Rigidbody2D::ObjectFromFrame(Vec2 p) const {
  float det = frame_[0] * frame_[3] - frame_[1] * frame_[2];
  // A scale of zero flattens the frame and leaves no inverse; such points map to the origin.
  if (std::abs(det) < 1e-12f) return {};
  float inv = 1.0f / det;
  return {(frame_[3] * p.x - frame_[1] * p.y) * inv, (-frame_[2] * p.x + frame_[0] * p.y) * inv};
}

void Rigidbody2D::AddCollider(Collider2D* c) {
  // A collider listed twice would count its area twice in ApplyMass.
  if (std::find(colliders_.begin(), colliders_.end(), c) == colliders_.end()) colliders_.push_back(c);
}

void Rigidbody2D::RemoveCollider(Collider2D* c) {
  colliders_.erase(std::remove(colliders_.begin(), colliders_.end(), c), colliders_.end());
}

// ---- properties -------------------------------------------------------------------------------

void Rigidbody2D::SetBodyType(RigidbodyType2D t) {
  if (bodyType_ == t) return;
  bodyType_ = t;
  // Without a body the stored type is enough, as CreateBody reads it.
  if (body_) Request();
}

void Rigidbody2D::SetMass(float m) {
  // Kept above zero, so that a dynamic body always has a mass to divide by.
  mass_ = std::max(m, 1e-4f);
  if (body_) PhysicsWorld::Get().RequestMass(this);
}

void Rigidbody2D::SetInertia(float inertia) {
  inertiaSet_ = std::max(inertia, 0.0f);
  if (body_) PhysicsWorld::Get().RequestMass(this);
}

void Rigidbody2D::SetGravityScale(float s) {
  gravityScale_ = s;
  if (body_) {
    body_->SetGravityScale(s);
    // A sleeping body is not simulated and would not react to the new gravity until something woke
    // it.
    body_->SetAwake(true);
  }
}

void Rigidbody2D::SetDrag(float d) {
  drag_ = std::max(d, 0.0f);
  if (body_) body_->SetLinearDamping(drag_);
}

void Rigidbody2D::SetAngularDrag(float d) {
  angularDrag_ = std::max(d, 0.0f);
  if (body_) body_->SetAngularDamping(angularDrag_);
}

Vec2 Rigidbody2D::velocity() const {
  if (!body_) return velocity_;
  const b2Vec2& v = body_->GetLinearVelocity();
  return {v.x, v.y};
}

void Rigidbody2D::SetVelocity(Vec2 v) {
  velocity_ = v;
  if (body_) body_->SetLinearVelocity(b2Vec2(v.x, v.y));
}

float Rigidbody2D::angularVelocity() const { return body_ ? body_->GetAngularVelocity() * kRad2Deg : angularVelocity_; }

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
  angularVelocity_ = degreesPerSecond;
  if (body_) body_->SetAngularVelocity(degreesPerSecond * kDeg2Rad);
}

Vec2 Rigidbody2D::position() const {
  if (body_) return {body_->GetPosition().x, body_->GetPosition().y};
  return transform()->position().xy();
}

void Rigidbody2D::SetPosition(Vec2 p) {
  if (!body_) {
    Vec3 cur = transform()->position();
    transform()->SetPosition({p.x, p.y, cur.z});
    return;
  }
  PhysicsWorld& w = PhysicsWorld::Get();
  if (TransformMoved()) TeleportFromTransform(w);  // take up the game's own move (or re-parenting) first
  body_->SetTransform(b2Vec2(p.x, p.y), body_->GetAngle());
  body_->SetAwake(true);
  lastX_ = p.x;
  lastY_ = p.y;
  // Writes the pose at once, so the transform agrees before the next step, and records the
  // versions so that PreStep does not teleport again.
  WriteTransform();
  AfterTeleport(w);
}

float Rigidbody2D::rotation() const {
  if (body_) return body_->GetAngle() * kRad2Deg;
  const Mat4& m = transform()->LocalToWorld();
  return AngleOf(m) * kRad2Deg;
}

void Rigidbody2D::SetRotation(float degrees) {
  if (!body_) {
    // Without a body: turn the object so that its up axis makes this angle. The local z angle moves
    // with the world angle, or against it when exactly one of the object and its parent mirrors.
    Transform* t = transform();
    Vec3 e = t->localEulerAngles();
    float ownDet = std::cos(e.x * kDeg2Rad) * std::cos(e.y * kDeg2Rad);
    float parentDet = t->parent() ? Det2(t->parent()->LocalToWorld()) : 1.0f;
    float s = (ownDet < 0) != (parentDet < 0) ? -1.0f : 1.0f;
    // With s = -1, turning from 10 to 40 degrees in the world lowers the local z by 30.
    e.z = math::WrapAngle(e.z + s * math::DeltaAngle(rotation(), degrees));
    t->SetLocalEulerAngles(e);
    return;
  }
  // Takes up a move made by the game first, as WriteTransform below would otherwise overwrite it
  // with the old position. The freeze joint can stay: it is anchored at the body's origin and does
  // not hold rotation.
  if (TransformMoved()) TeleportFromTransform(PhysicsWorld::Get());
  body_->SetTransform(body_->GetPosition(), degrees * kDeg2Rad);
  body_->SetAwake(true);
  lastAngle_ = degrees * kDeg2Rad;
  WriteTransform();
}

void Rigidbody2D::SetSimulated(bool on) {
  if (simulated_ == on) return;
  simulated_ = on;
  Request();
}

void Rigidbody2D::SetConstraints(RigidbodyConstraints2D c) {
  if (constraints_ == c) return;
  constraints_ = c;
  if (body_) Request();
}

void Rigidbody2D::SetFreezeRotation(bool on) {
  SetConstraints(on ? constraints_ | RigidbodyConstraints2D::FreezeRotation
                    : constraints_ & ~RigidbodyConstraints2D::FreezeRotation);
}

void Rigidbody2D::SetCollisionDetectionMode(CollisionDetectionMode2D m) {
  detection_ = m;
  if (body_) body_->SetBullet(m == CollisionDetectionMode2D::Continuous);
}

// No check for an equal pointer: assigning the same material again is how edited values reach the
// fixtures.
void Rigidbody2D::SetSharedMaterial(std::shared_ptr<PhysicsMaterial2D> m) {
  material_ = std::move(m);
  for (Collider2D* c : colliders_) c->ApplyMaterial();
}

// ---- forces -----------------------------------------------------------------------------------

void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
  // Forces are not stored: without a dynamic body the call has no effect, also later.
  if (!body_ || body_->GetType() != b2_dynamicBody) return;
  if (mode == ForceMode2D::Force)
    body_->ApplyForceToCenter(b2Vec2(force.x, force.y), true);
  else
    body_->ApplyLinearImpulseToCenter(b2Vec2(force.x, force.y), true);
}

void Rigidbody2D::AddRelativeForce(Vec2 relativeForce, ForceMode2D mode) {
  AddForce(GetRelativeVector(relativeForce), mode);
}

void Rigidbody2D::AddForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode2D mode) {
  if (!body_ || body_->GetType() != b2_dynamicBody) return;
  if (mode == ForceMode2D::Force)
    body_->ApplyForce(b2Vec2(force.x, force.y), b2Vec2(worldPoint.x, worldPoint.y), true);
  else
    body_->ApplyLinearImpulse(b2Vec2(force.x, force.y), b2Vec2(worldPoint.x, worldPoint.y), true);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
  if (!body_ || body_->GetType() != b2_dynamicBody) return;
  if (mode == ForceMode2D::Force)
    body_->ApplyTorque(torque, true);
  else
    body_->ApplyAngularImpulse(torque, true);
}

// Only notes the target; the next step carries it out. Of several calls before that step the last
// one counts. Without a body the object is placed there directly.
void Rigidbody2D::MovePosition(Vec2 target) {
  if (!body_) {
    SetPosition(target);
    return;
  }
  moveQueued_ = true;
  moveTarget_ = target;
}

void Rigidbody2D::MoveRotation(float degrees) {
  if (!body_) {
    SetRotation(degrees);
    return;
  }
  rotateQueued_ = true;
  rotateTarget_ = degrees * kDeg2Rad;
}

// ---- frames -----------------------------------------------------------------------------------

Vec2 Rigidbody2D::GetPoint(Vec2 worldPoint) const {
  Vec2 rel = worldPoint - position();
  return rel.Rotated(-rotation());
}

Vec2 Rigidbody2D::GetRelativePoint(Vec2 localPoint) const { return position() + localPoint.Rotated(rotation()); }
Vec2 Rigidbody2D::GetVector(Vec2 worldVector) const { return worldVector.Rotated(-rotation()); }
Vec2 Rigidbody2D::GetRelativeVector(Vec2 localVector) const { return localVector.Rotated(rotation()); }

Vec2 Rigidbody2D::GetPointVelocity(Vec2 worldPoint) const {
  // Without a body the stored linear velocity is returned for every point; the spin is left out.
  if (!body_) return velocity_;
  b2Vec2 v = body_->GetLinearVelocityFromWorldPoint(b2Vec2(worldPoint.x, worldPoint.y));
  return {v.x, v.y};
}

Vec2 Rigidbody2D::centerOfMass() const {
  if (!body_) return {};
  return {body_->GetLocalCenter().x, body_->GetLocalCenter().y};
}

Vec2 Rigidbody2D::worldCenterOfMass() const {
  if (!body_) return position();
  return {body_->GetWorldCenter().x, body_->GetWorldCenter().y};
}

float Rigidbody2D::inertia() const {
  if (!body_) return 0;
  b2Vec2 c = body_->GetLocalCenter();
  // Box2D reports inertia about the origin, so the shift added in ApplyMass is taken off again: 19
  // - 2 * 9 = 1.
  return body_->GetInertia() - body_->GetMass() * b2Dot(c, c);
}

bool Rigidbody2D::IsAwake() const { return body_ && body_->IsAwake(); }
void Rigidbody2D::WakeUp() {
  if (body_) body_->SetAwake(true);
}
void Rigidbody2D::Sleep() {
  if (body_) body_->SetAwake(false);
}

}  // namespace engine
