/*
 * Runs the game loop and the life of components and objects. Activation wakes and enables a
 * component, enters it in the per-frame lists and queues its Start. A frame runs pending starts,
 * due fixed steps, updates, routines, tweens, late updates and rendering, and only then frees what
 * was queued for destruction. Callbacks may change the lists while they are walked, so slots are
 * nulled and the holes closed after the pass.
 */
#include "engine/core/Runtime.h"

#include <algorithm>
#include <cassert>
#include <chrono>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/RunEnd.h"
#include "engine/core/Time.h"
#include "engine/core/TimeState.h"
#include "engine/core/Transform.h"
#include "engine/core/Tween.h"

namespace engine {
namespace {
Runtime* g_runtime = nullptr;
enum ListKind { kUpdate = 0, kFixed = 1, kLate = 2 };

double Now() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

Runtime::Runtime(RuntimeOptions options) : options_(options) {
  assert(!g_runtime && "one Runtime at a time");
  g_runtime = this;
  Time::Reset();
  scheduler_ = std::make_unique<RoutineScheduler>();
  active_ = std::make_unique<Scene>("Untitled");
  persistent_ = std::make_unique<Scene>("DontDestroyOnLoad");
}

Runtime::~Runtime() {
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnSceneUnload();
  for (Scene* s : {active_.get(), persistent_.get()})
    while (!s->roots_.empty()) DestroyNow(s->roots_.back());
  ProcessDestroys();
  scheduler_->StopAll();
  Tweens::KillAll();
  // Systems last, newest first: components above may have used them while dying.
  while (!systems_.empty()) systems_.pop_back();
  // Cleared only after the systems are gone, so their destructors can still call Get().
  g_runtime = nullptr;
  ResetAtRunEnd::RunAll();
}

Runtime& Runtime::Get() {
  assert(g_runtime && "no Runtime");
  return *g_runtime;
}
bool Runtime::Exists() { return g_runtime != nullptr; }

// Runs Awake once in a component's life, then OnEnable, then enters the lists and the start queue.
// Awake and OnEnable can switch things off, so the state is tested again after each. awoken_ and
// running_ are set before their hooks, so a nested call does not repeat a hook already under way.
void Runtime::ComponentActivated(Component* c) {
  if (c->destroying_) return;
  if (!c->awoken_) {
    c->awoken_ = true;
    c->OnBeforeAwake();
    c->Awake();
    if (!c->gameObject_->activeInHierarchy()) return;  // Awake switched the object off
  }
  if (!c->enabled_ || c->running_) return;
  c->running_ = true;
  c->OnEnable();
  if (!c->running_) return;  // OnEnable disabled it again
  Register(c);
  if (!c->started_ && !c->startQueued_) {
    c->startQueued_ = true;
    startQueue_.push_back(c);
  }
}

void Runtime::ComponentDeactivated(Component* c) {
  if (!c->running_) return;
  c->running_ = false;
  Unregister(c);
  c->OnDisable();
}

void Runtime::Register(Component* c) {
  if (dynamic_cast<Transform*>(c)) return;
  bool skip[3] = {c->noUpdate_, c->noFixedUpdate_, c->noLateUpdate_};
  for (int k = 0; k < 3; ++k)
    if (!skip[k] && c->listIndex_[k] < 0) {
      c->listIndex_[k] = static_cast<int>(lists_[k].size());
      lists_[k].push_back(c);
    }
}

void Runtime::Unregister(Component* c) {
  for (int k = 0; k < 3; ++k)
    if (c->listIndex_[k] >= 0) {
      // Nulled, not erased: RunList may be walking this list, and erasing would shift the next
      // component into a slot already passed.
      lists_[k][static_cast<size_t>(c->listIndex_[k])] = nullptr;
      c->listIndex_[k] = -1;
      listHoles_[k] = true;
    }
}

void Runtime::QueueAwake(GameObject* go) { awakeQueue_.emplace_back(go); }

// Only the outermost build wakes the queue. A grandchild, root and child queued in that order have
// depths 2, 0 and 1, so they wake as root, child, grandchild.
void Runtime::EndBuild() {
  if (--buildDepth_ > 0) return;
  // Wake the built objects parents before children (whatever order their components came in),
  // in queue order within a level.
  auto depth = [](const Ref<GameObject>& r) {
    int d = 0;
    if (GameObject* g = r.Get())
      for (Transform* t = g->transform()->parent(); t; t = t->parent()) ++d;
    return d;
  };
  std::stable_sort(awakeQueue_.begin(), awakeQueue_.end(),
                   [&](const Ref<GameObject>& a, const Ref<GameObject>& b) { return depth(a) < depth(b); });
  for (size_t i = 0; i < awakeQueue_.size(); ++i) {
    GameObject* go = awakeQueue_[i].Get();
    if (!go || !go->activeInHierarchy() || go->IsDestroying()) continue;
    for (size_t k = 0; k < go->components_.size() && go->activeInHierarchy(); ++k)
      ComponentActivated(go->components_[k].get());
  }
  awakeQueue_.clear();
}

void Runtime::RunStarts() {
  // Index loop: a Start may enable more components.
  for (size_t i = 0; i < startQueue_.size(); ++i) {
    Component* c = startQueue_[i];
    if (!c) continue;
    // Cleared even when Start is skipped below: a component disabled before its Start leaves the
    // queue, and enabling it again must be able to queue it anew.
    c->startQueued_ = false;
    if (c->started_ || !c->running_ || c->destroying_) continue;
    c->started_ = true;
    c->Start();
  }
  startQueue_.clear();
}

void Runtime::RunList(int which) {
  auto& v = lists_[which];
  size_t n = v.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = v[i];
    if (!c || !c->started_) continue;
    switch (which) {
      case kUpdate:
        c->Update();
        break;
      case kFixed:
        c->FixedUpdate();
        break;
      default:
        c->LateUpdate();
        break;
    }
    // A component whose flag for this pass is set after the call leaves the list, and Register
    // then keeps it out. If the call disabled and re-enabled it, the old slot is null and
    // listIndex_ names a new one; resetting that index would leave an entry Unregister could not
    // find.
    bool notOverridden = which == kUpdate ? c->noUpdate_ : which == kFixed ? c->noFixedUpdate_ : c->noLateUpdate_;
    if (notOverridden && v[i] == c) {
      v[i] = nullptr;
      c->listIndex_[which] = -1;
      listHoles_[which] = true;
    }
  }
  if (listHoles_[which]) {
    size_t w = 0;
    for (size_t r = 0; r < v.size(); ++r)
      if (v[r]) {
        v[r]->listIndex_[which] = static_cast<int>(w);
        v[w++] = v[r];
      }
    v.resize(w);
    listHoles_[which] = false;
  }
}

void Runtime::Frame() {
  if (options_.headless) {
    Frame(options_.headlessFrameDelta);
    return;
  }
  double now = Now();
#ifndef __EMSCRIPTEN__
  // The browser paces frames itself (one per animation frame) and a frame must never block.
  auto& ts = TimeState::Get();
  if (lastFrameStart_ >= 0 && ts.targetFrameRate > 0) {
    // At a target of 50, a frame that begins 15 ms after the last one sleeps about 5 ms. The clock
    // is read again because a sleep can overrun.
    double next = lastFrameStart_ + 1.0 / ts.targetFrameRate;
    if (now < next) {
      std::this_thread::sleep_for(std::chrono::duration<double>(next - now));
      now = Now();
    }
  }
#endif
  double delta = lastFrameStart_ < 0 ? 1.0 / 60.0 : now - lastFrameStart_;
  lastFrameStart_ = now;
  Frame(delta);
}

void Runtime::Frame(double realDelta) {
  if (deltaFilter_) realDelta = deltaFilter_(realDelta);
  auto& ts = TimeState::Get();
  inFrame_ = true;
  ++ts.frameCount;
  // With a maximumDeltaTime of 0.1, a 2 s stall moves unscaled time by 0.1 s, which limits the
  // fixed steps to catch up. Outside headless runs, realtime still gains the full 2 s.
  double capped = std::min(realDelta, static_cast<double>(ts.maximumDeltaTime));
  ts.unscaledDeltaTime = static_cast<float>(capped);
  ts.unscaledTime += capped;
  ts.realtime += options_.headless ? capped : realDelta;
  ts.deltaTime = static_cast<float>(capped * ts.timeScale);
  ts.time += ts.deltaTime;

  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->BeginFrame();
  RunStarts();

  // With fixedTime at 0, a step of 0.02 and time at 0.05, steps run at 0.02 and 0.04; the
  // remaining 0.01 waits for later frames.
  if (ts.fixedDeltaTime > 0) {
    // A tiny tolerance keeps float steps from dropping one at exact multiples.
    while (ts.fixedTime + ts.fixedDeltaTime <= ts.time + 1e-9) {
      double stepStart = Now();
      ts.fixedTime += ts.fixedDeltaTime;
      ++ts.fixedSteps;
      ts.inFixed = true;
      RunList(kFixed);
      for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->FixedStep(ts.fixedDeltaTime);
      ts.inFixed = false;
      scheduler_->RunPhysicsPhase();
      RunStarts();
      stats_.fixedSeconds += Now() - stepStart;
      ++stats_.fixedSteps;
      // A callback may have turned steps off; with a step of 0 the loop condition would stay true
      // for ever.
      if (ts.fixedDeltaTime <= 0) break;
    }
  } else {
    ts.fixedTime = ts.time;  // no backlog builds up while steps are off
  }

  RunList(kUpdate);
  scheduler_->RunFramePhase();
  Tweens::Update(ts.deltaTime, ts.unscaledDeltaTime);
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->AfterUpdate(ts.deltaTime, ts.unscaledDeltaTime);
  RunList(kLate);
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->LateFrame();
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->Render();
  scheduler_->RunEndOfFramePhase();
  ProcessDestroys();
  TickSceneLoads();
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->EndFrame();
  inFrame_ = false;
}

void Runtime::RunFrames(int n) {
  for (int i = 0; i < n && !quit_; ++i) Frame();
}

void Runtime::RunSeconds(double seconds) {
  // Counts unscaled time, so a time scale of 0 does not stall it. The small margin keeps rounding
  // in the summed deltas from adding a frame.
  double end = TimeState::Get().unscaledTime + seconds - 1e-9;
  while (TimeState::Get().unscaledTime < end && !quit_) Frame(options_.headlessFrameDelta);
}

// Marks and records; ProcessDestroys does the freeing. Without a delay the whole tree is marked
// now, so repeated requests are ignored. A delayed request leaves no mark, so an immediate one can
// still overtake it. At time 10 a delay of 2 is due at 12, while -1 means the next pass.
void Runtime::QueueDestroy(Object* o, float delay) {
  if (auto* go = dynamic_cast<GameObject*>(o)) {
    if (go->destroying_) return;
    if (delay <= 0) {
      std::vector<GameObject*> stack{go};
      while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        g->destroying_ = true;
        for (GameObject* c : g->Children()) stack.push_back(c);
      }
    }
  } else if (auto* c = dynamic_cast<Component*>(o)) {
    if (dynamic_cast<Transform*>(c)) {
      Log::Error("A Transform cannot be destroyed; destroy its GameObject");
      return;
    }
    if (c->destroying_) return;
    if (delay <= 0) c->destroying_ = true;
  }
  destroyQueue_.push_back({o, o->LifeToken(), delay > 0 ? TimeState::Get().time + delay : -1});
}

