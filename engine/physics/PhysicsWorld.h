#pragma once
// Internal: the Box2D world behind Physics2D, the queues of pending changes, the contact table and
// the callback dispatch. Component sources include this header; public headers never do.
//
// Changes to bodies, fixtures and joints go through Request*: applied at once, or, while the world
// steps or callbacks are being sent, queued and applied right after (Flush). Exits caused by removing
// a fixture outside a step are sent at once, while the collider still exists.
#include <box2d/box2d.h>

#include <vector>

#include "engine/core/Object.h"
#include "engine/physics/ContactPairs.h"

namespace engine {

class Collider2D;
class Component;
class GameObject;
class Joint2D;
class Rigidbody2D;

class PhysicsWorld : public b2ContactListener, public b2ContactFilter, public b2DestructionListener {
 public:
  PhysicsWorld();
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // Creates the physics system when there is none.
  static PhysicsWorld& Get();
  // Null when there is no physics system.
  static PhysicsWorld* Instance();

  b2World& world() { return world_; }
  b2Body* ground() { return ground_; }

  void RequestBody(Rigidbody2D* rb);
  void RequestCollider(Collider2D* c);
  void RequestJoint(Joint2D* j);
  void RequestMass(Rigidbody2D* rb);
  // Applies queued changes unless the world is busy (then it runs after the step or callbacks).
  void Flush();
  bool busy() const { return deferDepth_ > 0 || flushing_; }

  void Step(float dt);
  void SyncTransforms();
  void SetSuppressCallbacks(bool on) { suppress_ = on; }

  // Registration of live objects.
  void AddBody(Rigidbody2D* rb);
  void RemoveBody(Rigidbody2D* rb);
  void Watch(Collider2D* c);
  void Unwatch(Collider2D* c);
  void AddJoint(Joint2D* j);
  void RemoveJoint(Joint2D* j);
  void Forget(Rigidbody2D* rb);
  void Forget(Collider2D* c);
  void Forget(Joint2D* j);
  // A body was made: its joints and the colliders under it are brought up to date.
  void BodyCreated(Rigidbody2D* rb);
  void BodyMassChanged(Rigidbody2D* rb);
  // The body's frame changed (mirrored or scaled): its joints are made again.
  void JointsNeedRebuild(Rigidbody2D* rb);
  void MarkOrderDirty() { orderDirty_ = true; }
  // A collider lost its fixtures while touching: its exits go out at the end of the flush.
  void Leaving(Collider2D* c);
  // Drops every contact entry of a collider that is about to be freed (exits already sent, or skipped).
  void PurgePairs(Collider2D* c);
  bool Touching(const Collider2D* a, const Collider2D* b);

  // Collision matrix.
  unsigned mask(int layer) const { return masks_[layer]; }
  void SetMask(int layer, unsigned m);
  void RefilterLayers(unsigned layerBits);
  void WakeAll();

  // Wall time inside b2World::Step (with the contact hooks Box2D calls from it), so a benchmark can
  // set what the engine and the game add around the solver against the solver itself.
  double solverSeconds = 0;
  long long solverSteps = 0;

  // Box2D's own per-phase step timers (its b2Profile, which nothing here reads) are skipped unless
  // this is on; the benchmarks' raw Box2D yardstick turns it on so that it stays the packaged
  // library's cost. Process-wide.
  static void SetBox2DTimers(bool on);
  static bool Box2DTimers();

  int velocityIterations = 8;
  int positionIterations = 3;
  bool queriesHitTriggers = true;
  bool queriesStartInColliders = true;

  static Collider2D* ColliderOf(const b2Fixture* f) {
    return reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
  }
  static int LayerOf(const Collider2D* c);
  static bool IsRounded(const Collider2D* c);

  // b2ContactListener, b2ContactFilter, b2DestructionListener.
  void BeginContact(b2Contact* contact) override;
  void EndContact(b2Contact* contact) override;
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
  void SayGoodbye(b2Joint* joint) override;
  void SayGoodbye(b2Fixture*) override {}

 private:
  void SortBodies();
  void Queue(ContactPair& p);
  void Dispatch();
  void DispatchFor(Collider2D* c);
  void HandlePair(Collider2D* a, Collider2D* b);
  void ErasePair(Collider2D* a, Collider2D* b);
  void SendCollision(const ContactPair& p, const Ref<Collider2D>& ra, const Ref<Collider2D>& rb, bool enter, bool toA);
  void SendTrigger(const Ref<Collider2D>& ra, const Ref<Collider2D>& rb, bool enter, bool toA);
  template <typename F>
  void Deliver(Collider2D* own, const Ref<Collider2D>& ownRef, const Ref<Collider2D>& otherRef, F&& call);

  b2World world_;
  b2Body* ground_ = nullptr;
  unsigned masks_[32];

  std::vector<Rigidbody2D*> bodies_;  // parents before children
  bool orderDirty_ = false;
  std::vector<Collider2D*> watched_;
  std::vector<Joint2D*> joints_;

  std::vector<Rigidbody2D*> dirtyBodies_;
  std::vector<Collider2D*> dirtyColliders_;
  std::vector<Rigidbody2D*> dirtyMasses_;
  std::vector<Joint2D*> dirtyJoints_;

  ContactPairs pairs_;
  struct Key {
    Collider2D* a;
    Collider2D* b;
  };
  std::vector<Key> changed_;
  std::vector<Key> processing_;
  std::vector<Component*> receivers_;
  std::vector<Ref<Component>> receiverRefs_;
  std::vector<Ref<Collider2D>> leaving_;

  int deferDepth_ = 0;
  bool flushing_ = false;
  bool stepping_ = false;
  bool dispatching_ = false;
  bool suppress_ = false;
};

}  // namespace engine
