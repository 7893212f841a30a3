#pragma once
// Multicast callbacks. A Delegate made anew for the same receiver and member function compares
// equal to one made earlier, so `event -= Delegate(this, &Foo::OnBar)` removes what `+=` added.
#include <cstring>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

template <typename Sig>
class Delegate;

template <typename R, typename... Args>
class Delegate<R(Args...)> {
 public:
  Delegate() = default;

  template <typename T>
  Delegate(T* receiver, R (T::*method)(Args...))
      : receiver_(receiver), fn_([receiver, method](Args... a) { return (receiver->*method)(std::forward<Args>(a)...); }) {
    static_assert(sizeof(method) <= sizeof(methodKey_));
    std::memcpy(methodKey_, &method, sizeof(method));
  }
  template <typename T>
  Delegate(const T* receiver, R (T::*method)(Args...) const)
      : receiver_(receiver), fn_([receiver, method](Args... a) { return (receiver->*method)(std::forward<Args>(a)...); }) {
    static_assert(sizeof(method) <= sizeof(methodKey_));
    std::memcpy(methodKey_, &method, sizeof(method));
  }
  // A free function compares equal to itself.
  Delegate(R (*fn)(Args...)) : fn_(fn) {  // NOLINT(google-explicit-constructor)
    std::memcpy(methodKey_, &fn, sizeof(fn));
  }
  // A lambda or other callable: equal only to copies of this delegate.
  template <typename F, typename = std::enable_if_t<std::is_invocable_r_v<R, F, Args...> &&
                                                     !std::is_same_v<std::decay_t<F>, Delegate> &&
                                                     !std::is_pointer_v<std::decay_t<F>>>>
  Delegate(F&& f)  // NOLINT(google-explicit-constructor)
      : fn_(std::forward<F>(f)), identity_(std::make_shared<char>(0)) {}

  R operator()(Args... a) const { return fn_(std::forward<Args>(a)...); }
  explicit operator bool() const { return static_cast<bool>(fn_); }
  const void* Receiver() const { return receiver_; }

  bool operator==(const Delegate& o) const {
    if (identity_ || o.identity_) return identity_ == o.identity_;
    return receiver_ == o.receiver_ && std::memcmp(methodKey_, o.methodKey_, sizeof(methodKey_)) == 0 &&
           static_cast<bool>(fn_) == static_cast<bool>(o.fn_);
  }

 private:
  const void* receiver_ = nullptr;
  alignas(void*) unsigned char methodKey_[2 * sizeof(void*)] = {};
  std::function<R(Args...)> fn_;
  std::shared_ptr<char> identity_;
};

// An ordered list of delegates. Invoke calls through the list as it was when the call began,
// so handlers may add or remove delegates (or destroy the event's owner's listeners) safely.
template <typename... Args>
class Event {
 public:
  using Handler = Delegate<void(Args...)>;

  Event& operator+=(Handler h) {
    Mutable().push_back(std::move(h));
    return *this;
  }
  // Removes the last occurrence, as multicast delegates do.
  Event& operator-=(const Handler& h) {
    if (!list_) return *this;
    auto& l = *list_;
    for (size_t i = l.size(); i-- > 0;)
      if (l[i] == h) {
        Mutable().erase(list_->begin() + static_cast<std::ptrdiff_t>(i));
        break;
      }
    return *this;
  }
  void Clear() { list_.reset(); }
  bool Empty() const { return !list_ || list_->empty(); }
  size_t Count() const { return list_ ? list_->size() : 0; }
  bool Contains(const Handler& h) const {
    if (!list_) return false;
    for (auto& x : *list_)
      if (x == h) return true;
    return false;
  }

  void Invoke(Args... a) const {
    if (!list_) return;
    auto snapshot = list_;  // copy-on-write: changes during the call make a new list
    for (auto& h : *snapshot)
      if (h) h(a...);
  }
  void operator()(Args... a) const { Invoke(a...); }

 private:
  std::vector<Handler>& Mutable() {
    if (!list_)
      list_ = std::make_shared<std::vector<Handler>>();
    else if (list_.use_count() > 1)
      list_ = std::make_shared<std::vector<Handler>>(*list_);
    return *list_;
  }
  std::shared_ptr<std::vector<Handler>> list_;
};

}  // namespace engine
