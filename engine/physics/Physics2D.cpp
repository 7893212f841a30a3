#include "engine/physics/Physics2D.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/ShapeQueries.h"

namespace engine {
namespace {

Physics2D* g_physics = nullptr;

// Unbounded casts still need a segment for the broad phase; hit distances are solved exactly anyway.
constexpr float kUnboundedLength = 1e5f;

bool ValidLayer(int layer) {
  if (layer >= 0 && layer < 32) return true;
  Log::Error("Physics2D: layer {} is out of range 0..31", layer);
  return false;
}

bool Accepts(const Collider2D* c, unsigned mask, bool hitTriggers) {
  return c && ((mask >> PhysicsWorld::LayerOf(c)) & 1u) && (hitTriggers || !c->isTrigger());
}

struct RayCollector {
  PhysicsWorld* w;
  const b2BroadPhase* broadPhase;
  b2Vec2 origin, dir;
  float length;
  unsigned mask;
  bool all;
  RaycastHit2D best;
  std::vector<RaycastHit2D>* hits = nullptr;

  float RayCastCallback(const b2RayCastInput& input, int32 proxyId) {
    auto* proxy = static_cast<b2FixtureProxy*>(broadPhase->GetUserData(proxyId));
    b2Fixture* f = proxy->fixture;
    Collider2D* c = PhysicsWorld::ColliderOf(f);
    if (!Accepts(c, mask, w->queriesHitTriggers)) return input.maxFraction;
    float maxT = input.maxFraction * length;
    float t = 0;
    b2Vec2 n;
    auto r = ShapeQueries::Ray(f, PhysicsWorld::IsRounded(c), origin, dir, maxT, t, n);
    if (r == ShapeQueries::Result::Miss) return input.maxFraction;
    if (r == ShapeQueries::Result::Inside) {
      if (!w->queriesStartInColliders) return input.maxFraction;
      t = 0;
      n = -dir;
    }
    RaycastHit2D h;
    h.collider = c;
    h.rigidbody = c->attachedRigidbody();
    b2Vec2 p = origin + t * dir;
    h.point = {p.x, p.y};
    h.centroid = h.point;
    h.normal = {n.x, n.y};
    h.distance = t;
    if (all) {
      hits->push_back(h);
      return input.maxFraction;
    }
    best = h;
    return t / length;
  }
};

// Walks the broad phase itself rather than through b2World::QueryAABB: the tree's query is a
// template, so the per-fixture test inlines instead of going through a virtual call per leaf.
struct FixtureCollector {
  const b2BroadPhase* broadPhase;
  std::vector<b2Fixture*>* out;
  unsigned mask;
  bool hitTriggers;
  bool QueryCallback(int32 proxyId) {
    b2Fixture* f = static_cast<b2FixtureProxy*>(broadPhase->GetUserData(proxyId))->fixture;
    if (Accepts(PhysicsWorld::ColliderOf(f), mask, hitTriggers)) out->push_back(f);
    return true;
  }
};

// The fixtures on the wanted layers whose bounds touch the box. They land in a buffer kept from
// one query to the next: some casts run every frame, and a fresh vector each time shows in the loop.
// No query runs user code while it walks its candidates, so one buffer per thread is enough.
std::vector<b2Fixture*>& Gather(PhysicsWorld& w, const b2AABB& box, unsigned mask) {
  static thread_local std::vector<b2Fixture*> candidates;
  candidates.clear();
  const b2BroadPhase& broadPhase = w.world().GetContactManager().m_broadPhase;
  FixtureCollector fc{&broadPhase, &candidates, mask, w.queriesHitTriggers};
  broadPhase.Query(&fc, box);
  return candidates;
}

// The same for a box covering much of the world: walking every body's fixtures once costs less
// than a tree query that visits nearly every node (an arena-wide sweep).
std::vector<b2Fixture*>& GatherWide(PhysicsWorld& w, const b2AABB& box, unsigned mask) {
  static thread_local std::vector<b2Fixture*> candidates;
  candidates.clear();
  for (b2Body* b = w.world().GetBodyList(); b; b = b->GetNext()) {
    if (!b->IsEnabled()) continue;  // no proxies, nothing to hit
    for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
      if (!Accepts(PhysicsWorld::ColliderOf(f), mask, w.queriesHitTriggers)) continue;
      for (int32 i = 0; i < f->GetShape()->GetChildCount(); ++i)
        if (b2TestOverlap(f->GetAABB(i), box)) {
          candidates.push_back(f);
          break;
        }
    }
  }
  return candidates;
}

// Swept areas above this (square metres) gather by walking the bodies instead of the tree.
constexpr float kWideSweepArea = 64;

// When a box with half extents `half`, swept from `o` along the unit `dir`, first touches `box`, or
// a negative value when it never does within maxT. No part of a fixture can be hit sooner than its
// bounds, so this orders a cast's candidates and lets it stop early.
float SweepEnter(b2Vec2 o, b2Vec2 half, b2Vec2 dir, float maxT, const b2AABB& box) {
  float enter = 0, exit = maxT;
  const float lo[2] = {box.lowerBound.x - half.x - o.x, box.lowerBound.y - half.y - o.y};
  const float hi[2] = {box.upperBound.x + half.x - o.x, box.upperBound.y + half.y - o.y};
  const float d[2] = {dir.x, dir.y};
  for (int a = 0; a < 2; ++a) {
    if (std::abs(d[a]) < 1e-9f) {
      if (lo[a] > 0 || hi[a] < 0) return -1;
      continue;
    }
    float t0 = lo[a] / d[a], t1 = hi[a] / d[a];
    if (t0 > t1) std::swap(t0, t1);
    enter = std::max(enter, t0);
    exit = std::min(exit, t1);
  }
  return enter <= exit ? enter : -1;
}

float Fraction(float t, float distance) { return std::isfinite(distance) && distance > 0 ? t / distance : 0; }

}  // namespace

