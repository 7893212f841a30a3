#pragma once
// Internal: runs routines at the frame's wait points. Owned by the Runtime.
#include <memory>
#include <vector>

#include "engine/core/Routine.h"

namespace engine {

struct RoutineTask {
  unsigned long long id = 0;
  Routine root;
  Component* owner = nullptr;  // valid while ownerToken lives
  std::weak_ptr<const void> ownerToken;
  bool owned = false;
  GameObject* ownerObject = nullptr;
  Routine::Handle resume;  // the innermost suspended frame
  WaitRequest wait;
  double wakeAt = 0;
  long long stamp = 0;  // phase pass in which the wait was set
  bool running = false;
  bool done = false;
  bool stopped = false;
};

class RoutineScheduler {
 public:
  RoutineHandle Start(Routine r, Component* owner);
  void Stop(RoutineHandle h);
  bool IsRunning(RoutineHandle h) const;
  void StopOwnedBy(const GameObject* go);
  void StopOwnedBy(const Component* c);
  void StopAll();
  int ActiveCount() const;

  void RunFramePhase();
  void RunPhysicsPhase();
  void RunEndOfFramePhase();

  void Suspend(RoutineTask* task, Routine::Handle h, WaitRequest request);
  static void Finished(RoutineTask* task, std::exception_ptr ex);

 private:
  void Resume(RoutineTask* t);
  void Collect();
  void Run(WaitKind a, WaitKind b, long long current, bool timed);
  std::vector<std::unique_ptr<RoutineTask>> tasks_;
  unsigned long long nextId_ = 1;
  long long physicsPass_ = 0, endPass_ = 0;
  int depth_ = 0;
};

}  // namespace engine
