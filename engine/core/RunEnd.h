#pragma once
// State kept in a static (a counter, a loaded catalogue, a shared generator) that belongs to one run
// of the game, not to the process: a Runtime's end puts each such value back as a fresh process
// has it, so the next Runtime (in tests, the next test) starts clean whatever ran before it.
// Register beside the static, once per process:
//   static inline const engine::ResetAtRunEnd resetCount{[] { count = 0; }};
// Ref<T> statics need none: they read null once the runtime's end has destroyed their objects.
// Nothing is reset when a scene ends: a run carries such state from one scene to the next.
namespace engine {

class ResetAtRunEnd {
 public:
  using Reset = void (*)();
  explicit ResetAtRunEnd(Reset reset);
  // Every registered reset, in the order they were registered (the Runtime's destructor).
  static void RunAll();
};

}  // namespace engine
