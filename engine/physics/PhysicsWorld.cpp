/*
 * Runs the Box2D world for the components: applies their requested changes, steps the solver and
 * reports touches to game code. Components enter the dirty lists once and Flush brings them up to
 * date, unless deferDepth_ or flushing_ marks the world busy. The contact hooks count touching
 * fixtures per collider pair, note the impact and queue the pair; Dispatch later compares it with
 * what was last reported and sends the difference as exits and enters. Transforms are read before
 * the solver and written after it, parents first. The last part replaces Box2D's step timer on
 * Linux.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <functional>

#include <sys/time.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {
namespace {

// The flag lives in the item itself, so a repeated request costs no search. Flush clears it before
// it calls Sync, which lets an item queue itself again from its own Sync.
template <typename T>
void QueueOnce(std::vector<T*>& list, T* item, bool& flag) {
  if (flag) return;
  flag = true;
  list.push_back(item);
}

// Entries are nulled, not erased: Flush may be walking the same list by index, and it skips nulls.
template <typename T>
void NullOut(std::vector<T*>& list, const T* item) {
  for (auto& p : list)
    if (p == item) p = nullptr;
}

}  // namespace

PhysicsWorld::PhysicsWorld() : world_(b2Vec2(0.0f, -9.81f)) {
  world_.SetContactListener(this);
  world_.SetContactFilter(this);
  world_.SetDestructionListener(this);
  b2BodyDef def;
  // A default b2BodyDef gives a static body at the origin without user data, so world positions
  // are also its local anchors, and the destructor finds no Rigidbody2D behind it.
  ground_ = world_.CreateBody(&def);
  // One bit per layer: at the start every layer collides with every other.
  std::fill(std::begin(masks_), std::end(masks_), 0xFFFFFFFFu);
  for (auto* v : {&changed_, &processing_}) v->reserve(256);
  bodies_.reserve(128);
  watched_.reserve(64);
  receivers_.reserve(32);
  receiverRefs_.reserve(32);
}

PhysicsWorld::~PhysicsWorld() {
  // Components normally leave first; any still holding Box2D pointers forget them here.
  for (b2Body* b = world_.GetBodyList(); b; b = b->GetNext()) {
    for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext())
      if (Collider2D* c = ColliderOf(f)) {
        // The fixtures are freed together with world_ after this destructor, so no collider may
        // keep a pointer to them.
        c->fixtures_.clear();
        c->fixtureBody_ = nullptr;
        c->watchIndex_ = -1;
        c->pairCount_ = 0;
      }
    if (auto* rb = reinterpret_cast<Rigidbody2D*>(b->GetUserData().pointer)) {
      rb->body_ = nullptr;
      rb->freezeJoint_ = nullptr;
      rb->index_ = -1;
    }
  }
  for (Joint2D* j : joints_) {
    j->joint_ = nullptr;
    j->index_ = -1;
  }
  // Forget may have left nulls in these lists, hence the checks here and below.
  for (Rigidbody2D* rb : dirtyBodies_)
    if (rb) rb->queued_ = false;
  for (Rigidbody2D* rb : dirtyMasses_)
    if (rb) rb->massQueued_ = false;
  for (Collider2D* c : dirtyColliders_)
    if (c) c->queued_ = false;
  for (Joint2D* j : dirtyJoints_)
    if (j) j->queued_ = false;
  world_.SetDestructionListener(nullptr);
}

int PhysicsWorld::LayerOf(const Collider2D* c) { return c->layer_; }
bool PhysicsWorld::IsRounded(const Collider2D* c) { return c->rounded_; }

PhysicsWorld& PhysicsWorld::Get() { return Physics2D::Get().world(); }

PhysicsWorld* PhysicsWorld::Instance() {
  Physics2D* p = Physics2D::Instance();
  return p ? &p->world() : nullptr;
}

// Queues first, then tries to flush: when the world is idle the change is applied before this
// returns, when it is busy the entry waits for a later Flush. The other Request functions work the
// same way.
void PhysicsWorld::RequestBody(Rigidbody2D* rb) {
  QueueOnce(dirtyBodies_, rb, rb->queued_);
  Flush();
}

void PhysicsWorld::RequestCollider(Collider2D* c) {
  QueueOnce(dirtyColliders_, c, c->queued_);
  Flush();
}

void PhysicsWorld::RequestJoint(Joint2D* j) {
  QueueOnce(dirtyJoints_, j, j->queued_);
  Flush();
}

void PhysicsWorld::RequestMass(Rigidbody2D* rb) {
  QueueOnce(dirtyMasses_, rb, rb->massQueued_);
  Flush();
}

void PhysicsWorld::Flush() {
  // A Sync called below may make requests of its own. Those nested calls stop here, and the loop
  // of the outer Flush picks up what they queued.
  if (deferDepth_ > 0 || flushing_) return;
  flushing_ = true;
  // Bodies first (colliders attach to them), then fixtures, then masses (from the fixtures), then
  // joints (tuned by mass). Any stage may queue more work for an earlier one: loop until quiet.
  while (!dirtyBodies_.empty() || !dirtyColliders_.empty() || !dirtyMasses_.empty() || !dirtyJoints_.empty()) {
    // Walked by index with the size read anew each time, since a Sync may append to this very list
    // and move its storage.
    for (size_t i = 0; i < dirtyBodies_.size(); ++i)
      if (Rigidbody2D* rb = dirtyBodies_[i]) {
        rb->queued_ = false;
        rb->Sync(*this);
      }
    dirtyBodies_.clear();
    for (size_t i = 0; i < dirtyColliders_.size(); ++i)
      if (Collider2D* c = dirtyColliders_[i]) {
        c->queued_ = false;
        c->Sync(*this);
      }
    dirtyColliders_.clear();
    // A collider's Sync may have asked for a body. Masses and joints wait until that body has been
    // synced, so start over.
    if (!dirtyBodies_.empty()) continue;
    for (size_t i = 0; i < dirtyMasses_.size(); ++i)
      if (Rigidbody2D* rb = dirtyMasses_[i]) {
        rb->massQueued_ = false;
        rb->ApplyMass();
      }
    dirtyMasses_.clear();
    for (size_t i = 0; i < dirtyJoints_.size(); ++i)
      if (Joint2D* j = dirtyJoints_[i]) {
        j->queued_ = false;
        j->Sync(*this);
      }
    dirtyJoints_.clear();
  }
  flushing_ = false;
  if (leaving_.empty()) return;
  if (stepping_ || dispatching_) {
    leaving_.clear();  // their pairs are queued and go out with the step's or this round's callbacks
    return;
  }
  // Colliders that left the world outside a step: send their exits while they still exist.
  std::vector<Ref<Collider2D>> leaving;
  // Moved to a local list first: the callbacks sent below can start another Flush, which fills and
  // swaps leaving_ itself.
  leaving.swap(leaving_);
  for (auto& ref : leaving)
    if (Collider2D* c = ref.Get()) DispatchFor(c);
}

void PhysicsWorld::Leaving(Collider2D* c) { leaving_.emplace_back(c); }

// One fixed order: apply pending changes, let bodies and watched colliders take up moved
// transforms, apply what that queued, solve, write the results back, then send callbacks. Game
// code therefore sees transforms that already match the finished step.
void PhysicsWorld::Step(float dt) {
  // Suppression lasts at most until the next step starts.
  suppress_ = false;
  Flush();
  // Set after the first Flush, which still sends its exits at once. The Flush between the checks
  // and the solver leaves them queued for Dispatch.
  stepping_ = true;
  if (orderDirty_) SortBodies();
  // Requests made by PreStep and CheckPlacement are held back, so bodies_ and watched_ are not
  // changed by a flush in the middle of these loops.
  ++deferDepth_;
  for (size_t i = 0; i < bodies_.size(); ++i) bodies_[i]->PreStep(*this, dt);
  for (size_t i = 0; i < watched_.size(); ++i) watched_[i]->CheckPlacement(*this);
  --deferDepth_;
  Flush();
  // The Flush above may have created or removed bodies, and PostStep needs parents first: a
  // child's local pose is worked out from its parent's new world matrix.
  if (orderDirty_) SortBodies();
  // Box2D is locked while it steps, so changes requested from its hooks have to wait.
  ++deferDepth_;
  const auto solverStart = std::chrono::steady_clock::now();
  world_.Step(dt, velocityIterations, positionIterations);
  solverSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - solverStart).count();
  ++solverSteps;
  for (size_t i = 0; i < bodies_.size(); ++i) bodies_[i]->PostStep();
  --deferDepth_;
  stepping_ = false;
  Dispatch();
}

// Takes up moved transforms without simulating. A dt of 0 makes PreStep stop after its teleport
// check, so queued MovePosition and MoveRotation targets stay for the next real step.
void PhysicsWorld::SyncTransforms() {
  if (busy()) return;
  if (orderDirty_) SortBodies();
  ++deferDepth_;
  for (size_t i = 0; i < bodies_.size(); ++i) bodies_[i]->PreStep(*this, 0);
  for (size_t i = 0; i < watched_.size(); ++i) watched_[i]->CheckPlacement(*this);
  --deferDepth_;
  Flush();
}

// Depth is the number of ancestors: a root gets 0, its child 1, its grandchild 2, whether or not
// those ancestors have bodies. Each index_ is rewritten afterwards because RemoveBody finds its
// slot through it.
void PhysicsWorld::SortBodies() {
  for (Rigidbody2D* rb : bodies_) {
    int d = 0;
    for (Transform* t = rb->transform()->parent(); t; t = t->parent()) ++d;
    rb->depth_ = d;
  }
  // Parents before children is all that matters; std::sort needs no scratch memory.
  std::sort(bodies_.begin(), bodies_.end(), [](auto* x, auto* y) { return x->depth_ < y->depth_; });
  for (size_t i = 0; i < bodies_.size(); ++i) bodies_[i]->index_ = static_cast<int>(i);
  orderDirty_ = false;
}

void PhysicsWorld::AddBody(Rigidbody2D* rb) {
  // An index of -1 means not registered; adding twice does nothing.
  if (rb->index_ >= 0) return;
  rb->index_ = static_cast<int>(bodies_.size());
  bodies_.push_back(rb);
  orderDirty_ = true;
}

// Fills the hole with the last entry: removing B from [A, B, C, D] gives [A, D, C] with D's index_
// set to 1. That breaks the sorting, so the order is marked dirty.
void PhysicsWorld::RemoveBody(Rigidbody2D* rb) {
  if (rb->index_ < 0) return;
  auto i = static_cast<size_t>(rb->index_);
  bodies_[i] = bodies_.back();
  bodies_[i]->index_ = static_cast<int>(i);
  bodies_.pop_back();
  // Has to come after the move: when rb is itself the last entry, the lines above have just
  // written its old index back.
  rb->index_ = -1;
  orderDirty_ = true;
}

void PhysicsWorld::Watch(Collider2D* c) {
  if (c->watchIndex_ >= 0) return;
  c->watchIndex_ = static_cast<int>(watched_.size());
  watched_.push_back(c);
}

// Same swap with the last entry as RemoveBody, but this list is not sorted, so nothing is marked
// dirty.
void PhysicsWorld::Unwatch(Collider2D* c) {
  if (c->watchIndex_ < 0) return;
  auto i = static_cast<size_t>(c->watchIndex_);
  watched_[i] = watched_.back();
  watched_[i]->watchIndex_ = static_cast<int>(i);
  watched_.pop_back();
  c->watchIndex_ = -1;
}

void PhysicsWorld::AddJoint(Joint2D* j) {
  if (j->index_ >= 0) return;
  j->index_ = static_cast<int>(joints_.size());
  joints_.push_back(j);
}

void PhysicsWorld::RemoveJoint(Joint2D* j) {
  if (j->index_ < 0) return;
  auto i = static_cast<size_t>(j->index_);
  joints_[i] = joints_.back();
  joints_[i]->index_ = static_cast<int>(i);
  joints_.pop_back();
  j->index_ = -1;
}

// For an object about to go away: clears its waiting entries and its registration, so that a later
// Flush or step cannot reach it.
void PhysicsWorld::Forget(Rigidbody2D* rb) {
  NullOut(dirtyBodies_, rb);
  NullOut(dirtyMasses_, rb);
  rb->queued_ = rb->massQueued_ = false;
  RemoveBody(rb);
}

void PhysicsWorld::Forget(Collider2D* c) {
  NullOut(dirtyColliders_, c);
  c->queued_ = false;
  Unwatch(c);
}

void PhysicsWorld::Forget(Joint2D* j) {
  NullOut(dirtyJoints_, j);
  j->queued_ = false;
  RemoveJoint(j);
}

// Called from CreateBody while bodies are being synced. It queues without flushing; the collider
// and joint stages run after the body stage, so this work is done in the same Flush.
void PhysicsWorld::BodyCreated(Rigidbody2D* rb) {
  // Colliders below that now belong to this body (a body added at run time takes them over).
  for (Collider2D* c : rb->gameObject()->GetComponentsInChildren<Collider2D>())
    if (c->running_ && c->FindBody() == rb) QueueOnce(dirtyColliders_, c, c->queued_);
  for (Joint2D* j : joints_)
    if (j->Uses(rb)) QueueOnce(dirtyJoints_, j, j->queued_);
}

void PhysicsWorld::BodyMassChanged(Rigidbody2D* rb) {
  for (Joint2D* j : joints_)
    if (j->joint_ && j->Uses(rb)) j->OnMassChanged();
}

void PhysicsWorld::JointsNeedRebuild(Rigidbody2D* rb) {
  for (Joint2D* j : joints_)
    if (j->Uses(rb)) {
      j->rebuild_ = true;
      QueueOnce(dirtyJoints_, j, j->queued_);
    }
}

// layer must be 0 to 31. With layer 3 and m = 0b10, masks_[3] becomes 2, masks_[1] gains bit 3 and
// the other masks lose it. Contacts that already exist are not looked at again here;
// RefilterLayers does that.
void PhysicsWorld::SetMask(int layer, unsigned m) {
  masks_[layer] = m;
  // The matrix is symmetric.
  for (int other = 0; other < 32; ++other) {
    unsigned bit = 1u << layer;
    if ((m >> other) & 1u)
      masks_[other] |= bit;
    else
      masks_[other] &= ~bit;
  }
}

// layerBits holds one bit per layer: 0b101 refilters the fixtures on layers 0 and 2. Box2D then
// checks their contacts again through ShouldCollide in the next step.
void PhysicsWorld::RefilterLayers(unsigned layerBits) {
  for (b2Body* b = world_.GetBodyList(); b; b = b->GetNext())
    for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext())
      if (Collider2D* c = ColliderOf(f); c && ((layerBits >> c->layer_) & 1u)) f->Refilter();
}

void PhysicsWorld::WakeAll() {
  for (b2Body* b = world_.GetBodyList(); b; b = b->GetNext()) b->SetAwake(true);
}

// ---- contacts ---------------------------------------------------------------------------------

void PhysicsWorld::Queue(ContactPair& p) {
  if (p.queued) return;
  p.queued = true;
  // Stores the two pointers, not the entry's address, because the table may change before the key
  // is handled.
  changed_.push_back({p.a, p.b});
}

// Several contacts can belong to one pair, as a collider may own many fixtures; touching counts
// them, and only the move away from 0 counts as a new touch. The pair is always stored with the
// lower serial first, so both orders of the same two fixtures find one entry.
void PhysicsWorld::BeginContact(b2Contact* contact) {
  b2Fixture* fa = contact->GetFixtureA();
  b2Fixture* fb = contact->GetFixtureB();
  Collider2D* ca = ColliderOf(fa);
  Collider2D* cb = ColliderOf(fb);
  if (!ca || !cb || ca == cb) return;
  bool swapped = cb->serial() < ca->serial();
  if (swapped) std::swap(ca, cb);
  bool added = false;
  ContactPair& p = pairs_.Insert(ca, cb, added);
  // pairCount_ is the number of table entries a collider is part of; ErasePair takes it down
  // again.
  if (added) {
    ++ca->pairCount_;
    ++cb->pairCount_;
  }
  bool trigger = fa->IsSensor() || fb->IsSensor();
  p.kind = trigger ? PairKind::Trigger : PairKind::Collision;
  // Skipped when the game still believes the pair collides: a touch lost and regained before
  // dispatch ends with no callback, so no impact is needed.
  if (p.touching++ == 0 && !trigger && p.reported != PairKind::Collision) {
    // What the game reads at enter: the impact as it is before the solver acts on it.
    b2WorldManifold wm;
    contact->GetWorldManifold(&wm);
    b2Body* ba = (swapped ? fb : fa)->GetBody();
    b2Body* bb = (swapped ? fa : fb)->GetBody();
    // Box2D's normal points from fixture A to fixture B. It is turned round when the colliders
    // were swapped, so the stored one always points from a to b.
    b2Vec2 n = swapped ? -wm.normal : wm.normal;
    p.normal = {n.x, n.y};
    // Velocity of b as seen from a: with a at rest and b falling at 5, this is (0, -5).
    b2Vec2 rv = bb->GetLinearVelocity() - ba->GetLinearVelocity();
    p.relativeVelocity = {rv.x, rv.y};
    p.pointCount = contact->GetManifold()->pointCount;
    for (int i = 0; i < p.pointCount; ++i) {
      const b2Vec2& pt = wm.points[i];
      b2Vec2 pv = bb->GetLinearVelocityFromWorldPoint(pt) - ba->GetLinearVelocityFromWorldPoint(pt);
      p.points[i] = {pt.x, pt.y};
      p.separations[i] = wm.separations[i];
      p.pointVelocities[i] = {pv.x, pv.y};
    }
  }
  Queue(p);
}

// Box2D also calls this when a touching fixture is destroyed. The entry may have been purged by
// then, and the count must not fall below 0, hence the check before the decrement.
void PhysicsWorld::EndContact(b2Contact* contact) {
  Collider2D* ca = ColliderOf(contact->GetFixtureA());
  Collider2D* cb = ColliderOf(contact->GetFixtureB());
  if (!ca || !cb || ca == cb) return;
  if (cb->serial() < ca->serial()) std::swap(ca, cb);
  ContactPair* p = pairs_.Find(ca, cb);
  if (!p || p->touching <= 0) return;
  --p->touching;
  Queue(*p);
}

// Reading one direction is enough because SetMask keeps the matrix symmetric. This replaces
// Box2D's default filter, so category bits and groups on fixtures have no effect.
bool PhysicsWorld::ShouldCollide(b2Fixture* a, b2Fixture* b) {
  const Collider2D* ca = ColliderOf(a);
  const Collider2D* cb = ColliderOf(b);
  if (!ca || !cb) return true;
  return (masks_[ca->layer_] >> cb->layer_) & 1u;
}

void PhysicsWorld::SayGoodbye(b2Joint* joint) {
  // Called while Box2D destroys a body: only note it here, the world is mid-change.
  std::uintptr_t u = joint->GetUserData().pointer;
  if (!u) return;
  // Freeze joints carry their Rigidbody2D with the lowest bit set, which is free because objects
  // are aligned: 0x1000 is stored as 0x1001 and masked back here. An untagged value is a Joint2D.
  if (u & 1u) {
    reinterpret_cast<Rigidbody2D*>(u & ~std::uintptr_t{1})->FreezeJointGone();
    return;
  }
  auto* j = reinterpret_cast<Joint2D*>(u);
  j->JointGone();
  QueueOnce(dirtyJoints_, j, j->queued_);
}

// The entry must exist, otherwise the counts drift away from the table.
void PhysicsWorld::ErasePair(Collider2D* a, Collider2D* b) {
  pairs_.Erase(a, b);
  --a->pairCount_;
  --b->pairCount_;
}

// Copies the entries before erasing, so the table is not changed while it is being searched. Keys
// still waiting in changed_ are skipped by HandlePair once their entry is gone.
void PhysicsWorld::PurgePairs(Collider2D* c) {
  if (c->pairCount_ <= 0) return;
  std::vector<ContactPair> mine;
  pairs_.CollectWith(c, mine);
  for (const ContactPair& p : mine) ErasePair(p.a, p.b);
}

// Answers from what was last reported, not from the live count, so during a round of callbacks it
// agrees with what the game has been told.
bool PhysicsWorld::Touching(const Collider2D* a, const Collider2D* b) {
  if (!a || !b) return false;
  // Either side may already be gone, so look both ways rather than read its serial.
  const ContactPair* p = pairs_.Find(a, b);
  if (!p) p = pairs_.Find(b, a);
  return p && p->reported != PairKind::None;
}

void PhysicsWorld::Dispatch() {
  if (dispatching_) return;
  dispatching_ = true;
  // Rounds: what a round's callbacks change is applied, and its exits sent, in the next round.
  for (int round = 0; round < 32 && !changed_.empty(); ++round) {
    processing_.swap(changed_);
    // Component changes made by callbacks wait for the Flush below. Fixtures removed there end
    // their contacts, which queues pairs for the next round.
    ++deferDepth_;
    for (const Key& k : processing_) HandlePair(k.a, k.b);
    --deferDepth_;
    processing_.clear();
    Flush();
  }
  dispatching_ = false;
}

// Sends what is due for one collider outside a step. Its keys may remain in changed_; when
// Dispatch reaches them later, the state already equals the reported one and nothing is sent
// twice.
void PhysicsWorld::DispatchFor(Collider2D* c) {
  if (dispatching_ || c->pairCount_ <= 0) return;
  std::vector<ContactPair> mine;
  pairs_.CollectWith(c, mine);
  dispatching_ = true;
  ++deferDepth_;
  for (const ContactPair& p : mine) HandlePair(p.a, p.b);
  --deferDepth_;
  // Cleared before Flush, unlike in Dispatch: there is no next round here, so that Flush has to
  // send further exits itself.
  dispatching_ = false;
  Flush();
}

// Sends the difference between the reported state and the present one. A pair that touched and
// parted within one step goes from None to None: its entry is erased and no callback is sent.
void PhysicsWorld::HandlePair(Collider2D* a, Collider2D* b) {
  ContactPair* p = pairs_.Find(a, b);
  if (!p) return;
  p->queued = false;
  PairKind now = p->touching > 0 ? p->kind : PairKind::None;
  if (now == p->reported) {
    if (now == PairKind::None) ErasePair(a, b);
    return;
  }
  ContactPair snap = *p;  // callbacks may change the table
  // Updated before any callback, so Touching already gives the new answer inside them, and also
  // when callbacks are suppressed, so the skipped ones do not turn up later.
  p->reported = now;
  if (now == PairKind::None) ErasePair(a, b);
  if (suppress_) return;
  // Handles taken before any callback: one of them may free either collider.
  Ref<Collider2D> ra(a), rb(b);
  // A pair that changed kind gets both halves: from Trigger to Collision it sends the trigger
  // exits first, then the collision enters.
  if (snap.reported == PairKind::Collision) {
    SendCollision(snap, ra, rb, false, true);
    SendCollision(snap, ra, rb, false, false);
  } else if (snap.reported == PairKind::Trigger) {
    SendTrigger(ra, rb, false, true);
    SendTrigger(ra, rb, false, false);
  }
  if (now == PairKind::Collision) {
    SendCollision(snap, ra, rb, true, true);
    SendCollision(snap, ra, rb, true, false);
  } else if (now == PairKind::Trigger) {
    SendTrigger(ra, rb, true, true);
    SendTrigger(ra, rb, true, false);
  }
}

template <typename F>
void PhysicsWorld::Deliver(Collider2D* own, const Ref<Collider2D>& ownRef, const Ref<Collider2D>& otherRef, F&& call) {
  if (!ownRef || !otherRef) return;
  GameObject* first = own->gameObject();
  Rigidbody2D* body = own->attachedRigidbody();
  // A collider on a child of the body's object reports to both objects, its own first; when they
  // are the same object it is told once.
  GameObject* second = body && body->gameObject() != first ? body->gameObject() : nullptr;
  // Gather first: a callback may add or remove components.
  receiverRefs_.clear();
  // Both receiver lists are members reused to save allocations. A callback cannot overwrite them
  // with a nested delivery, because Dispatch and DispatchFor return while dispatching_ is set.
  for (GameObject* g : {first, second}) {
    if (!g || g->IsDestroying() || !g->activeInHierarchy()) continue;
    receivers_.clear();
    g->GetComponents(receivers_);
    for (Component* c : receivers_) receiverRefs_.emplace_back(c);
  }
  for (size_t i = 0; i < receiverRefs_.size(); ++i) {
    Component* c = receiverRefs_[i].Get();
    // Checked before every call, since the previous receiver may have destroyed this component,
    // its object or the other collider.
    if (!c || c->gameObject()->IsDestroying() || !otherRef) continue;
    // An exception stops here so that the remaining receivers still get their call and the callers
    // can restore deferDepth_ and dispatching_; with those left set, no later change would be
    // applied.
    try {
      call(c);
    } catch (const std::exception& e) {
      Log::Error("Exception in a contact callback on '{}': {}", c->gameObject()->name(), e.what());
    } catch (...) {
      Log::Error("Exception in a contact callback on '{}'", c->gameObject()->name());
    }
  }
}

// Builds the event as one side sees it: collider is the other side, otherCollider the receiver's
// own. Exits carry no contacts and no velocity.
void PhysicsWorld::SendCollision(const ContactPair& p, const Ref<Collider2D>& ra, const Ref<Collider2D>& rb, bool enter,
                                 bool toA) {
  const Ref<Collider2D>& ownRef = toA ? ra : rb;
  const Ref<Collider2D>& otherRef = toA ? rb : ra;
  if (!ownRef || !otherRef) return;
  Collider2D* own = ownRef.Get();
  Collider2D* other = otherRef.Get();
  Collision2D col;
  col.collider = other;
  col.otherCollider = own;
  col.rigidbody = other->attachedRigidbody();
  col.otherRigidbody = own->attachedRigidbody();
  col.gameObject = col.rigidbody ? col.rigidbody->gameObject() : other->gameObject();
  if (enter) {
    // Stored a -> b; the receiver's normal points from the other side towards it.
    float s = toA ? 1.0f : -1.0f;
    // For b falling on a at (0, -5), a receives (0, -5) and b receives (0, 5).
    col.relativeVelocity = p.relativeVelocity * s;
    col.contactCount = p.pointCount;
    for (int i = 0; i < p.pointCount; ++i) {
      ContactPoint2D& cp = col.contacts[static_cast<size_t>(i)];
      cp.point = p.points[i];
      cp.normal = p.normal * -s;
      cp.relativeVelocity = p.pointVelocities[i] * s;
      cp.separation = p.separations[i];
      cp.collider = other;
      cp.otherCollider = own;
      cp.rigidbody = col.rigidbody;
      cp.otherRigidbody = col.otherRigidbody;
    }
  }
  Deliver(own, ownRef, otherRef, [&](Component* c) {
    if (enter)
      c->OnCollisionEnter2D(col);
    else
      c->OnCollisionExit2D(col);
  });
}

void PhysicsWorld::SendTrigger(const Ref<Collider2D>& ra, const Ref<Collider2D>& rb, bool enter, bool toA) {
  const Ref<Collider2D>& ownRef = toA ? ra : rb;
  const Ref<Collider2D>& otherRef = toA ? rb : ra;
  if (!ownRef || !otherRef) return;
  Collider2D* other = otherRef.Get();
  Deliver(ownRef.Get(), ownRef, otherRef, [&](Component* c) {
    if (enter)
      c->OnTriggerEnter2D(other);
    else
      c->OnTriggerExit2D(other);
  });
}

}  // namespace engine

// ---- Box2D's step timers ------------------------------------------------------------------------
// Box2D 2.4 times every phase of a step, and every island's, for its b2Profile: two gettimeofday
// calls each, 4 to 6 % of a fight. Nothing reads that profile, and the packaged library calls its
// timer through the PLT, so these definitions take the place of its own and read no clock unless
// asked to. (The browser's Box2D is built without timers; there the library's own empty ones stay.)
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
namespace engine {
namespace {
bool g_box2dTimers = false;
}

void PhysicsWorld::SetBox2DTimers(bool on) { g_box2dTimers = on; }
bool PhysicsWorld::Box2DTimers() { return g_box2dTimers; }

}  // namespace engine

b2Timer::b2Timer() { Reset(); }

void b2Timer::Reset() {
  // With the timers off the start fields stay unset; GetMilliseconds returns 0 before it would
  // read them.
  if (!engine::PhysicsWorld::Box2DTimers()) return;
  timeval t;
  gettimeofday(&t, nullptr);
  m_start_sec = static_cast<unsigned long long>(t.tv_sec);
  m_start_usec = static_cast<unsigned long long>(t.tv_usec);
}

float b2Timer::GetMilliseconds() const {
  if (!engine::PhysicsWorld::Box2DTimers()) return 0;
  timeval t;
  gettimeofday(&t, nullptr);
  // Signed, because the microsecond part may run backwards: from 10 s 900000 us to 11 s 100000 us
  // gives 1 and -800000, so 1000 - 800 = 200 ms.
  const auto sec = static_cast<long long>(t.tv_sec) - static_cast<long long>(m_start_sec);
  const auto usec = static_cast<long long>(t.tv_usec) - static_cast<long long>(m_start_usec);
  return 1000.0f * static_cast<float>(sec) + 0.001f * static_cast<float>(usec);
}
#else
namespace engine {
// No switch here: the library's own b2Timer stays in use whatever is asked for.
void PhysicsWorld::SetBox2DTimers(bool) {}
bool PhysicsWorld::Box2DTimers() { return true; }
}  // namespace engine
#endif
