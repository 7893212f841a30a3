#pragma once
// Timed behaviour as C++20 coroutines that read top to bottom:
//   Routine Blink() { co_await Seconds(1); ...; co_await RealSeconds(0.5f); }
// A routine started by a component stops with its object's deactivation or destruction.
// An exception escaping a routine is logged and ends that routine only.
#include <exception>
#include <functional>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"

namespace engine {

struct RoutineTask;

class Routine {
 public:
  struct promise_type {
    std::coroutine_handle<> continuation;
    RoutineTask* task = nullptr;
    std::exception_ptr exception;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { exception = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Reset();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }
  explicit operator bool() const { return static_cast<bool>(h_); }

  // Awaiting another routine runs it to its end as part of this one.
  struct Awaiter {
    Handle child;
    bool await_ready() const noexcept { return !child || child.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept {
      child.promise().continuation = parent;
      child.promise().task = parent.promise().task;
      return child;
    }
    void await_resume() const {
      if (child && child.promise().exception) std::rethrow_exception(child.promise().exception);
    }
  };
  Awaiter operator co_await() const& noexcept { return {h_}; }

 private:
  friend class RoutineScheduler;
  explicit Routine(Handle h) : h_(h) {}
  void Reset() {
    if (h_) h_.destroy();
    h_ = {};
  }
  Handle h_;
};

enum class WaitKind { None, NextFrame, Seconds, RealSeconds, Until, EndOfFrame, PhysicsStep };

// Internal: what a suspended routine waits for.
struct WaitRequest {
  WaitKind kind = WaitKind::None;
  double seconds = 0;
  std::function<bool()> predicate;
};
void SuspendRoutine(RoutineTask* task, Routine::Handle h, WaitRequest request);

struct WaitAwaiter {
  WaitRequest request;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) { SuspendRoutine(h.promise().task, h, std::move(request)); }
  void await_resume() const noexcept {}
};

// Waits in game time: frozen while the time scale is 0.
inline WaitAwaiter Seconds(double s) { return {{WaitKind::Seconds, s, {}}}; }
// Waits in real time, whatever the time scale.
inline WaitAwaiter RealSeconds(double s) { return {{WaitKind::RealSeconds, s, {}}}; }
inline WaitAwaiter NextFrame() { return {{WaitKind::NextFrame, 0, {}}}; }
inline WaitAwaiter EndOfFrame() { return {{WaitKind::EndOfFrame, 0, {}}}; }
inline WaitAwaiter NextPhysicsStep() { return {{WaitKind::PhysicsStep, 0, {}}}; }
// Checked once per frame after Update.
inline WaitAwaiter Until(std::function<bool()> predicate) { return {{WaitKind::Until, 0, std::move(predicate)}}; }

// Routines not owned by a component (they run until they end or are stopped).
class Routines {
 public:
  static RoutineHandle Start(Routine r);
  static void Stop(RoutineHandle h);
  static bool IsRunning(RoutineHandle h);
  static int ActiveCount();
};

}  // namespace engine