Physics2D::Physics2D() : world_(std::make_unique<PhysicsWorld>()) {
  assert(!g_physics && "one Physics2D at a time");
  g_physics = this;
}

Physics2D::~Physics2D() {
  world_.reset();
  if (g_physics == this) g_physics = nullptr;
}

Physics2D& Physics2D::Get() {
  if (!g_physics) Runtime::Get().AddSystem(std::make_unique<Physics2D>());
  return *g_physics;
}

Physics2D* Physics2D::Instance() { return g_physics; }

void Physics2D::BeginFrame() { world_->SetSuppressCallbacks(false); }
void Physics2D::FixedStep(float dt) { world_->Step(dt); }
void Physics2D::OnSceneUnload() { world_->SetSuppressCallbacks(true); }

Vec2 Physics2D::gravity() {
  b2Vec2 g = Get().world().world().GetGravity();
  return {g.x, g.y};
}

void Physics2D::SetGravity(Vec2 g) {
  PhysicsWorld& w = Get().world();
  w.world().SetGravity(b2Vec2(g.x, g.y));
  w.WakeAll();
}

int Physics2D::velocityIterations() { return Get().world().velocityIterations; }
void Physics2D::SetVelocityIterations(int n) { Get().world().velocityIterations = std::max(n, 1); }
int Physics2D::positionIterations() { return Get().world().positionIterations; }
void Physics2D::SetPositionIterations(int n) { Get().world().positionIterations = std::max(n, 1); }
bool Physics2D::queriesHitTriggers() { return Get().world().queriesHitTriggers; }
void Physics2D::SetQueriesHitTriggers(bool on) { Get().world().queriesHitTriggers = on; }
bool Physics2D::queriesStartInColliders() { return Get().world().queriesStartInColliders; }
void Physics2D::SetQueriesStartInColliders(bool on) { Get().world().queriesStartInColliders = on; }

void Physics2D::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  if (!ValidLayer(layerA) || !ValidLayer(layerB)) return;
  PhysicsWorld& w = Get().world();
  unsigned m = w.mask(layerA);
  m = ignore ? (m & ~(1u << layerB)) : (m | (1u << layerB));
  w.SetMask(layerA, m);
  w.RefilterLayers((1u << layerA) | (1u << layerB));
}

bool Physics2D::GetIgnoreLayerCollision(int layerA, int layerB) {
  if (!ValidLayer(layerA) || !ValidLayer(layerB)) return false;
  return ((Get().world().mask(layerA) >> layerB) & 1u) == 0;
}

