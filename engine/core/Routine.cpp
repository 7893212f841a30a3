/*
 * Runs coroutines as tasks that sleep between the wait points of a frame. Start runs a routine at
 * once up to its first wait; Suspend then records the innermost frame and what it waits for, and
 * the Run phases resume it when that wait is met. Ending or stopping only sets flags, and Collect
 * frees the frames later. The depth_ counter shows whether a routine or a pass is active, and
 * collection is put off until it is back to 0.
 */
#include "engine/core/Routine.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Runtime.h"
#include "engine/core/TimeState.h"

namespace engine {

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
  auto& p = h.promise();
  // An awaited child hands control straight back to its parent, whose await_resume rethrows the
  // child's exception. Only a root routine, which has no continuation, reports to the scheduler.
  if (p.continuation) return p.continuation;
  if (p.task) RoutineScheduler::Finished(p.task, p.exception);
  return std::noop_coroutine();
}

void SuspendRoutine(RoutineTask* task, Routine::Handle h, WaitRequest request) {
  if (!task) return;  // a routine that was never started cannot wait
  Runtime::Get().Scheduler().Suspend(task, h, std::move(request));
}

void RoutineScheduler::Finished(RoutineTask* task, std::exception_ptr ex) {
  // Only marks the task: its coroutine is still inside the resume call here, so freeing it has to
  // wait for Collect.
  task->done = true;
  if (ex) {
    try {
      std::rethrow_exception(ex);
    } catch (const std::exception& e) {
      Log::Error("Routine ended by an exception: {}", e.what());
    } catch (...) {
      Log::Error("Routine ended by an exception");
    }
  }
}

RoutineHandle RoutineScheduler::Start(Routine r, Component* owner) {
  if (!r) return {};
  auto task = std::make_unique<RoutineTask>();
  task->id = nextId_++;
  task->root = std::move(r);
  if (owner) {
    task->owned = true;
    task->owner = owner;
    // The raw owner pointer alone cannot tell whether the component still lives; the token can.
    task->ownerToken = owner->LifeToken();
    task->ownerObject = owner->gameObject();
  }
  RoutineTask* t = task.get();
  // Must be set before Resume, because the first co_await finds its task through the promise; a
  // wait without a task is ignored.
  t->root.h_.promise().task = t;
  t->resume = t->root.h_;
  tasks_.push_back(std::move(task));
  // Built before the routine runs, since the task may already be finished and freed by Collect
  // when this method returns.
  RoutineHandle handle{t->id};
  Resume(t);
  if (depth_ == 0) Collect();
  return handle;
}

void RoutineScheduler::Suspend(RoutineTask* task, Routine::Handle h, WaitRequest request) {
  auto& ts = TimeState::Get();
  // h may belong to a nested child; resuming it carries on from the deepest wait, and the parents
  // follow through their continuations.
  task->resume = h;
  task->wait = std::move(request);
  switch (task->wait.kind) {
    // The wake time is absolute: Seconds(1) set at game time 2.5 is due at 3.5.
    case WaitKind::Seconds: task->wakeAt = ts.time + task->wait.seconds; break;
    case WaitKind::RealSeconds: task->wakeAt = ts.realtime + task->wait.seconds; break;
    default: break;
  }
  // Frame waits never wake in the frame that set them; physics and end-of-frame waits wake at the next pass.
  task->stamp = task->wait.kind == WaitKind::PhysicsStep ? physicsPass_
                : task->wait.kind == WaitKind::EndOfFrame ? endPass_
                                                          : ts.frameCount;
}

void RoutineScheduler::Resume(RoutineTask* t) {
  // A running task is refused, since resuming a coroutine that is not suspended is undefined
  // behaviour.
  if (t->done || t->stopped || t->running) return;
  t->running = true;
  t->wait = {};
  ++depth_;
  t->resume.resume();
  --depth_;
  t->running = false;
}

void RoutineScheduler::Stop(RoutineHandle h) {
  // A routine that stops itself keeps running to its next wait, as the flag is only looked at
  // between resumes.
  for (auto& t : tasks_)
    if (t->id == h.id) t->stopped = true;
  if (depth_ == 0) Collect();
}

