#pragma once
// Base of everything that can die: scene objects and components. Its life token lets Ref<T>
// and tweens notice the death without holding a dangling pointer.
#include <memory>

namespace engine {

class Object {
 public:
  Object() = default;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() = default;

  // False once the object has been destroyed (after the deferred destruction ran).
  bool IsAlive() const { return static_cast<bool>(alive_); }
  std::weak_ptr<const void> LifeToken() const { return alive_; }

 protected:
  void MarkDead() { alive_.reset(); }

 private:
  std::shared_ptr<const void> alive_ = std::make_shared<char>(0);
};

// Weak handle: reads as null once the object is destroyed. `if (ref)` is "if it still exists".
template <typename T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT(google-explicit-constructor)
  Ref(T* p) : ptr_(p) {   // NOLINT(google-explicit-constructor)
    if (p) token_ = static_cast<const Object*>(p)->LifeToken();
  }
  template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& o) : Ref(o.Get()) {}  // NOLINT(google-explicit-constructor)

  T* Get() const { return ptr_ && !token_.expired() ? ptr_ : nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  operator T*() const { return Get(); }  // NOLINT(google-explicit-constructor)
  bool operator==(const Ref& o) const { return Get() == o.Get(); }
  bool operator==(const T* p) const { return Get() == p; }
  void Reset() { *this = Ref(); }

 private:
  T* ptr_ = nullptr;
  std::weak_ptr<const void> token_;
};

}  // namespace engine
