#pragma once
// The 2D physics system: one Box2D world per runtime, stepped once per fixed step right after the
// FixedUpdate calls, then contact and trigger callbacks. It adds itself to the runtime on first use
// (any physics component or call), so neither tests nor the game set it up.
//
// Step order: pending world changes; bodies whose Transform moved since the last step are teleported
// (child and static colliders whose placement changed are rebuilt); Box2D step (8 velocity and
// 3 position iterations); moving bodies write their pose back to their Transform; enter and exit
// callbacks. Anything a callback does to the world (bodies, colliders, joints, body types,
// activation) is queued and applied once the current round of callbacks has gone out; the exits
// it causes go out in a further round of the same step. A layer change is seen by the next step.
//
// Queries read the bodies as of the last step (or the last SyncTransforms). By default they hit
// triggers and report colliders that contain the cast's start at distance 0.
#include <limits>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Runtime.h"
#include "engine/physics/RaycastHit2D.h"

namespace engine {

class Collider2D;
class PhysicsWorld;

class Physics2D : public System {
 public:
  static constexpr unsigned kAllLayers = 0xFFFFFFFFu;
  // Every layer except "Ignore Raycast" (2).
  static constexpr unsigned kDefaultRaycastLayers = ~(1u << 2);
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  Physics2D();
  ~Physics2D() override;

  // The runtime's physics system, added on first use.
  static Physics2D& Get();
  // Null when no physics system exists yet (never creates one).
  static Physics2D* Instance();

  static Vec2 gravity();
  static void SetGravity(Vec2 g);
  static int velocityIterations();
  static void SetVelocityIterations(int n);
  static int positionIterations();
  static void SetPositionIterations(int n);
  static bool queriesHitTriggers();
  static void SetQueriesHitTriggers(bool on);
  static bool queriesStartInColliders();
  static void SetQueriesStartInColliders(bool on);

  // Collision matrix of the 32 layers; every pair collides unless ignored. Takes effect in the next step.
  static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layerA, int layerB);
  // Bit mask of the layers that collide with this one.
  static unsigned GetLayerCollisionMask(int layer);
  static void SetLayerCollisionMask(int layer, unsigned mask);

  // First hit along direction (need not be unit length) within distance, on layers in layerMask.
  static RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance = kInfinity,
                              unsigned layerMask = kDefaultRaycastLayers);
  // Every hit, nearest first.
  static std::vector<RaycastHit2D> RaycastAll(Vec2 origin, Vec2 direction, float distance = kInfinity,
                                              unsigned layerMask = kDefaultRaycastLayers);
  // A box of size, turned by angle degrees, swept from origin along direction.
  static RaycastHit2D BoxCast(Vec2 origin, Vec2 size, float angle, Vec2 direction, float distance = kInfinity,
                              unsigned layerMask = kDefaultRaycastLayers);
  static Collider2D* OverlapPoint(Vec2 point, unsigned layerMask = kDefaultRaycastLayers);
  static Collider2D* OverlapCircle(Vec2 center, float radius, unsigned layerMask = kDefaultRaycastLayers);
  static std::vector<Collider2D*> OverlapCircleAll(Vec2 center, float radius,
                                                   unsigned layerMask = kDefaultRaycastLayers);

  // Moves bodies to their Transforms now (queries right after moving objects by hand).
  static void SyncTransforms();

  // System hooks.
  void BeginFrame() override;
  void FixedStep(float dt) override;
  void OnSceneUnload() override;

  PhysicsWorld& world() { return *world_; }

 private:
  std::unique_ptr<PhysicsWorld> world_;
};

}  // namespace engine