bool RoutineScheduler::IsRunning(RoutineHandle h) const {
  for (auto& t : tasks_)
    if (t->id == h.id) return !t->done && !t->stopped;
  return false;
}

void RoutineScheduler::StopOwnedBy(const GameObject* go) {
  bool any = false;
  for (auto& t : tasks_)
    if (t->owned && t->ownerObject == go) t->stopped = any = true;
  if (any && depth_ == 0) Collect();
}

void RoutineScheduler::StopOwnedBy(const Component* c) {
  bool any = false;
  for (auto& t : tasks_)
    if (t->owned && t->owner == c) t->stopped = any = true;
  if (any && depth_ == 0) Collect();
}

void RoutineScheduler::StopAll() {
  for (auto& t : tasks_) t->stopped = true;
  if (depth_ == 0) Collect();
}

int RoutineScheduler::ActiveCount() const {
  return static_cast<int>(std::count_if(tasks_.begin(), tasks_.end(), [](auto& t) { return !t->done && !t->stopped; }));
}

// Destroys the frames of ended routines; never while one of them is running.
void RoutineScheduler::Collect() {
  std::erase_if(tasks_, [](const std::unique_ptr<RoutineTask>& t) {
    // A running task is kept even when stopped, because its frame is still in use further up the
    // call stack.
    return !t->running && (t->done || t->stopped || (t->owned && t->ownerToken.expired()));
  });
}

void RoutineScheduler::Run(WaitKind a, WaitKind b, long long current, bool timed) {
  auto& ts = TimeState::Get();
  // Index loop: routines started while resuming append and wait for the next pass.
  size_t n = tasks_.size();
  // Holds off Collect in nested Start and Stop calls, so entries do not shift under the index.
  ++depth_;
  for (size_t i = 0; i < n && i < tasks_.size(); ++i) {
    RoutineTask* t = tasks_[i].get();
    // A wait set in frame 10 carries stamp 10 and is skipped while current is 10, so frame 11 is
    // the earliest it can wake.
    if (t->done || t->stopped || t->running || t->stamp >= current) continue;
    if (t->owned && t->ownerToken.expired()) {
      t->stopped = true;
      continue;
    }
    WaitKind k = t->wait.kind;
    bool wake = false;
    if (k == a || k == b) {
      wake = true;
    } else if (timed) {
      if (k == WaitKind::Seconds) wake = ts.time >= t->wakeAt;
      else if (k == WaitKind::RealSeconds) wake = ts.realtime >= t->wakeAt;
      else if (k == WaitKind::Until) {
        try {
          // An empty predicate counts as met.
          wake = !t->wait.predicate || t->wait.predicate();
        } catch (const std::exception& e) {
          Log::Error("Routine ended by an exception: {}", e.what());
          t->stopped = true;
        }
      }
    }
    if (wake) Resume(t);
  }
  --depth_;
  if (depth_ == 0) Collect();
}

void RoutineScheduler::RunFramePhase() { Run(WaitKind::NextFrame, WaitKind::NextFrame, TimeState::Get().frameCount, true); }
// The counter goes up before the pass, so waits stamped during pass 5 are older than pass 6 and
// wake there, while those set again in pass 6 wait for pass 7.
void RoutineScheduler::RunPhysicsPhase() { Run(WaitKind::PhysicsStep, WaitKind::PhysicsStep, ++physicsPass_, false); }
void RoutineScheduler::RunEndOfFramePhase() { Run(WaitKind::EndOfFrame, WaitKind::EndOfFrame, ++endPass_, false); }

RoutineHandle Routines::Start(Routine r) { return Runtime::Get().Scheduler().Start(std::move(r), nullptr); }
void Routines::Stop(RoutineHandle h) { Runtime::Get().Scheduler().Stop(h); }
bool Routines::IsRunning(RoutineHandle h) { return Runtime::Get().Scheduler().IsRunning(h); }
int Routines::ActiveCount() { return Runtime::Get().Scheduler().ActiveCount(); }

}  // namespace engine
