// Cost of one physics step for four fighter-shaped ragdolls (ten capsules, nine limited hinges,
// about 60 kg each) held up by balance forces and knocked into each other on a ground at the game's
// 0.006 s step: once through engine/physics (components, transform sync, contact callbacks) and
// once in Box2D directly.
// Each iteration builds the scene untimed, then times a fixed sequence of steps; the reported
// figure is the cost per step. The closing line gives the engine/raw ratio.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "RagdollScene.h"

namespace {
std::atomic<long> g_allocations{0};
}

// Out of line so the compiler does not pair an inlined free() with a new-expression and warn.
[[gnu::noinline]] void* operator new(std::size_t n) {
  ++g_allocations;
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using namespace bench;

struct HitCounter : engine::Component {
  static inline long hits = 0;
  void OnCollisionEnter2D(const engine::Collision2D& c) override {
    if (c.contactCount > 0) ++hits;
  }
};

struct EngineScene {
  std::unique_ptr<engine::Runtime> rt;
  std::vector<engine::Rigidbody2D*> heads, shins, torsos;

  EngineScene() {
    using namespace engine;
    rt = std::make_unique<Runtime>();
    Time::SetFixedDeltaTime(kDt);
    auto* ground = GameObject::Create("Ground");
    ground->transform()->SetPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider2D>()->SetSize({40, 1});
    for (int f = 0; f < kFighters; ++f) {
      int layer = 8 + f;
      Physics2D::IgnoreLayerCollision(layer, layer);  // a fighter's limbs pass through each other
      auto* root = GameObject::Create("Fighter");
      root->transform()->SetPosition({StartX(f), StartY(f), 0});
      Rigidbody2D* parts[kSegments] = {};
      for (int i = 0; i < kSegments; ++i) {
        const Segment& s = kBody[i];
        auto* go = GameObject::Create(s.name, root->transform());
        go->SetLayer(layer);
        go->transform()->SetLocalPosition({s.cx, s.cy, 0});
        auto* rb = go->AddComponent<Rigidbody2D>();
        rb->SetMass(s.mass);
        rb->SetVelocity({StartVx(f), 0});
        auto* capsule = go->AddComponent<CapsuleCollider2D>();
        capsule->SetSize({s.width, s.height});
        go->AddComponent<HitCounter>();
        parts[i] = rb;
        if (s.parent >= 0) {
          auto* hinge = go->AddComponent<HingeJoint2D>();
          hinge->SetConnectedBody(parts[s.parent]);
          hinge->SetAnchor({s.jx - s.cx, s.jy - s.cy});
          hinge->SetUseLimits(true);
          hinge->SetLimits({s.lo, s.hi});
        }
      }
      heads.push_back(parts[kHead]);
      shins.push_back(parts[kShinL]);
      shins.push_back(parts[kShinR]);
      torsos.push_back(parts[0]);
    }
  }

  void Step(int step) {
    for (auto* h : heads) h->AddForce({0, kLift});
    for (auto* s : shins) s->AddForce({0, -kLift / 2});
    if (KickStep(step))
      for (int f = 0; f < kFighters; ++f) torsos[f]->AddForce({KickX(step, f), 40}, engine::ForceMode2D::Impulse);
    engine::Physics2D::Get().FixedStep(kDt);
  }
};

template <typename Scene>
void RunSteps(benchmark::State& state) {
  long allocs = 0, steps = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto scene = std::make_unique<Scene>();
    long before = g_allocations.load();
    state.ResumeTiming();
    for (int i = 0; i < kSteps; ++i) scene->Step(i);
    state.PauseTiming();
    allocs += g_allocations.load() - before;
    steps += kSteps;
    scene.reset();
    state.ResumeTiming();
  }
  // Seconds per step (printed with an SI prefix: 30u is 30 microseconds).
  state.counters["per_step"] =
      benchmark::Counter(static_cast<double>(steps), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["allocs_per_step"] = static_cast<double>(allocs) / static_cast<double>(steps);
}

void BM_RagdollsEngine(benchmark::State& state) {
  HitCounter::hits = 0;
  RunSteps<EngineScene>(state);
  state.counters["enter_callbacks_per_step"] =
      static_cast<double>(HitCounter::hits) / (static_cast<double>(state.iterations()) * kSteps);
}
BENCHMARK(BM_RagdollsEngine)->Unit(benchmark::kMillisecond)->MinTime(3);

void BM_RagdollsBox2D(benchmark::State& state) { RunSteps<RawScene>(state); }
BENCHMARK(BM_RagdollsBox2D)->Unit(benchmark::kMillisecond)->MinTime(3);

// Prints the per-step costs and their ratio after the usual table.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  RatioReporter() : ConsoleReporter(OO_Tabular) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs) {
      auto it = r.counters.find("per_step");
      if (it != r.counters.end()) perStep_[r.run_name.function_name] = it->second.value * 1e6;
    }
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    double e = perStep_["BM_RagdollsEngine"], b = perStep_["BM_RagdollsBox2D"];
    if (e > 0 && b > 0)
      std::printf("per step: engine %.1f us, Box2D %.1f us, ratio %.3f (target <= 1.25)\n", e, b, e / b);
  }

 private:
  std::map<std::string, double> perStep_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
