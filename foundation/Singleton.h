#pragma once
// The one instance of a scene service, found on first use by searching the loaded scenes.
// A class that is not present yet can leave one pending action, run when an instance is created.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Scene.h"

namespace brawlix {

template <typename T>
class Singleton : public engine::Component {
 public:
  // The cached instance; searched for again while empty or destroyed.
  static T* Instance() {
    if (!instance_) instance_ = engine::FindObjectOfType<T>();
    return instance_.Get();
  }
  static void SetInstanceBrutely(T* t) { instance_ = t; }
  // One slot: a later deferral replaces one that has not run yet.
  static std::function<void()>& promiseAction() { return promiseAction_; }

 protected:
  void OnBeforeAwake() override {
    if (promiseAction_) {
      auto action = promiseAction_;
      action();
      promiseAction_ = nullptr;
    }
  }

 private:
  static inline engine::Ref<T> instance_;
  static inline std::function<void()> promiseAction_;
};

}  // namespace brawlix
