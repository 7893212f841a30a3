#pragma once
// A Box2D body driven by its object's Transform. Colliders at or below the object (up to the next
// body) become its fixtures. The body exists while the component is enabled, its object is active
// and `simulated` is on; without a body the values set here are kept and applied when it is made.
//
// Mass always comes from `mass`: the colliders give only the centre of mass and the inertia (unless
// the inertia is set, which a body without colliders needs to turn at all).
// Angles are degrees, counter-clockwise in the world. `rotation` is the world angle of the object's
// up axis, so for an object mirrored by a y rotation of 180 it is minus the Transform's z angle.
// Angular velocity is degrees per second; torque is newton-metres.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/PhysicsMaterial2D.h"

class b2Body;
class b2Joint;

namespace engine {

class Collider2D;
class Joint2D;
class PhysicsWorld;
class Transform;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
enum class ForceMode2D { Force, Impulse };
enum class CollisionDetectionMode2D { Discrete, Continuous };

enum class RigidbodyConstraints2D : unsigned {
  None = 0,
  FreezePositionX = 1,
  FreezePositionY = 2,
  FreezePosition = 3,
  FreezeRotation = 4,
  FreezeAll = 7,
};
constexpr RigidbodyConstraints2D operator|(RigidbodyConstraints2D a, RigidbodyConstraints2D b) {
  return static_cast<RigidbodyConstraints2D>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr RigidbodyConstraints2D operator&(RigidbodyConstraints2D a, RigidbodyConstraints2D b) {
  return static_cast<RigidbodyConstraints2D>(static_cast<unsigned>(a) & static_cast<unsigned>(b));
}
constexpr RigidbodyConstraints2D operator~(RigidbodyConstraints2D a) {
  return static_cast<RigidbodyConstraints2D>(~static_cast<unsigned>(a) & 7u);
}
constexpr bool HasFlag(RigidbodyConstraints2D set, RigidbodyConstraints2D flag) {
  return (static_cast<unsigned>(set) & static_cast<unsigned>(flag)) == static_cast<unsigned>(flag);
}

class Rigidbody2D : public Component {
 public:
  Rigidbody2D();
  ~Rigidbody2D() override;

  RigidbodyType2D bodyType() const { return bodyType_; }
  void SetBodyType(RigidbodyType2D t);
  bool isKinematic() const { return bodyType_ == RigidbodyType2D::Kinematic; }
  void SetIsKinematic(bool on) { SetBodyType(on ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic); }

  float mass() const { return mass_; }
  void SetMass(float m);
  float gravityScale() const { return gravityScale_; }
  void SetGravityScale(float s);
  // Linear and angular damping.
  float drag() const { return drag_; }
  void SetDrag(float d);
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float d);

  Vec2 velocity() const;
  void SetVelocity(Vec2 v);
  float angularVelocity() const;
  void SetAngularVelocity(float degreesPerSecond);

  // World position of the body (its object's origin) and its angle; setting them teleports.
  Vec2 position() const;
  void SetPosition(Vec2 p);
  float rotation() const;
  void SetRotation(float degrees);

  // A body that is not simulated takes part in nothing: no motion, contacts, joints or queries.
  bool simulated() const { return simulated_; }
  void SetSimulated(bool on);

  RigidbodyConstraints2D constraints() const { return constraints_; }
  void SetConstraints(RigidbodyConstraints2D c);
  bool freezeRotation() const { return HasFlag(constraints_, RigidbodyConstraints2D::FreezeRotation); }
  void SetFreezeRotation(bool on);

  CollisionDetectionMode2D collisionDetectionMode() const { return detection_; }
  void SetCollisionDetectionMode(CollisionDetectionMode2D m);

  // Material of the attached colliders that have none of their own; null means the engine default.
  const std::shared_ptr<PhysicsMaterial2D>& sharedMaterial() const { return material_; }
  void SetSharedMaterial(std::shared_ptr<PhysicsMaterial2D> m);

  // Force mode acts over the next step; impulse mode changes the velocity at once.
  void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
  void AddRelativeForce(Vec2 relativeForce, ForceMode2D mode = ForceMode2D::Force);
  void AddForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode2D mode = ForceMode2D::Force);
  void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

  // Moves a (kinematic) body to the target over the next step, pushing what is in the way.
  void MovePosition(Vec2 target);
  void MoveRotation(float degrees);

