// The heaviest story level of each chapter, headless with the autoplay bot, against the raw Box2D
// step of four ragdolls measured in the same run (the yardstick of bench_game_fight). A level's
// fixed step carries whatever its waves, weapons and traps add to the world, so this is where a
// trap's sensors or a detector's fixtures show up. Each level is the median of five seeds.
//   --levels=all   measures every level of every chapter instead (to find the heaviest ones).
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "RagdollScene.h"
#include "app/AutoplayBot.h"
#include "content/Ingame.h"
#include "content/JsonExtension.h"
#include "content/RunSettings.h"
#include "content/Scenes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TextCache.h"

namespace {

double WallNow() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) + t.tv_nsec * 1e-9;
}

struct LevelResult {
  double fixedPerStepUs = 0, solverPerStepUs = 0, bodies = 0, fixtures = 0, contacts = 0;
};

// One bot fight of a level, as `brawlix --headless --mode story` plays it.
LevelResult RunLevel(int chapter, int level, unsigned long long seed) {
  content::RunSettings& s = content::Settings();
  s = content::RunSettings{};
  s.mode = "story";
  s.chapter = chapter;
  s.level = level;
  s.autoplay = true;
  s.headless = true;
  content::Report() = content::RunReport{};
  engine::Random::InitState(seed);
  engine::Prefs::UseMemory();
  LevelResult r;
  engine::Runtime rt;
  rt.AddSystem(std::make_unique<engine::RenderSystem>());
  engine::Camera::SetViewSize(1280, 720);
  content::ChooseRunFight(s);
  engine::SceneManager::LoadScene("Ingame");
  auto* bot = engine::GameObject::Create("Autoplay");
  engine::DontDestroyOnLoad(bot);
  bot->AddComponent<brawlix::AutoplayBot>()->seed = seed;
  long long frames = 0;
  double bodies = 0, fixtures = 0, contacts = 0;
  while (!content::Report().ended && engine::Time::unscaledTime() < 120) {
    rt.Frame();
    if (++frames % 30 == 0) {
      b2World& world = engine::Physics2D::Get().world().world();
      bodies += world.GetBodyCount();
      contacts += world.GetContactCount();
      for (const b2Body* b = world.GetBodyList(); b; b = b->GetNext())
        for (const b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) ++fixtures;
    }
  }
  const long long steps = rt.stats().fixedSteps;
  r.fixedPerStepUs = steps ? rt.stats().fixedSeconds / static_cast<double>(steps) * 1e6 : 0;
  const engine::PhysicsWorld& physics = engine::Physics2D::Get().world();
  r.solverPerStepUs = physics.solverSteps ? physics.solverSeconds / static_cast<double>(physics.solverSteps) * 1e6 : 0;
  const double samples = std::max<double>(1, static_cast<double>(frames / 30));
  r.bodies = bodies / samples;
  r.fixtures = fixtures / samples;
  r.contacts = contacts / samples;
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

void BM_StoryLevel(benchmark::State& state) {
  const int chapter = static_cast<int>(state.range(0)), level = static_cast<int>(state.range(1));
  std::vector<LevelResult> runs;
  unsigned long long seed = static_cast<unsigned long long>(chapter * 100 + level);
  for (auto _ : state) runs.push_back(RunLevel(chapter, level, seed++));
  auto median = [&](double LevelResult::*field) {
    std::vector<double> v;
    for (const LevelResult& r : runs) v.push_back(r.*field);
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
  };
  const double step = median(&LevelResult::fixedPerStepUs);
  state.counters["fixed_step_us"] = step;
  state.counters["solver_step_us"] = median(&LevelResult::solverPerStepUs);
  state.counters["bodies"] = median(&LevelResult::bodies);
  state.counters["fixtures"] = median(&LevelResult::fixtures);
  state.counters["contacts"] = median(&LevelResult::contacts);
  if (g_rawStepUs > 0) state.counters["ratio_to_raw"] = step / g_rawStepUs;
  if (g_untimedRawStepUs > 0) state.counters["ratio_to_untimed_raw"] = step / g_untimedRawStepUs;
}

}  // namespace

int main(int argc, char** argv) {
  engine::Resources::SetAssetsRoot(BRAWLIX_BUILD_DIR "/assets");
  engine::TextCache::SetFontDirectory(BRAWLIX_BUILD_DIR "/assets/fonts");
  content::RegisterAll();
  bool all = false;
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], "--levels=all") == 0) {
      all = true;
      for (int j = i; j + 1 < argc; ++j) argv[j] = argv[j + 1];
      --argc;
      break;
    }
  benchmark::RegisterBenchmark("BM_RawBox2DFourRagdolls", BM_RawBox2DFourRagdolls)
      ->ArgName("timers")
      ->Arg(1)
      ->Arg(0)
      ->Unit(benchmark::kMillisecond)
      ->MinTime(2);
  // The heaviest level of each chapter per step (found with --levels=all).
  std::vector<std::pair<int, int>> levels = {{1, 16}, {2, 19}, {3, 24}};
  if (all) {
    levels.clear();
    for (int chapter = 1; chapter <= content::kChapterCount; ++chapter)
      for (int level = 1; level <= static_cast<int>(content::GetChapter(chapter)->levels.size()); ++level)
        levels.emplace_back(chapter, level);
  }
  for (auto [chapter, level] : levels)
    benchmark::RegisterBenchmark("BM_StoryLevel", BM_StoryLevel)
        ->Args({chapter, level})
        ->Unit(benchmark::kMillisecond)
        ->Iterations(all ? 3 : 5);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  std::printf("target: ratio_to_raw <= 1.3 for every level\n");
  benchmark::Shutdown();
  return 0;
}
