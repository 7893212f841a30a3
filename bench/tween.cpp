// Tween update cost and per-frame allocations; smooth-damp step cost.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "engine/core/SmoothDamp.h"
#include "engine/core/Tween.h"

namespace {
// Counts calls to the replacement operator new below, from whatever thread makes them. Frees are
// not counted, so the difference between two readings is allocations made, not memory still held.
std::atomic<long> g_allocations{0};
}

// Out of line, all three: inlined into a caller, GCC pairs malloc() with operator delete (or
// operator new with free()) and warns of a mismatch.
[[gnu::noinline]] void* operator new(std::size_t n) {
  ++g_allocations;
  // malloc(0) may return null, which would look like running out of memory, so a request for zero
  // bytes asks for one.
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

void BM_TweenUpdateSteadyState(benchmark::State& state) {
  engine::Tweens::KillAll();
  const int n = static_cast<int>(state.range(0));
  // Both vectors get their full size here and are never resized, because the tweens keep raw
  // pointers to their elements.
  std::vector<float> values(n);
  std::vector<engine::Vec2> points(n);
  for (int i = 0; i < n; ++i) {
    float* v = &values[i];
    engine::Vec2* p = &points[i];
    // Odd indices tween a float and even ones a Vec2, so 100 tweens are 50 of each. The float
    // durations are staggered: index 1 takes 0.501 s, index 99 takes 0.599 s.
    if (i % 2)
      engine::Tweens::To(
          v, [v] { return *v; }, [v](float x) { *v = x; }, 1.0f, 0.5f + i * 0.001f)
          .SetLoops(-1, engine::LoopType::Yoyo)
          .SetEase(engine::Ease::InOutSine);
    else
      engine::Tweens::To(
          p, [p] { return *p; }, [p](engine::Vec2 x) { *p = x; }, engine::Vec2{3, 4}, 1.0f)
          .SetLoops(-1, engine::LoopType::Restart)
          .SetEase(engine::Ease::OutBack)
          .SetUpdate(true);
  }
  // Done before the counter is read, so whatever the first update allocates stays out of
  // allocs_per_frame.
  engine::Tweens::Update(0.01f, 0.01f);  // start them all
  long before = g_allocations.load();
  for (auto _ : state) engine::Tweens::Update(1 / 60.0f, 1 / 60.0f);
  state.counters["allocs_per_frame"] =
      static_cast<double>(g_allocations.load() - before) / static_cast<double>(state.iterations());
  state.SetItemsProcessed(state.iterations() * n);
  // The tweens still point into values and points, so they must go before those vectors are
  // destroyed on return.
  engine::Tweens::KillAll();
}
BENCHMARK(BM_TweenUpdateSteadyState)->Arg(100)->Arg(1000)->Arg(10000);

void BM_TweenCreateRunComplete(benchmark::State& state) {
  engine::Tweens::KillAll();
  float v = 0;
  for (auto _ : state) {
    engine::Tweens::To(
        &v, [&v] { return v; }, [&v](float x) { v = x; }, 1.0f, 0.05f);
    // Four updates advance about 0.067 s, past the 0.05 s duration, so each tween ends within its
    // own iteration.
    for (int i = 0; i < 4; ++i) engine::Tweens::Update(1 / 60.0f, 1 / 60.0f);
  }
  benchmark::DoNotOptimize(v);
}
BENCHMARK(BM_TweenCreateRunComplete);

void BM_SmoothDampVec2(benchmark::State& state) {
  engine::Vec2 p, v, target{100, 50};
  for (auto _ : state) {
    p = engine::SmoothDamp(p, target, v, 0.3f, 1 / 60.0f, 40.0f);
    // Starting again from zero on arrival keeps the loop from timing a point already at rest.
    if (p == target) p = {};
    benchmark::DoNotOptimize(p);
  }
}
BENCHMARK(BM_SmoothDampVec2);

}  // namespace
BENCHMARK_MAIN();