  // Between world space and the body's own frame (position and rotation, no scale).
  Vec2 GetPoint(Vec2 worldPoint) const;
  Vec2 GetRelativePoint(Vec2 localPoint) const;
  Vec2 GetVector(Vec2 worldVector) const;
  Vec2 GetRelativeVector(Vec2 localVector) const;
  Vec2 GetPointVelocity(Vec2 worldPoint) const;

  Vec2 centerOfMass() const;  // in the body's frame
  Vec2 worldCenterOfMass() const;
  float inertia() const;
  // Rotational inertia about the centre of mass, in place of what the colliders give (kg m^2);
  // 0 or less hands it back to the colliders.
  void SetInertia(float inertia);

  bool IsAwake() const;
  bool IsSleeping() const { return !IsAwake(); }
  void WakeUp();
  void Sleep();

  int attachedColliderCount() const { return static_cast<int>(colliders_.size()); }
  const std::vector<Collider2D*>& attachedColliders() const { return colliders_; }
  // True while the Box2D body exists.
  bool hasBody() const { return body_ != nullptr; }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnTransformParentChanged() override;

 private:
  friend class PhysicsWorld;
  friend class Collider2D;
  friend class Joint2D;
  friend class HingeJoint2D;
  friend class SpringJoint2D;

  void Request();
  void Sync(PhysicsWorld& w);
  void CreateBody(PhysicsWorld& w);
  void DestroyBodyNow(PhysicsWorld& w);
  void ApplyMass();
  void SyncFreezeJoint(PhysicsWorld& w);
  void DestroyFreezeJoint(PhysicsWorld& w);
  void PreStep(PhysicsWorld& w, float dt);
  void PostStep();
  bool TransformMoved() const;
  void TeleportFromTransform(PhysicsWorld& w);
  void ReadPose(Vec2& p, float& radians, float frame[4]) const;
  void RecordSync();
  void RefreshParentCache();
  void WriteTransform();
  void AfterTeleport(PhysicsWorld& w);
  void AddCollider(Collider2D* c);
  void RemoveCollider(Collider2D* c);
  bool Wanted() const;
  // Maps a point of the object's local space into the body frame (scale and mirroring included).
  Vec2 FrameFromObject(Vec2 p) const;
  Vec2 ObjectFromFrame(Vec2 p) const;
  bool FrameMirrored() const { return frame_[0] * frame_[3] - frame_[1] * frame_[2] < 0; }
  void FreezeJointGone() { freezeJoint_ = nullptr; }

  RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;
  float mass_ = 1;
  float inertiaSet_ = 0;  // > 0 when set
  float gravityScale_ = 1;
  float drag_ = 0;
  float angularDrag_ = 0.05f;
  bool simulated_ = true;
  RigidbodyConstraints2D constraints_ = RigidbodyConstraints2D::None;
  CollisionDetectionMode2D detection_ = CollisionDetectionMode2D::Discrete;
  std::shared_ptr<PhysicsMaterial2D> material_;
  Vec2 velocity_;  // kept while there is no body
  float angularVelocity_ = 0;

  b2Body* body_ = nullptr;
  b2Joint* freezeJoint_ = nullptr;
  unsigned freezeJointKind_ = 0;
  bool running_ = false;
  bool queued_ = false;
  bool massQueued_ = false;
  int index_ = -1;  // in the world's body list
  int depth_ = 0;
  std::vector<Collider2D*> colliders_;

  // Linear part of the object's world matrix in the body frame (a b; c d): fixed while the body moves.
  float frame_[4] = {1, 0, 0, 1};
  // Transform sync: what the last sync or write-back left, to tell the game's moves from ours.
  unsigned long long syncedVersion_ = 0;
  unsigned long long parentVersion_ = 0;
  Transform* parent_ = nullptr;
  Mat4 parentInv_;         // world -> parent's local space
  float parentAngle_ = 0;  // degrees
  float angleSign_ = 1;
  float angleOffset_ = 0;
  float worldZ_ = 0;
  float lastX_ = 0, lastY_ = 0, lastAngle_ = 0;

  bool moveQueued_ = false, rotateQueued_ = false;
  Vec2 moveTarget_;
  float rotateTarget_ = 0;  // radians
  Vec2 savedVelocity_;
  float savedAngularVelocity_ = 0;
};

}  // namespace engine
