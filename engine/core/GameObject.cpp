/*
 * Builds objects, keeps activation and parenting consistent across the tree, and queues
 * destruction with the runtime. activeInHierarchy_ is a stored result, the object's own switch
 * combined with its parent's state, and RefreshActive pushes each change down the tree while
 * telling the runtime about the components. Reparenting ends in the same RefreshActive, so moving
 * under an inactive parent deactivates like SetActive does. Scenes own the objects, and a move
 * between scenes hands ownership over one object at a time while raw pointers stay valid.
 */
#include "engine/core/GameObject.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

namespace engine {

GameObject::GameObject(std::string name, Scene* scene) : name_(std::move(name)), scene_(scene) {
  auto t = std::make_unique<Transform>();
  t->gameObject_ = this;
  // The Transform bypasses Attach, so no activation is sent for it here and it is marked awoken by
  // hand.
  t->awoken_ = true;
  transform_ = t.get();
  components_.push_back(std::move(t));
}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Transform* parent) {
  Runtime& rt = Runtime::Get();
  Scene* scene = parent ? parent->gameObject()->scene_ : rt.activeScene();
  auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name), scene));
  GameObject* go = scene->Add(std::move(owned));
  if (parent) {
    parent->AttachChild(go->transform_, parent->childCount());
    // Copied directly, without RefreshActive, because the new object has no components yet besides
    // its Transform. Under an inactive parent it starts inactive, and components added later wait
    // in Attach.
    go->activeInHierarchy_ = parent->gameObject()->activeInHierarchy_;
    go->layer_ = 0;
  } else {
    scene->AddRoot(go);
  }
  go->transform_->MarkDirty();
  return go;
}

GameObject* GameObject::Parent() const {
  Transform* p = transform_->parent();
  return p ? p->gameObject() : nullptr;
}

std::vector<GameObject*> GameObject::Children() const {
  std::vector<GameObject*> out;
  out.reserve(transform_->children().size());
  for (auto* c : transform_->children()) out.push_back(c->gameObject());
  return out;
}

// The back pointer and the list entry are set before activation, so hooks can already use the
// object. On an inactive object nothing is sent until RefreshActive turns it on; while the runtime
// is building, the object is queued instead.
void GameObject::Attach(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  raw->gameObject_ = this;
  components_.push_back(std::move(c));
  if (!activeInHierarchy_) return;
  Runtime& rt = Runtime::Get();
  if (rt.building())
    rt.QueueAwake(this);
  else
    rt.ComponentActivated(raw);
}

void GameObject::SetLayer(int layer) {
  assert(layer >= 0 && layer < 32);
  if (layer_ == layer) return;
  layer_ = layer;
  for (size_t i = 0; i < components_.size(); ++i) components_[i]->OnLayerChanged();
}

void GameObject::SetLayerRecursively(int layer) {
  SetLayer(layer);
  for (GameObject* c : Children()) c->SetLayerRecursively(layer);
}

void GameObject::SetActive(bool on) {
  if (activeSelf_ == on) return;
  activeSelf_ = on;
  GameObject* p = Parent();
  RefreshActive(p ? p->activeInHierarchy_ : true);
}

void GameObject::RefreshActive(bool parentActive) {
  bool now = activeSelf_ && parentActive;
  // Children depend on this object only through activeInHierarchy_, so an unchanged result ends
  // the walk here. Switching an object under an inactive parent therefore changes activeSelf_
  // alone and sends no hooks.
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  Runtime& rt = Runtime::Get();
  if (now) {
    if (rt.building()) {
      rt.QueueAwake(this);
    } else {
      // Index loop: a hook may add components.
      for (size_t i = 0; i < components_.size() && activeInHierarchy_; ++i)
        if (!components_[i]->destroying_) rt.ComponentActivated(components_[i].get());
    }
  } else {
    for (size_t i = 0; i < components_.size(); ++i) rt.ComponentDeactivated(components_[i].get());
    rt.Scheduler().StopOwnedBy(this);
  }
  // The children see the state this object has now (a hook may have switched it again).
  auto kids = Children();
  // The list is a copy, so a hook that adds or moves children does not invalidate this loop.
  for (GameObject* c : kids) c->RefreshActive(activeInHierarchy_);
}

