#pragma once
// The frame loop and everything it owns: the loaded scenes, the update lists, the routine
// scheduler and the engine systems (physics, rendering, input, audio) that hook into a frame.
//
// One frame: systems' BeginFrame (input, UI pointer events); pending Starts; fixed steps while
// the scaled clock is ahead (FixedUpdate, systems' FixedStep = physics and its callbacks,
// routines waiting for the step); Update; routines waiting for a frame, a delay or a condition;
// tweens and systems' AfterUpdate (animations, particles); LateUpdate; systems' Render;
// routines waiting for the end of the frame; deferred destruction and scene-load completion.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Scene.h"

namespace engine {

class RoutineScheduler;

class System {
 public:
  virtual ~System() = default;
  virtual void BeginFrame() {}
  virtual void FixedStep(float /*dt*/) {}
  virtual void AfterUpdate(float /*dt*/, float /*unscaledDt*/) {}
  virtual void LateFrame() {}
  virtual void Render() {}
  virtual void EndFrame() {}
  // Called before the loaded scene's objects are destroyed by a scene load.
  virtual void OnSceneUnload() {}
};

struct RuntimeOptions {
  bool headless = true;
  // Real seconds per frame in headless runs (no sleeping, so runs repeat exactly).
  double headlessFrameDelta = 1.0 / 60.0;
};

class Runtime {
 public:
  explicit Runtime(RuntimeOptions options = {});
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  static Runtime& Get();
  static bool Exists();

  // One frame: the fixed delta when headless, the measured one (with frame-rate sleep) otherwise.
  void Frame();
  void Frame(double realDelta);
  void RunFrames(int n);
  // Sees each frame's real delta before the frame uses it and may replace it: a recording keeps
  // it, a replay gives back the recorded one whatever the display's rate.
  void SetFrameDeltaFilter(std::function<double(double)> filter) { deltaFilter_ = std::move(filter); }
  // Headless frames until that many seconds of real time have passed.
  void RunSeconds(double seconds);

  bool headless() const { return options_.headless; }
  const RuntimeOptions& options() const { return options_; }
  bool quitRequested() const { return quit_; }
  void Quit() { quit_ = true; }
  bool inFrame() const { return inFrame_; }

  template <typename T>
  T* AddSystem(std::unique_ptr<T> s) {
    T* raw = s.get();
    systems_.push_back(std::move(s));
    return raw;
  }
  template <typename T>
  T* GetSystem() const {
    for (auto& s : systems_)
      if (auto* t = dynamic_cast<T*>(s.get())) return t;
    return nullptr;
  }

  // Wall time spent in fixed steps (FixedUpdate, physics and its callbacks, step routines).
  struct Stats {
    double fixedSeconds = 0;
    long long fixedSteps = 0;
  };
  const Stats& stats() const { return stats_; }

  RoutineScheduler& Scheduler() { return *scheduler_; }
  Scene* activeScene() const { return active_.get(); }
  Scene* dontDestroyScene() const { return persistent_.get(); }

  // Internal hooks for objects and components.
  void ComponentActivated(Component* c);
  void ComponentDeactivated(Component* c);
  void QueueAwake(GameObject* go);
  bool building() const { return buildDepth_ > 0; }
  void BeginBuild() { ++buildDepth_; }
  void EndBuild();
  void QueueDestroy(Object* o, float delay);
  void LoadSceneNow(const std::string& name);
  void RequestSceneLoad(std::shared_ptr<AsyncOperation> op);
  void DestroyNow(GameObject* go);

 private:
  void RunStarts();
  void RunList(int which);
  void Register(Component* c);
  void Unregister(Component* c);
  void ProcessDestroys();
  void DestroyComponentNow(Component* c);
  void TickSceneLoads();

  RuntimeOptions options_;
  std::unique_ptr<Scene> active_;
  std::unique_ptr<Scene> persistent_;
  std::vector<std::unique_ptr<System>> systems_;
  std::unique_ptr<RoutineScheduler> scheduler_;
  std::vector<Component*> lists_[3];
  bool listHoles_[3] = {false, false, false};
  std::vector<Component*> startQueue_;
  std::vector<Ref<GameObject>> awakeQueue_;
  struct PendingDestroy {
    Object* object;
    std::weak_ptr<const void> token;
    double at;
  };
  std::vector<PendingDestroy> destroyQueue_;
  std::vector<std::shared_ptr<AsyncOperation>> loads_;
  int buildDepth_ = 0;
  bool quit_ = false;
  bool inFrame_ = false;
  double lastFrameStart_ = -1;
  std::function<double(double)> deltaFilter_;
  Stats stats_;
};

}  // namespace engine