void Runtime::ProcessDestroys() {
  auto& ts = TimeState::Get();
  // Destroy hooks may destroy more; loop until nothing due is left.
  for (bool again = true; again;) {
    again = false;
    std::vector<PendingDestroy> due;
    std::vector<PendingDestroy> later;
    for (auto& p : destroyQueue_) {
      if (p.token.expired()) continue;
      (p.at < 0 || ts.time >= p.at ? due : later).push_back(p);
    }
    // Replaced before the hooks run, so requests they add stay in the queue for the next round.
    destroyQueue_ = std::move(later);
    for (auto& p : due) {
      // An earlier entry of this batch may have freed this object, as a parent does its child, so
      // the token is tested before the pointer is used.
      if (p.token.expired()) continue;
      again = true;
      if (auto* go = dynamic_cast<GameObject*>(p.object))
        DestroyNow(go);
      else if (auto* c = dynamic_cast<Component*>(p.object))
        DestroyComponentNow(c);
    }
  }
}

void Runtime::DestroyComponentNow(Component* c) {
  c->destroying_ = true;
  ComponentDeactivated(c);
  if (c->awoken_) c->OnDestroy();
  scheduler_->StopOwnedBy(c);
  Unregister(c);
  for (auto& s : startQueue_)
    if (s == c) s = nullptr;
  auto& comps = c->gameObject_->components_;
  auto it = std::find_if(comps.begin(), comps.end(), [c](auto& p) { return p.get() == c; });
  if (it == comps.end()) return;
  // Holds the component until return, so MarkDead still has an object to work on and Refs read
  // null before the destructor runs.
  auto owned = std::move(*it);
  comps.erase(it);
  c->MarkDead();
}

