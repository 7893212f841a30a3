#pragma once
// Scenes own their objects. SceneManager builds scenes by name from registered builders;
// a load replaces the loaded scene on a later frame, keeping DontDestroyOnLoad objects.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"

namespace engine {

class Scene {
 public:
  explicit Scene(std::string name) : name_(std::move(name)) {}
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  const std::vector<GameObject*>& roots() const { return roots_; }
  // Every object, in creation order.
  const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
  int objectCount() const { return static_cast<int>(objects_.size()); }

 private:
  friend class GameObject;
  friend class Runtime;
  friend class SceneManager;
  friend void DontDestroyOnLoad(GameObject* go);
  GameObject* Add(std::unique_ptr<GameObject> go);
  std::unique_ptr<GameObject> Remove(GameObject* go);
  // Takes those of the objects, already marked dead, that are in this scene out in one pass, keeping
  // the others' order; returns them in the order given.
  std::vector<std::unique_ptr<GameObject>> RemoveAll(const std::vector<GameObject*>& gos);
  void AddRoot(GameObject* go, int index = -1);
  void RemoveRoot(GameObject* go);

  std::string name_;
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<GameObject*> roots_;
};

// Progress of an asynchronous scene load.
class AsyncOperation {
 public:
  bool isDone() const { return done_; }
  float progress() const { return done_ ? 1.0f : 0.9f; }
  const std::string& sceneName() const { return scene_; }
  Event<> completed;

 private:
  friend class SceneManager;
  friend class Runtime;
  std::string scene_;
  bool done_ = false;
  int framesLeft_ = 1;
};

class SceneManager {
 public:
  using Builder = std::function<void(Scene&)>;
  static void Register(const std::string& name, Builder builder);
  static bool IsRegistered(const std::string& name);
  static std::vector<std::string> RegisteredNames();
  // Replaces the loaded scene at the end of the next frame.
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
  // Replaces the loaded scene now (start-up and tests).
  static void LoadScene(const std::string& name);
  static Scene* GetActiveScene();
  static Scene* DontDestroyScene();
  // Fired after a scene has been built and awoken.
  static Event<Scene*>& sceneLoaded();

 private:
  friend class Runtime;
  static void Tick();  // end of frame: completes due loads
};

// Searches the loaded scenes (active objects only unless includeInactive) in creation order.
template <typename T>
T* FindObjectOfType(bool includeInactive = false);
template <typename T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false);

namespace detail {
void ForEachLoadedObject(const std::function<bool(GameObject*)>& fn);
}

template <typename T>
T* FindObjectOfType(bool includeInactive) {
  T* found = nullptr;
  detail::ForEachLoadedObject([&](GameObject* go) {
    if (go->IsDestroying() || (!includeInactive && !go->activeInHierarchy())) return true;
    found = go->GetComponent<T>();
    return found == nullptr;
  });
  return found;
}

template <typename T>
std::vector<T*> FindObjectsOfType(bool includeInactive) {
  std::vector<T*> out;
  detail::ForEachLoadedObject([&](GameObject* go) {
    if (go->IsDestroying() || (!includeInactive && !go->activeInHierarchy())) return true;
    go->GetComponents(out);
    return true;
  });
  return out;
}

}  // namespace engine