unsigned Physics2D::GetLayerCollisionMask(int layer) {
  if (!ValidLayer(layer)) return 0;
  return Get().world().mask(layer);
}

void Physics2D::SetLayerCollisionMask(int layer, unsigned mask) {
  if (!ValidLayer(layer)) return;
  PhysicsWorld& w = Get().world();
  w.SetMask(layer, mask);
  w.RefilterLayers(kAllLayers);
}

void Physics2D::SyncTransforms() { Get().world().SyncTransforms(); }

// Casts the ray through the broad phase; with `hits`, every collider on the way lands there,
// otherwise the nearest is returned. A zero direction or a negative distance hits nothing.
static RaycastHit2D CastRay(Vec2 origin, Vec2 direction, float distance, unsigned layerMask,
                            std::vector<RaycastHit2D>* hits = nullptr) {
  PhysicsWorld& w = Physics2D::Get().world();
  float len = direction.Magnitude();
  if (len < 1e-9f || !(distance >= 0)) return {};
  RayCollector rc{&w,
                  &w.world().GetContactManager().m_broadPhase,
                  b2Vec2(origin.x, origin.y),
                  b2Vec2(direction.x / len, direction.y / len),
                  std::min(distance, kUnboundedLength),
                  layerMask,
                  hits != nullptr,
                  {},
                  hits};
  b2RayCastInput in;
  in.p1 = rc.origin;
  in.p2 = rc.origin + std::max(rc.length, 1e-6f) * rc.dir;
  in.maxFraction = 1;
  rc.broadPhase->RayCast(&rc, in);
  return rc.best;
}

RaycastHit2D Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance, unsigned layerMask) {
  RaycastHit2D best = CastRay(origin, direction, distance, layerMask);
  best.fraction = Fraction(best.distance, distance);
  return best;
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vec2 origin, Vec2 direction, float distance, unsigned layerMask) {
  std::vector<RaycastHit2D> hits;
  CastRay(origin, direction, distance, layerMask, &hits);
  // One hit per collider (a split polygon reports each piece): keep the nearest.
  std::sort(hits.begin(), hits.end(),
            [](const RaycastHit2D& a, const RaycastHit2D& b) { return a.distance < b.distance; });
  std::vector<RaycastHit2D> unique;
  for (const RaycastHit2D& h : hits)
    if (std::none_of(unique.begin(), unique.end(), [&](const RaycastHit2D& u) { return u.collider == h.collider; })) {
      unique.push_back(h);
      unique.back().fraction = Fraction(h.distance, distance);
    }
  return unique;
}