namespace {
unsigned long long g_hierarchyVersion = 1;
}  // namespace

unsigned long long GameObject::HierarchyVersion() { return g_hierarchyVersion; }

void GameObject::SetParentInternal(Transform* newParent, bool worldPositionStays) {
  Transform* t = transform_;
  if (t->parent() == newParent) return;
  // Counted before the cycle check, so a refused move also makes cached lookups stale; they are
  // merely looked up again.
  ++g_hierarchyVersion;
  if (newParent && newParent->IsChildOf(t)) {
    Log::Error("Cannot parent {} under its own child", name_);
    return;
  }
  // The world pose is read while the old parent is still linked; after the detach these calls
  // would describe a different place.
  Mat4 world = t->LocalToWorld();
  Vec3 worldPos = world.Translation();
  Vec3 worldEuler = t->eulerAngles();
  Vec3 worldScale = t->lossyScale();
  bool mirrored = t->IsMirrored();

  if (t->parent())
    t->parent()->DetachChild(t);
  else
    scene_->RemoveRoot(this);

  if (newParent) {
    Scene* target = newParent->gameObject()->scene_;
    if (target != scene_) MoveToScene(target);
    newParent->AttachChild(t, newParent->childCount());
  } else {
    scene_->AddRoot(this);
  }
  t->LocalChanged();
  if (worldPositionStays) {
    Vec3 parentScale = newParent ? newParent->lossyScale() : Vec3{1, 1, 1};
    // Turns world scale into local scale: 6 under a parent scaled 2 becomes 3. A parent scale of
    // nearly zero would blow up the division, so the world value is kept as it is.
    auto safe = [](float a, float b) { return std::abs(b) > 1e-6f ? a / b : a; };
    t->localScale_ = {safe(worldScale.x, parentScale.x), safe(worldScale.y, parentScale.y),
                      safe(worldScale.z, parentScale.z)};
    (void)mirrored;
    t->SetEulerAngles(worldEuler);
    t->SetPosition(worldPos);
  }
  GameObject* p = Parent();
  RefreshActive(p ? p->activeInHierarchy_ : true);
  // Every object in the moved tree is notified, not just the top one, and only after its
  // activation has been settled.
  std::vector<Transform*> stack{t};
  while (!stack.empty()) {
    Transform* x = stack.back();
    stack.pop_back();
    for (size_t i = 0; i < x->gameObject()->components_.size(); ++i)
      x->gameObject()->components_[i]->OnTransformParentChanged();
    for (auto* c : x->children()) stack.push_back(c);
  }
}

// For an object that is not a root, this returns the number of roots.
int GameObject::RootIndex() const {
  auto& r = scene_->roots_;
  return static_cast<int>(std::find(r.begin(), r.end(), this) - r.begin());
}

// The object is taken out first, so i refers to the list without it.
void GameObject::SetRootIndex(int i) {
  scene_->RemoveRoot(this);
  scene_->AddRoot(this, i);
}

void GameObject::MoveToScene(Scene* s) {
  if (s == scene_) return;
  // The list grows while it is walked, which collects the whole tree, parents first, before
  // anything moves. Root lists are not touched here; callers update them around the call.
  std::vector<GameObject*> tree{this};
  for (size_t i = 0; i < tree.size(); ++i)
    for (GameObject* c : tree[i]->Children()) tree.push_back(c);
  Scene* from = scene_;
  for (GameObject* g : tree) {
    // Remove hands back ownership, which must be held until Add takes it, or the object would be
    // deleted in between.
    auto owned = from->Remove(g);
    g->scene_ = s;
    s->Add(std::move(owned));
  }
}

void Destroy(Object* o, float delay) {
  if (!o || !o->IsAlive()) return;
  Runtime::Get().QueueDestroy(o, delay);
}

void DontDestroyOnLoad(GameObject* go) {
  if (!go) return;
  Runtime& rt = Runtime::Get();
  // Climbs to the top first, so passing a child keeps its whole tree.
  GameObject* root = go->transform()->root()->gameObject();
  if (root->scene_ == rt.dontDestroyScene()) return;
  root->scene_->RemoveRoot(root);
  root->MoveToScene(rt.dontDestroyScene());
  rt.dontDestroyScene()->AddRoot(root);
}

}  // namespace engine
