// One frame of the loop with 200 objects of 3 components each (target: under 20 us per frame).
#include <benchmark/benchmark.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace {

// Times a whole engine frame in which every object turns itself in Update, counts fixed steps and
// reads its position back in LateUpdate, so all three callbacks have work.
struct Spinner : engine::Component {
  float angle = 0;
  void Update() override {
    angle += 90 * engine::Time::deltaTime();
    // The rotation is set outright from the running total, which is not wrapped at 360.
    transform()->SetLocalEulerAngles({0, 0, angle});
  }
};
struct Counter : engine::Component {
  int n = 0;
  void FixedUpdate() override { ++n; }
};
struct Follower : engine::Component {
  engine::Vec3 at;
  void LateUpdate() override { at = transform()->position(); }
};

void BM_Frame200x3(benchmark::State& state) {
  engine::Runtime rt;
  // With 0.006 s steps, a 1/60 s frame spans 16.7 / 6 = 2.8 of them.
  engine::Time::SetFixedDeltaTime(0.006f);
  for (int i = 0; i < 200; ++i) {
    auto* go = engine::GameObject::Create("o");
    go->transform()->SetPosition({static_cast<float>(i), 0, 0});
    go->AddComponent<Spinner>();
    go->AddComponent<Counter>();
    go->AddComponent<Follower>();
  }
  // Run once untimed, so first-frame work stays out of the measured loop.
  rt.Frame();
  for (auto _ : state) rt.Frame();
  state.SetLabel("200 objects, 3 components each, ~2.8 fixed steps per frame");
}
BENCHMARK(BM_Frame200x3)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
