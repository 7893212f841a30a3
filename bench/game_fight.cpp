// The whole sandbox fight, headless: three armed enemies, traps, the autoplay bot, a fixed seed.
// Reports, beside the raw Box2D step of four ragdolls measured in the same run:
//   - the game's fixed step (physics, fighters, damage, effects, slow motion, camera) and its ratio
//     to the raw step, and to b2World::Step timed inside the same steps (what the engine and the
//     game add around the solver);
//   - the share of the frames spent in the four wall detectors' box casts (each frame the same
//     casts again, timed on their own);
//   - simulated seconds per wall second;
//   - mean and 99th-percentile CPU time of one 60 Hz frame without rendering.
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "RagdollScene.h"
#include "app/AutoplayBot.h"
#include "content/RunSettings.h"
#include "content/Scenes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TextCache.h"
#include "fighters/WallDetector.h"

namespace {

double CpuNow() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + t.tv_nsec * 1e-9;
}
double WallNow() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) + t.tv_nsec * 1e-9;
}

struct FightResult {
  double fixedPerStepUs = 0, solverPerStepUs = 0, simPerWall = 0, frameMeanUs = 0, frameP99Us = 0, simulated = 0;
  double wallShare = 0, solverRatio = 0;
  long long steps = 0;
};

FightResult RunFight(unsigned long long seed) {
  content::RunSettings& s = content::Settings();
  s.enemies = 3;
  s.traps = true;
  s.autoplay = true;
  content::Report() = content::RunReport{};
  engine::Random::InitState(seed);
  engine::Prefs::UseMemory();
  FightResult r;
  {
    engine::Runtime rt;
    rt.AddSystem(std::make_unique<engine::RenderSystem>());  // animations and particles advance, nothing is drawn
    engine::Camera::SetViewSize(1280, 720);
    engine::SceneManager::LoadScene("sandbox");
    auto* bot = engine::GameObject::Create("Autoplay");
    engine::DontDestroyOnLoad(bot);
    bot->AddComponent<brawlix::AutoplayBot>()->seed = seed;
    std::vector<double> frames;
    std::vector<brawlix::WallDetector*> walls = engine::FindObjectsOfType<brawlix::WallDetector>();
    double wallCasts = 0;
    double wall0 = WallNow();
    while (!content::Report().ended && engine::Time::unscaledTime() < 120) {
      double c0 = CpuNow();
      rt.Frame();
      double c1 = CpuNow();
      frames.push_back(c1 - c0);
      // The casts the detectors made in LateUpdate, made again and timed alone (left out of the
      // frame and the wall time).
      for (brawlix::WallDetector* d : walls)
        if (d->isActiveAndEnabled())
          engine::Physics2D::BoxCast(d->transform()->position().xy(), d->boxSize, 0, d->GetDirection(), d->distance,
                                     static_cast<unsigned>(d->layerMask));
      double c2 = CpuNow();
      wallCasts += c2 - c1;
      wall0 += c2 - c1;
    }
    double wall = WallNow() - wall0;
    r.steps = rt.stats().fixedSteps;
    r.fixedPerStepUs = r.steps ? rt.stats().fixedSeconds / static_cast<double>(r.steps) * 1e6 : 0;
    const engine::PhysicsWorld& physics = engine::Physics2D::Get().world();
    r.solverPerStepUs =
        physics.solverSteps ? physics.solverSeconds / static_cast<double>(physics.solverSteps) * 1e6 : 0;
    r.solverRatio = physics.solverSeconds > 0 ? rt.stats().fixedSeconds / physics.solverSeconds : 0;
    r.simulated = engine::Time::unscaledTime();
    r.simPerWall = r.simulated / wall;
    double sum = 0;
    for (double f : frames) sum += f;
    r.wallShare = sum > 0 ? wallCasts / sum : 0;
    r.frameMeanUs = frames.empty() ? 0 : sum / static_cast<double>(frames.size()) * 1e6;
    std::sort(frames.begin(), frames.end());
    r.frameP99Us = frames.empty() ? 0 : frames[frames.size() * 99 / 100] * 1e6;
  }
  return r;
}

// The yardstick as the packaged library runs it (its step timers on) and without the timers, as
// the engine runs Box2D.
double g_rawStepUs = 0, g_untimedRawStepUs = 0;

void BM_RawBox2DFourRagdolls(benchmark::State& state) {
  const bool timers = state.range(0) != 0;
  engine::PhysicsWorld::SetBox2DTimers(timers);
  long steps = 0;
  double seconds = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto scene = std::make_unique<bench::RawScene>();
    state.ResumeTiming();
    double t0 = WallNow();
    for (int i = 0; i < bench::kSteps; ++i) scene->Step(i);
    seconds += WallNow() - t0;
    steps += bench::kSteps;
  }
  engine::PhysicsWorld::SetBox2DTimers(false);
  (timers ? g_rawStepUs : g_untimedRawStepUs) = seconds / static_cast<double>(steps) * 1e6;
  state.counters["per_step_us"] = seconds / static_cast<double>(steps) * 1e6;
}
BENCHMARK(BM_RawBox2DFourRagdolls)->ArgName("timers")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->MinTime(2);

// The median of five fights: one fight is short enough for a busy neighbour to skew it.
void BM_SandboxFight(benchmark::State& state) {
  std::vector<FightResult> runs;
  for (auto _ : state) runs.push_back(RunFight(7));
  auto median = [&](double FightResult::*field) {
    std::vector<double> v;
    for (const FightResult& r : runs) v.push_back(r.*field);
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
  };
  const double step = median(&FightResult::fixedPerStepUs);
  state.counters["fixed_step_us"] = step;
  state.counters["solver_step_us"] = median(&FightResult::solverPerStepUs);
  state.counters["ratio_to_solver"] = median(&FightResult::solverRatio);
  state.counters["wall_casts_share"] = median(&FightResult::wallShare);
  state.counters["sim_per_wall"] = median(&FightResult::simPerWall);
  state.counters["frame_mean_us"] = median(&FightResult::frameMeanUs);
  state.counters["frame_p99_us"] = median(&FightResult::frameP99Us);
  state.counters["simulated_s"] = median(&FightResult::simulated);
  if (g_rawStepUs > 0) state.counters["ratio_to_raw"] = step / g_rawStepUs;
  if (g_untimedRawStepUs > 0) state.counters["ratio_to_untimed_raw"] = step / g_untimedRawStepUs;
}
BENCHMARK(BM_SandboxFight)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
  engine::Resources::SetAssetsRoot(BRAWLIX_BUILD_DIR "/assets");
  engine::TextCache::SetFontDirectory(BRAWLIX_BUILD_DIR "/assets/fonts");
  content::RegisterAll();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  std::printf(
      "targets: ratio_to_solver <= 1.15, wall_casts_share a few per cent, ratio_to_raw <= 1.3, sim_per_wall >= 85, "
      "frame_mean_us < 500, frame_p99_us < 1000\n");
  benchmark::Shutdown();
  return 0;
}
