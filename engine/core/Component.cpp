/*
 * Answers identity queries from the owning object and passes the enable switch and routines on to
 * the runtime. Routines are started with this component as their owner, which is what lets
 * StopAllRoutines end them together.
 */
#include "engine/core/Component.h"

#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

namespace engine {

Transform* Component::transform() const { return gameObject_->transform(); }
const std::string& Component::name() const { return gameObject_->name(); }
const std::string& Component::tag() const { return gameObject_->tag(); }
bool Component::CompareTag(const std::string& t) const { return gameObject_->CompareTag(t); }

bool Component::isActiveAndEnabled() const { return enabled_ && gameObject_ && gameObject_->activeInHierarchy(); }

void Component::SetEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  // Before Awake, in an inactive hierarchy or during destruction, only the flag changes and the
  // runtime is not told.
  if (!awoken_ || !gameObject_->activeInHierarchy() || destroying_) return;
  if (on)
    Runtime::Get().ComponentActivated(this);
  else
    Runtime::Get().ComponentDeactivated(this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
  // enabled_ is not looked at, so a disabled component on an active object can still start
  // routines. The empty handle returned on refusal has id 0, which StopRoutine ignores.
  if (!gameObject_->activeInHierarchy()) {
    Log::Warning("Routine couldn't be started because the game object '{}' is inactive", gameObject_->name());
    return {};
  }
  return Runtime::Get().Scheduler().Start(std::move(routine), this);
}

void Component::StopRoutine(RoutineHandle handle) {
  if (handle) Runtime::Get().Scheduler().Stop(handle);
}

void Component::StopAllRoutines() { Runtime::Get().Scheduler().StopOwnedBy(this); }

}  // namespace engine
