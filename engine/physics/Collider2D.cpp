/*
 * Keeps a collider's Box2D fixtures in step with its object, its properties and the nearest
 * running Rigidbody2D. Changes of shape, trigger flag, parent or enabled state go through Request
 * to the PhysicsWorld; Sync then picks the body, recomputes the placement and rebuilds the
 * fixtures. CheckPlacement compares the current placement with the one last built and asks for a
 * rebuild when it has moved. Material changes are written to the existing fixtures instead.
 */
#include "engine/physics/Collider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/ShapeBuilder.h"
#include "engine/physics/ShapeQueries.h"

namespace engine {

namespace {
const PhysicsMaterial2D kDefaultMaterial{};
}

Collider2D::Collider2D() {
  static unsigned long long next = 0;
  serial_ = ++next;
}

// Cleans up a collider that OnDestroy has not handled. After OnDestroy the fixtures and the body
// link are already gone, so only the last two calls repeat. Without a world there is nothing to
// leave.
Collider2D::~Collider2D() {
  PhysicsWorld* w = PhysicsWorld::Instance();
  if (!w) return;
  if (!fixtures_.empty()) DestroyFixtures();
  if (attached_) attached_->RemoveCollider(this);
  attached_ = nullptr;
  w->PurgePairs(this);
  w->Forget(this);
}

// ---- lifecycle --------------------------------------------------------------------------------

void Collider2D::OnEnable() {
  running_ = true;
  Request();
}

void Collider2D::OnDisable() {
  running_ = false;
  Request();
}

void Collider2D::OnDestroy() {
  running_ = false;
  PhysicsWorld* w = PhysicsWorld::Instance();
  if (!w) return;
  // Normally OnDisable has already taken the fixtures and sent the exits; while the world is busy
  // they are taken now and the exits are dropped, since this collider is about to be freed.
  if (!fixtures_.empty()) DestroyFixtures();
  if (attached_) {
    attached_->RemoveCollider(this);
    // Asked for after the removal, so the body's mass is worked out without this collider.
    w->RequestMass(attached_);
    attached_ = nullptr;
  }
  w->PurgePairs(this);
  w->Forget(this);
}

// A new parent can change which Rigidbody2D is the nearest.
void Collider2D::OnTransformParentChanged() {
  if (running_) Request();
}

void Collider2D::OnLayerChanged() {
  layer_ = gameObject()->layer();
  // Contacts are re-checked against the matrix at the next step.
  for (b2Fixture* f : fixtures_) f->Refilter();
}

void Collider2D::Request() {
  // A collider that is off and holds no fixtures or body has nothing to build or take down.
  if (!running_ && fixtures_.empty() && !attached_) return;
  PhysicsWorld::Get().RequestCollider(this);
}

void Collider2D::ShapeChanged() { Request(); }

bool Collider2D::Wanted() const {
  return running_ && gameObject()->activeInHierarchy() && !gameObject()->IsDestroying();
}

// Searches from the collider's own object upwards. A Rigidbody2D that is not running is passed
// over, so one further up may be chosen; null means the collider goes on the world's ground body.
Rigidbody2D* Collider2D::FindBody() const {
  for (GameObject* g = gameObject(); g; g = g->Parent())
    if (auto* rb = g->GetComponent<Rigidbody2D>(); rb && rb->running_) return rb;
  return nullptr;
}

// Rebuilds from scratch. attached_ must be switched first, because ComputeRelative, RecordVersion
// and the material fallback all read it.
void Collider2D::Sync(PhysicsWorld& w) {
  bool want = Wanted();
  Rigidbody2D* rb = want ? FindBody() : nullptr;
  // If the Rigidbody2D has no b2Body, target is null: the collider is attached but gets no
  // fixtures.
  b2Body* target = want ? (rb ? rb->body_ : w.ground()) : nullptr;
  if (attached_ != rb) {
    if (attached_) {
      attached_->RemoveCollider(this);
      w.RequestMass(attached_);
    }
    attached_ = rb;
    if (rb) rb->AddCollider(this);
  }
  DestroyFixtures();
  bool had = lostFixtures_;  // also when the body took them away before this sync
  lostFixtures_ = false;
  if (target) {
    layer_ = gameObject()->layer();
    ComputeRelative(rel_);
    RecordVersion();
    CreateFixtures(w, target);
  }
  // Colliders placed relative to another object than their body's are checked every step.
  if (!fixtures_.empty() && (!rb || rb->gameObject() != gameObject()))
    w.Watch(this);
  else
    w.Unwatch(this);
  if (rb) w.RequestMass(rb);
  // Pairs are left only if there were fixtures and now there are none; a rebuild that makes new
  // ones keeps them.
  if (had && fixtures_.empty() && pairCount_ > 0) w.Leaving(this);
}

// Writes the placement as a 2x2 matrix in out[0..3], row by row, and a translation in out[4..5],
// relative to the body or, without one, to the world.
void Collider2D::ComputeRelative(float out[6]) const {
  const Mat4& m = transform()->LocalToWorld();
  float a = m.m[0][0], b = m.m[1][0], c = m.m[0][1], d = m.m[1][1], tx = m.m[3][0], ty = m.m[3][1];
  if (attached_ && attached_->body_) {
    // On the body's own object the offset is zero and only the body's frame_ applies.
    if (attached_->gameObject() == gameObject()) {
      std::copy(attached_->frame_, attached_->frame_ + 4, out);
      out[4] = out[5] = 0;
      return;
    }
    const b2Transform& xf = attached_->body_->GetTransform();
    float cs = xf.q.c, sn = xf.q.s;
    // Undoes the body's position, then its rotation. With the body at (3, 0) turned 90 degrees and
    // the collider at (3, 2), the difference (0, 2) becomes (2, 0).
    float px = tx - xf.p.x, py = ty - xf.p.y;
    out[0] = cs * a + sn * c;
    out[1] = cs * b + sn * d;
    out[2] = -sn * a + cs * c;
    out[3] = -sn * b + cs * d;
    out[4] = cs * px + sn * py;
    out[5] = -sn * px + cs * py;
    return;
  }
  out[0] = a;
  out[1] = b;
  out[2] = c;
  out[3] = d;
  out[4] = tx;
  out[5] = ty;
}

// Notes the state that ComputeRelative has just read, so that CheckPlacement can return early;
// call the two together.
void Collider2D::RecordVersion() {
  version_ = transform()->version();
  placementVersion_ = PlacementVersion();
  if (attached_) std::copy(attached_->frame_, attached_->frame_ + 4, bodyFrame_);
}

// Needs attached_ to be set.
bool Collider2D::SameBodyFrame() const { return std::equal(bodyFrame_, bodyFrame_ + 4, attached_->frame_); }

// Newest local version from the collider up to, but not including, the body, or up to the root
// without one. On the body's own object the loop does not run and the result is 0.
unsigned long long Collider2D::PlacementVersion() const {
  const Transform* body = attached_ ? attached_->transform() : nullptr;
  unsigned long long newest = 0;
  for (const Transform* t = transform(); t && t != body; t = t->parent()) newest = std::max(newest, t->localVersion());
  return newest;
}

void Collider2D::CheckPlacement(PhysicsWorld& w) {
  if (attached_ && attached_->body_) {
    // On a body, the place depends only on the local values between the collider and the body and
    // on the body's mirroring and scale. Most steps the collider just rode along with its body, and
    // nothing needs computing. (The transform's version is no guide here: a parent changed again
    // before anybody read the world matrix leaves its already-dirty children's versions alone.)
    if (PlacementVersion() == placementVersion_ && SameBodyFrame()) return;
  } else if (transform()->version() == version_) {
    return;
  }
  float r[6];
  ComputeRelative(r);
  // Recorded even when the change is too small to act on, so the same state is not computed again
  // next time. rel_ is left alone, so small moves add up: three of 0.00004 make 0.00012 and pass
  // the 0.0001 limit.
  RecordVersion();
  float diff = 0;
  for (int i = 0; i < 6; ++i) diff = std::max(diff, std::abs(r[i] - rel_[i]));
  if (diff > 1e-4f) w.RequestCollider(this);
}

void Collider2D::CreateFixtures(PhysicsWorld& w, b2Body* body) {
  (void)w;
  ShapeBuilder builder(rel_, gameObject()->name());
  BuildShapes(builder);
  fixtureBody_ = body;
  rounded_ = builder.rounded();
  area_ = 0;
  areaInertia_ = 0;
  b2Vec2 center(0, 0);
  b2FixtureDef def;
  def.friction = friction();
  def.restitution = bounciness();
  def.density = 0;  // mass comes from the body's `mass`
  def.isSensor = isTrigger_;
  def.userData.pointer = reinterpret_cast<std::uintptr_t>(this);
  fixtures_.reserve(builder.pieces().size());
  for (const ShapeBuilder::Piece& piece : builder.pieces()) {
    // The cast gives both branches the common type b2Shape. CreateFixture clones the shape, so the
    // builder may go away afterwards.
    def.shape = piece.isCircle ? static_cast<const b2Shape*>(&piece.circle) : &piece.polygon;
    fixtures_.push_back(body->CreateFixture(&def));
    area_ += piece.area;
    // Sums centres weighted by area: area 1 at x 0 and area 3 at x 4 give 12 / 4 = 3. With no area
    // the centre stays at zero, which avoids the division.
    center += piece.area * piece.center;
    areaInertia_ += piece.inertia;
  }
  areaCenter_ = area_ > 0 ? Vec2{center.x / area_, center.y / area_} : Vec2{};
}

void Collider2D::DestroyFixtures() {
  // Stays set until the next Sync, which uses it to tell whether fixtures were lost.
  if (!fixtures_.empty()) lostFixtures_ = true;
  // Goes through fixtureBody_ and not attached_, which Sync may already have switched and which is
  // null for fixtures on the ground body.
  for (b2Fixture* f : fixtures_) fixtureBody_->DestroyFixture(f);
  fixtures_.clear();
  fixtureBody_ = nullptr;
}

void Collider2D::ApplyMaterial() {
  // Nothing to update yet; CreateFixtures reads the material when it builds.
  if (fixtures_.empty()) return;
  float fr = friction(), bo = bounciness();
  for (b2Fixture* f : fixtures_) {
    f->SetFriction(fr);
    f->SetRestitution(bo);
  }
  // Contacts mix the values when made; refresh the ones that exist.
  for (b2ContactEdge* e = fixtureBody_->GetContactList(); e; e = e->next) {
    b2Contact* c = e->contact;
    if (ColliderOf(c->GetFixtureA()) == this || ColliderOf(c->GetFixtureB()) == this) {
      c->ResetFriction();
      c->ResetRestitution();
    }
  }
}

Collider2D* Collider2D::ColliderOf(const b2Fixture* f) { return PhysicsWorld::ColliderOf(f); }

// ---- properties -------------------------------------------------------------------------------

void Collider2D::SetIsTrigger(bool on) {
  // Setting the same value again must not cost a rebuild.
  if (isTrigger_ == on) return;
  isTrigger_ = on;
  Request();
}

void Collider2D::SetOffset(Vec2 o) {
  offset_ = o;
  Request();
}

void Collider2D::SetSharedMaterial(std::shared_ptr<PhysicsMaterial2D> m) {
  material_ = std::move(m);
  // Fixtures hold copies of the values, so they must be written again when the material changes.
  ApplyMaterial();
}

// The collider's own material wins, then the body's, then the default; bounciness follows the same
// order.
float Collider2D::friction() const {
  if (material_) return material_->friction;
  if (attached_ && attached_->material_) return attached_->material_->friction;
  return kDefaultMaterial.friction;
}

float Collider2D::bounciness() const {
  if (material_) return material_->bounciness;
  if (attached_ && attached_->material_) return attached_->material_->bounciness;
  return kDefaultMaterial.bounciness;
}

Bounds2D Collider2D::bounds() const {
  // Without fixtures the result is an empty box at the object's position.
  if (fixtures_.empty()) {
    Vec2 p = transform()->position().xy();
    return {p, p};
  }
  // Starts inside out, so the first point sets both corners. A circle at (2, 1) with r 0.5 then
  // gives (1.5, 0.5) to (2.5, 1.5).
  b2Vec2 lo(b2_maxFloat, b2_maxFloat), hi(-b2_maxFloat, -b2_maxFloat);
  const b2Transform& xf = fixtureBody_->GetTransform();
  for (b2Fixture* f : fixtures_) {
    const b2Shape* s = f->GetShape();
    float r = ShapeQueries::QueryRadius(f, rounded_);
    b2Vec2 r2(r, r);
    if (s->GetType() == b2Shape::e_circle) {
      b2Vec2 c = b2Mul(xf, static_cast<const b2CircleShape*>(s)->m_p);
      lo = b2Min(lo, c - r2);
      hi = b2Max(hi, c + r2);
    } else if (s->GetType() == b2Shape::e_polygon) {
      const auto* poly = static_cast<const b2PolygonShape*>(s);
      for (int i = 0; i < poly->m_count; ++i) {
        // Vertices are local to the body, so they are moved to world space before being widened by
        // the radius.
        b2Vec2 v = b2Mul(xf, poly->m_vertices[i]);
        lo = b2Min(lo, v - r2);
        hi = b2Max(hi, v + r2);
      }
    }
  }
  return {{lo.x, lo.y}, {hi.x, hi.y}};
}

// True as soon as one piece contains the point; without fixtures it is false.
bool Collider2D::OverlapPoint(Vec2 worldPoint) const {
  for (const b2Fixture* f : fixtures_)
    if (ShapeQueries::Contains(f, rounded_, b2Vec2(worldPoint.x, worldPoint.y))) return true;
  return false;
}

bool Collider2D::IsTouching(const Collider2D* other) const {
  PhysicsWorld* w = PhysicsWorld::Instance();
  return w && w->Touching(this, other);
}

}  // namespace engine
