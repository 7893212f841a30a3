#pragma once
// Answers of the outside services, run on the main thread when the services object drains the
// queue each frame: the due ones in order of their time, then of their posting. Delays count real
// time, so a paused game still gets its ad closed and its purchase delivered.
#include <cstddef>
#include <functional>
#include <memory>

#include "services/ServiceScript.h"

namespace brawlix {

class ServiceQueue {
 public:
  using Token = unsigned long long;

  static Token Post(double delaySeconds, std::function<void()> fn);
  // Runs on the first drain after the next scene load has completed: an answer that arrives
  // when the scene that asked for it is gone.
  static Token PostAfterSceneChange(std::function<void()> fn);
  static void Cancel(Token token);
  // Runs what is due; answers posted while draining wait for a later drain unless due at once.
  static void Drain();
  static void Clear();
  static std::size_t Pending();
  // Runs fn when the step says: inside this call, after its delay (or defaultDelay), once the
  // requester's scene is gone, or never; twice runs it again a moment later. Nothing runs once
  // `alive` has expired (the service that answered was replaced).
  static void Deliver(const ServiceStep& step, double defaultDelay, const std::weak_ptr<bool>& alive,
                      std::function<void()> fn);
  // Scene loads completed so far; a request remembers it to know whether its scene is gone.
  static long long SceneLoads();
};

}  // namespace brawlix