// Works through the tree in stages: components are disabled before the first OnDestroy, and memory
// is released only after these hooks, so OnDestroy can still reach the rest of the tree. Objects
// are marked first, so a hook that asks to destroy one again is ignored.
void Runtime::DestroyNow(GameObject* go) {
  if (!go->IsAlive()) return;
  // The whole tree, parents first.
  std::vector<GameObject*> tree{go};
  for (size_t i = 0; i < tree.size(); ++i)
    for (GameObject* c : tree[i]->Children()) tree.push_back(c);
  for (GameObject* g : tree) g->destroying_ = true;
  for (GameObject* g : tree) {
    for (size_t i = 0; i < g->components_.size(); ++i) {
      Component* c = g->components_[i].get();
      c->destroying_ = true;
      ComponentDeactivated(c);
    }
    scheduler_->StopOwnedBy(g);
  }
  for (GameObject* g : tree)
    for (size_t i = 0; i < g->components_.size(); ++i) {
      Component* c = g->components_[i].get();
      if (c->awoken_ && !dynamic_cast<Transform*>(c)) c->OnDestroy();
    }
  // Unlink the tree from its parent or the root list, then free it.
  Transform* t = go->transform_;
  if (t->parent())
    t->parent()->DetachChild(t);
  else
    go->scene_->RemoveRoot(go);
  for (auto& s : startQueue_)
    if (s && s->gameObject_->destroying_ && std::find(tree.begin(), tree.end(), s->gameObject_) != tree.end())
      s = nullptr;
  for (GameObject* g : tree) {
    for (auto& c : g->components_) {
      Unregister(c.get());
      c->MarkDead();
    }
    g->MarkDead();
  }
  // One pass over the scene for the whole tree: object by object, freeing a big tree from a big
  // scene (the menu's picture models at start-up) scanned the scene once per object.
  std::vector<std::unique_ptr<GameObject>> owned = go->scene_->RemoveAll(tree);
  // Objects in another scene than the root's are taken from their own scene, so owned frees the
  // whole tree on return.
  for (GameObject* g : tree)
    if (g->scene_ != go->scene_) owned.push_back(g->scene_->Remove(g));
  // Children's transforms point at each other; clear before freeing.
  for (GameObject* g : tree) g->transform_->children_.clear();
}

}  // namespace engine
