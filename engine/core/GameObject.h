#pragma once
// A scene object: a name, a tag, a layer, an activation switch, a Transform and components.
// Objects are owned by their scene; game code holds Ref<T> handles, not raw pointers.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class Scene;
class Transform;

class GameObject : public Object {
 public:
  // Creates an object in the active scene, under parent when given (keeping local values).
  static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
  ~GameObject() override;
  // Bumped whenever any object gets a new parent: lookups up the hierarchy can be cached
  // against it.
  static unsigned long long HierarchyVersion();

  const std::string& name() const { return name_; }
  void SetName(std::string n) { name_ = std::move(n); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string t) { tag_ = std::move(t); }
  bool CompareTag(const std::string& t) const { return tag_ == t; }
  int layer() const { return layer_; }
  void SetLayer(int layer);
  // Sets the layer of this object and every object below it.
  void SetLayerRecursively(int layer);

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool on);

  Transform* transform() const { return transform_; }
  Scene* scene() const { return scene_; }
  bool IsDestroying() const { return destroying_; }

  template <typename T, typename... A>
  T* AddComponent(A&&... args) {
    auto c = std::make_unique<T>(std::forward<A>(args)...);
    T* raw = c.get();
    Attach(std::move(c));
    return raw;
  }
  template <typename T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroying_) return t;
    return nullptr;
  }
  template <typename T>
  void GetComponents(std::vector<T*>& out) const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroying_) out.push_back(t);
  }
  template <typename T>
  T* GetComponentInParent(bool includeInactive = false) const {
    for (const GameObject* g = this; g; g = g->Parent())
      if (includeInactive || g->activeInHierarchy_)
        if (T* t = g->GetComponent<T>()) return t;
    return nullptr;
  }
  template <typename T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (GameObject* c : Children())
      if (T* t = c->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <typename T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive);
    return out;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  GameObject* Parent() const;
  std::vector<GameObject*> Children() const;

 private:
  friend class Scene;
  friend class Transform;
  friend class Runtime;
  friend class Component;
  friend void Destroy(Object* o, float delay);
  friend void DontDestroyOnLoad(GameObject* go);
  GameObject(std::string name, Scene* scene);

  template <typename T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    GetComponents(out);
    for (GameObject* c : Children()) c->CollectInChildren(out, includeInactive);
  }

  void Attach(std::unique_ptr<Component> c);
  void SetParentInternal(Transform* newParent, bool worldPositionStays);
  void RefreshActive(bool parentActive);
  int RootIndex() const;
  void SetRootIndex(int i);
  void MoveToScene(Scene* s);

  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroying_ = false;
  Scene* scene_ = nullptr;
  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
};

// Destroys an object (with its children) or a component at the end of the frame,
// or after delay seconds of game time.
void Destroy(Object* o, float delay = 0);
// Keeps a root object (and its tree) alive across scene loads.
void DontDestroyOnLoad(GameObject* go);

template <typename T>
T* Component::GetComponent() const { return gameObject_->GetComponent<T>(); }
template <typename T>
T* Component::GetComponentInParent(bool includeInactive) const {
  return gameObject_->GetComponentInParent<T>(includeInactive);
}
template <typename T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject_->GetComponentInChildren<T>(includeInactive);
}

}  // namespace engine
