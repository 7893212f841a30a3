#pragma once
// A behaviour attached to a GameObject. The runtime calls the lifecycle hooks with the usual
// engine rules: Awake once when its object first becomes active, OnEnable/OnDisable on every
// switch, Start once before the first Update, Update/FixedUpdate/LateUpdate only while enabled
// and active in the hierarchy, OnDestroy when destroyed.
#include <string>

#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Transform;
class Routine;
class Collider2D;
struct Collision2D;

// Identifies a started routine; stopping an ended one is harmless.
struct RoutineHandle {
  unsigned long long id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const RoutineHandle&) const = default;
};

class Component : public Object {
 public:
  Component() = default;
  ~Component() override = default;

  GameObject* gameObject() const { return gameObject_; }
  Transform* transform() const;
  const std::string& name() const;
  const std::string& tag() const;
  bool CompareTag(const std::string& t) const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool on);
  bool isActiveAndEnabled() const;

  template <typename T>
  T* GetComponent() const;
  template <typename T>
  T* GetComponentInParent(bool includeInactive = false) const;
  template <typename T>
  T* GetComponentInChildren(bool includeInactive = false) const;

  // Runs the routine now up to its first wait; it stops with this object's deactivation or destruction.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();

  // Runs right before Awake; for bases that must act on creation whatever the subclass does.
  virtual void OnBeforeAwake() {}
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() { noUpdate_ = true; }
  virtual void FixedUpdate() { noFixedUpdate_ = true; }
  virtual void LateUpdate() { noLateUpdate_ = true; }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTransformParentChanged() {}
  virtual void OnLayerChanged() {}
  virtual void OnCollisionEnter2D(const Collision2D&) {}
  virtual void OnCollisionExit2D(const Collision2D&) {}
  virtual void OnTriggerEnter2D(Collider2D*) {}
  virtual void OnTriggerExit2D(Collider2D*) {}

 public:
  // Destroyed at the end of this frame: lookups pass it over.
  bool IsDestroying() const { return destroying_; }

 private:
  friend class GameObject;
  friend class Scene;
  friend class Runtime;
  friend class ComponentLists;
  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool running_ = false;  // OnEnable has run and OnDisable has not
  bool destroying_ = false;
  bool startQueued_ = false;
  // Set by the base hooks so the loop stops calling hooks a class does not override.
  bool noUpdate_ = false, noFixedUpdate_ = false, noLateUpdate_ = false;
  int listIndex_[3] = {-1, -1, -1};
};

}  // namespace engine

// The member templates are defined with GameObject.
#include "engine/core/GameObject.h"
