#pragma once
// Base of the 2D colliders. A collider becomes fixtures of the nearest enabled Rigidbody2D at or above
// its object, or of the world's static body when there is none. Its shapes are placed from its
// object's world matrix relative to that body, so a collider on a child (a weapon in a hand) moves,
// collides and reports as part of the parent's body, offset, turned, scaled and mirrored as its
// Transform says. It re-attaches when re-parented, activated, deactivated, or when a body is added
// or removed above it.
//
// Contact and trigger callbacks go to every component of the collider's object and of its body's
// object, disabled ones included (as in common engines). Objects already destroyed or inactive get none.
// Disabling or destroying a collider that touches others sends the exit callbacks at once.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/PhysicsMaterial2D.h"

class b2Fixture;
class b2Body;

namespace engine {

class PhysicsWorld;
class Rigidbody2D;
class ShapeBuilder;

struct Bounds2D {
  Vec2 min;
  Vec2 max;
  Vec2 center() const { return (min + max) * 0.5f; }
  Vec2 size() const { return max - min; }
  Vec2 extents() const { return (max - min) * 0.5f; }
  bool Contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

class Collider2D : public Component {
 public:
  Collider2D();
  ~Collider2D() override;
  // Creation order: pairs and callbacks are ordered by it, never by address, so a seeded run
  // plays the same every time.
  unsigned long long serial() const { return serial_; }

  bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool on);
  // Shape offset in the object's local space.
  Vec2 offset() const { return offset_; }
  void SetOffset(Vec2 o);
  // Overrides the body's material when set.
  const std::shared_ptr<PhysicsMaterial2D>& sharedMaterial() const { return material_; }
  void SetSharedMaterial(std::shared_ptr<PhysicsMaterial2D> m);
  float friction() const;
  float bounciness() const;

  // The body this collider is part of; null for static colliders.
  Rigidbody2D* attachedRigidbody() const { return attached_; }
  // World bounds of the shapes; empty (zero size at the object's position) when not in the world.
  Bounds2D bounds() const;
  bool OverlapPoint(Vec2 worldPoint) const;
  // Whether the two are in contact (or overlap, for triggers) as of the last callbacks.
  bool IsTouching(const Collider2D* other) const;
  // Number of Box2D fixtures (several when a polygon is split); 0 when not in the world.
  int shapeCount() const { return static_cast<int>(fixtures_.size()); }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnTransformParentChanged() override;
  void OnLayerChanged() override;

 protected:
  // Adds this collider's shapes, given in its object's local space (offset included by the caller).
  virtual void BuildShapes(ShapeBuilder& b) const = 0;
  // Called by the shape setters: rebuilds the fixtures.
  void ShapeChanged();

 private:
  friend class PhysicsWorld;
  friend class Rigidbody2D;

  void Request();
  void Sync(PhysicsWorld& w);
  bool Wanted() const;
  Rigidbody2D* FindBody() const;
  void CreateFixtures(PhysicsWorld& w, b2Body* body);
  void DestroyFixtures();
  // Relative placement of the object in the body frame (a b c d tx ty); false if unchanged.
  void ComputeRelative(float out[6]) const;
  void CheckPlacement(PhysicsWorld& w);
  void ApplyMaterial();
  void RecordVersion();
  // Newest local change of the transforms from this collider up to its body's (not included).
  unsigned long long PlacementVersion() const;
  // Whether the body is mirrored and scaled as it was at the last placement.
  bool SameBodyFrame() const;
  static Collider2D* ColliderOf(const b2Fixture* f);

  bool isTrigger_ = false;
  Vec2 offset_;
  std::shared_ptr<PhysicsMaterial2D> material_;

  Rigidbody2D* attached_ = nullptr;
  b2Body* fixtureBody_ = nullptr;
  std::vector<b2Fixture*> fixtures_;
  bool running_ = false;
  bool queued_ = false;
  bool rounded_ = false;  // polygons use their radius (capsules, rounded boxes)
  bool lostFixtures_ = false;
  int layer_ = 0;
  int watchIndex_ = -1;  // in the world's list of colliders placed relative to another object
  int pairCount_ = 0;    // entries in the contact table
  float rel_[6] = {1, 0, 0, 1, 0, 0};
  unsigned long long version_ = 0;
  unsigned long long placementVersion_ = 0;
  float bodyFrame_[4] = {1, 0, 0, 1};
  // Mass of the shapes at density 1, about the body origin: area, centre, inertia.
  float area_ = 0;
  Vec2 areaCenter_;
  float areaInertia_ = 0;
  unsigned long long serial_;
};

}  // namespace engine