RaycastHit2D Physics2D::BoxCast(Vec2 origin, Vec2 size, float angle, Vec2 direction, float distance,
                                unsigned layerMask) {
  PhysicsWorld& w = Get().world();
  float len = direction.Magnitude();
  if (len < 1e-9f || !(distance >= 0)) return {};
  b2Vec2 dir(direction.x / len, direction.y / len);
  float maxT = std::min(distance, kUnboundedLength);
  b2Vec2 o(origin.x, origin.y);
  b2Rot rot(angle * kDeg2Rad);
  float hx = std::abs(size.x) * 0.5f, hy = std::abs(size.y) * 0.5f;
  b2Vec2 verts[4] = {{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}};
  b2DistanceProxy proxy;
  proxy.Set(verts, 4, 0.0f);
  // The box's half extents on the axes, with a margin so rounding never orders a fixture after one
  // it touches first.
  const b2Vec2 half(std::abs(rot.c) * hx + std::abs(rot.s) * hy + 1e-3f,
                    std::abs(rot.s) * hx + std::abs(rot.c) * hy + 1e-3f);
  // The sweep is searched in stretches that double in length, nearest first, each one's candidates
  // by the time the box first meets their bounds: a cast that hits something early never gathers
  // what lies beyond it, and the exact casts stop once no candidate left can beat the best hit.
  struct Candidate {
    float enter;
    int order;
    b2Fixture* f;
  };
  static thread_local std::vector<Candidate> sweep;
  RaycastHit2D best;
  float bestT = maxT;
  const bool wide = (2 * half.x + std::abs(dir.x) * maxT) * (2 * half.y + std::abs(dir.y) * maxT) > kWideSweepArea;
  const float first = wide ? maxT : std::min(maxT, std::max(maxT / 8, 1.0f));
  for (float lo = 0, hi = first;; lo = hi, hi = std::min(maxT, 2 * hi)) {
    const b2Vec2 a = o + lo * dir, b = o + hi * dir;
    b2AABB stretch;
    stretch.lowerBound.Set(std::min(a.x, b.x) - half.x, std::min(a.y, b.y) - half.y);
    stretch.upperBound.Set(std::max(a.x, b.x) + half.x, std::max(a.y, b.y) + half.y);
    sweep.clear();
    for (b2Fixture* f : wide ? GatherWide(w, stretch, layerMask) : Gather(w, stretch, layerMask)) {
      b2AABB bounds = f->GetAABB(0);
      for (int32 i = 1; i < f->GetShape()->GetChildCount(); ++i) bounds.Combine(f->GetAABB(i));
      const float enter = SweepEnter(o, half, dir, maxT, bounds);
      // Met in an earlier stretch (and cast there), or not on this one.
      if (enter < 0 || enter > hi || (lo > 0 && enter <= lo)) continue;
      sweep.push_back({enter, static_cast<int>(sweep.size()), f});
    }
    std::sort(sweep.begin(), sweep.end(), [](const Candidate& x, const Candidate& y) {
      return x.enter < y.enter || (x.enter == y.enter && x.order < y.order);
    });
    for (const Candidate& cand : sweep) {
      if (best && cand.enter > bestT) break;
      b2Fixture* f = cand.f;
      Collider2D* c = PhysicsWorld::ColliderOf(f);
      float t = 0;
      b2Vec2 n, p;
      auto r = ShapeQueries::Cast(f, PhysicsWorld::IsRounded(c), proxy, rot, o, dir, bestT, t, n, p);
      if (r == ShapeQueries::Result::Miss) continue;
      if (r == ShapeQueries::Result::Inside) {
        if (!w.queriesStartInColliders) continue;
        t = 0;
        n = -dir;
        p = o;
      }
      if (best && t >= bestT) continue;
      bestT = t;
      best.collider = c;
      best.rigidbody = c->attachedRigidbody();
      best.point = {p.x, p.y};
      best.normal = {n.x, n.y};
      best.distance = t;
      b2Vec2 centroid = o + t * dir;
      best.centroid = {centroid.x, centroid.y};
    }
    if ((best && bestT <= hi) || hi >= maxT) break;
  }
  best.fraction = Fraction(best.distance, distance);
  return best;
}

Collider2D* Physics2D::OverlapPoint(Vec2 point, unsigned layerMask) {
  PhysicsWorld& w = Get().world();
  b2Vec2 p(point.x, point.y);
  b2AABB box;
  box.lowerBound = p - b2Vec2(1e-4f, 1e-4f);
  box.upperBound = p + b2Vec2(1e-4f, 1e-4f);
  for (b2Fixture* f : Gather(w, box, layerMask)) {
    Collider2D* c = PhysicsWorld::ColliderOf(f);
    if (ShapeQueries::Contains(f, PhysicsWorld::IsRounded(c), p)) return c;
  }
  return nullptr;
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vec2 center, float radius, unsigned layerMask) {
  std::vector<Collider2D*> out;
  PhysicsWorld& w = Get().world();
  b2Vec2 c0(center.x, center.y);
  float r = std::abs(radius);
  b2AABB box;
  box.lowerBound = c0 - b2Vec2(r, r);
  box.upperBound = c0 + b2Vec2(r, r);
  for (b2Fixture* f : Gather(w, box, layerMask)) {
    Collider2D* c = PhysicsWorld::ColliderOf(f);
    if (std::find(out.begin(), out.end(), c) != out.end()) continue;
    if (ShapeQueries::OverlapsCircle(f, PhysicsWorld::IsRounded(c), c0, r)) out.push_back(c);
  }
  return out;
}

Collider2D* Physics2D::OverlapCircle(Vec2 center, float radius, unsigned layerMask) {
  auto all = OverlapCircleAll(center, radius, layerMask);
  return all.empty() ? nullptr : all.front();
}

}  // namespace engine
