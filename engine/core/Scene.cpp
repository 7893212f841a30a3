/*
 * Stores scene objects and swaps one scene for another by name. Builders sit in a name-keyed map;
 * a load request joins the runtime's queue, and TickSceneLoads takes requests from the front and
 * hands each to LoadSceneNow, which tears down the active scene, builds the new one and fires the
 * loaded event. A scene owns its objects through unique_ptr, while its root list holds plain
 * pointers into the same objects.
 */
#include "engine/core/Scene.h"

#include <algorithm>
#include <map>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Template.h"

namespace engine {
namespace {
// A function-local static is built on first use, so registering from another file's static
// initializer works whatever the initialization order.
std::map<std::string, SceneManager::Builder>& Builders() {
  static std::map<std::string, SceneManager::Builder> b;
  return b;
}
Event<Scene*>& Loaded() {
  static Event<Scene*> e;
  return e;
}
}  // namespace

Scene::~Scene() = default;

GameObject* Scene::Add(std::unique_ptr<GameObject> go) {
  objects_.push_back(std::move(go));
  return objects_.back().get();
}

std::unique_ptr<GameObject> Scene::Remove(GameObject* go) {
  auto it = std::find_if(objects_.begin(), objects_.end(), [go](auto& p) { return p.get() == go; });
  if (it == objects_.end()) return nullptr;
  auto owned = std::move(*it);
  objects_.erase(it);
  return owned;
}

// Results land at each object's index in gos, then the gaps close. With objects A B C D and gos
// {D, B}, both dead, the scene keeps A C and the result is D B.
std::vector<std::unique_ptr<GameObject>> Scene::RemoveAll(const std::vector<GameObject*>& gos) {
  // Only dead objects are looked up: one flag per object in the scene, a lookup per dead one.
  std::unordered_map<GameObject*, size_t> place;
  place.reserve(gos.size());
  for (size_t i = 0; i < gos.size(); ++i)
    if (gos[i]->scene_ == this && !gos[i]->IsAlive()) place.emplace(gos[i], i);
  std::vector<std::unique_ptr<GameObject>> taken(gos.size());
  size_t kept = 0;
  for (size_t i = 0; i < objects_.size(); ++i) {
    if (!objects_[i]->IsAlive())
      if (auto it = place.find(objects_[i].get()); it != place.end()) {
        taken[it->second] = std::move(objects_[i]);
        continue;
      }
    if (kept != i) objects_[kept] = std::move(objects_[i]);
    ++kept;
  }
  // The slots past kept were all moved from, so this drops only null pointers.
  objects_.resize(kept);
  std::erase(taken, nullptr);
  return taken;
}

void Scene::AddRoot(GameObject* go, int index) {
  // The default index of -1 lands here and appends.
  if (index < 0 || index > static_cast<int>(roots_.size())) index = static_cast<int>(roots_.size());
  roots_.insert(roots_.begin() + index, go);
}

void Scene::RemoveRoot(GameObject* go) {
  auto it = std::find(roots_.begin(), roots_.end(), go);
  if (it != roots_.end()) roots_.erase(it);
}

void SceneManager::Register(const std::string& name, Builder builder) { Builders()[name] = std::move(builder); }
bool SceneManager::IsRegistered(const std::string& name) { return Builders().count(name) > 0; }
std::vector<std::string> SceneManager::RegisteredNames() {
  std::vector<std::string> out;
  for (auto& [k, v] : Builders()) out.push_back(k);
  return out;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
  auto op = std::make_shared<AsyncOperation>();
  op->scene_ = name;
  Runtime::Get().RequestSceneLoad(op);
  return op;
}

void SceneManager::LoadScene(const std::string& name) {
  Runtime& rt = Runtime::Get();
  if (rt.inFrame()) {
    // Never tear the scene down under the loop: finish at the end of this frame.
    auto op = std::make_shared<AsyncOperation>();
    op->scene_ = name;
    // Zero makes the first tick that reaches this request load it; the default of 1 spends one
    // tick counting down.
    op->framesLeft_ = 0;
    rt.RequestSceneLoad(op);
    return;
  }
  rt.LoadSceneNow(name);
}

Scene* SceneManager::GetActiveScene() { return Runtime::Get().activeScene(); }
Scene* SceneManager::DontDestroyScene() { return Runtime::Get().dontDestroyScene(); }
Event<Scene*>& SceneManager::sceneLoaded() { return Loaded(); }

void Runtime::RequestSceneLoad(std::shared_ptr<AsyncOperation> op) { loads_.push_back(std::move(op)); }

// Only the front request advances, so two async loads queued together finish on the second and
// fourth ticks.
void Runtime::TickSceneLoads() {
  if (loads_.empty()) return;
  auto op = loads_.front();
  if (op->framesLeft_ > 0) {
    --op->framesLeft_;
    return;
  }
  // Dequeued before loading, so a builder or callback may queue another load.
  loads_.erase(loads_.begin());
  LoadSceneNow(op->scene_);
  op->done_ = true;
  op->completed.Invoke();
}

void Runtime::LoadSceneNow(const std::string& name) {
  auto it = Builders().find(name);
  if (it == Builders().end()) {
    Log::Error("Scene '{}' is not registered", name);
    return;
  }
  for (auto& s : systems_) s->OnSceneUnload();
  // Roots first; DestroyNow takes each tree with it.
  while (!active_->roots_.empty()) DestroyNow(active_->roots_.back());
  ProcessDestroys();
  active_ = std::make_unique<Scene>(name);
  {
    // The scope closes before the loaded event fires, so listeners see awoken objects.
    BuildScope scope;
    it->second(*active_);
  }
  Loaded().Invoke(active_.get());
}

namespace detail {
void ForEachLoadedObject(const std::function<bool(GameObject*)>& fn) {
  Runtime& rt = Runtime::Get();
  for (Scene* s : {rt.activeScene(), rt.dontDestroyScene()})
    for (size_t i = 0; i < s->objects().size(); ++i)
      if (!fn(s->objects()[i].get())) return;
}
}  // namespace detail

}  // namespace engine
