// What the services object costs a frame: idle (the per-frame checks and an empty answer queue),
// a whole rewarded ad cycle (show, outcome, the next load), and an analytics event appended to
// its log file.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Resources.h"
#include "services/AdPacing.h"
#include "services/PublisherBridge.h"
#include "services/ServiceHost.h"
#include "services/ServiceScript.h"
#include "services/Services.h"

namespace {

void Setup(engine::Runtime& rt, const brawlix::ServiceScript& script, brawlix::LocalServiceOptions options = {}) {
  engine::Resources::SetAssetsRoot(BRAWLIX_BUILD_DIR "/assets");
  engine::Prefs::UseMemory();
  engine::SceneManager::Register("bench", [](engine::Scene&) { engine::GameObject::Create("Main"); });
  engine::SceneManager::LoadScene("bench");
  brawlix::Services::UseLocal(script, std::move(options));
  brawlix::ServiceHost::Ensure();
  rt.RunSeconds(2);  // everything loaded and idle
}

// A frame of an empty scene, with and without the services object.
void BM_FrameIdle(benchmark::State& state) {
  engine::Runtime rt;
  engine::Prefs::UseMemory();
  engine::SceneManager::Register("bench", [](engine::Scene&) { engine::GameObject::Create("Main"); });
  engine::SceneManager::LoadScene("bench");
  if (state.range(0)) {
    brawlix::Services::UseLocal({});
    brawlix::ServiceHost::Ensure();
  }
  rt.RunSeconds(2);
  for (auto _ : state) rt.Frame(1.0 / 60);
}
BENCHMARK(BM_FrameIdle)->Arg(0)->Arg(1)->ArgName("services")->Unit(benchmark::kMicrosecond);

// Show, reward and close inside the call, the outcome on the next frame, the reload answered at once.
void BM_RewardedCycle(benchmark::State& state) {
  engine::Runtime rt;
  brawlix::ServiceScript script;
  script.Set("ads.show_rewarded", brawlix::ServiceReply::Inside);
  script.Set("ads.load_rewarded", brawlix::ServiceReply::Inside);
  Setup(rt, script);
  brawlix::AdPacing* bridge = brawlix::AdPacing::Instance();
  int rewards = 0;
  for (auto _ : state) {
    bridge->ShowRewardedAd([&] { ++rewards; });
    rt.Frame(1.0 / 60);
  }
  if (rewards != static_cast<int>(state.iterations())) state.SkipWithError("a show gave no reward");
}
BENCHMARK(BM_RewardedCycle)->Unit(benchmark::kMicrosecond);

void BM_LogEventToFile(benchmark::State& state) {
  engine::Runtime rt;
  const auto dir = std::filesystem::temp_directory_path() / ("brawlix-bench-" + std::to_string(::getpid()));
  brawlix::LocalServiceOptions options;
  options.dataDirectory = dir.string();
  Setup(rt, {}, options);
  for (auto _ : state) brawlix::PublisherBridge::LogEvent("use_shield");
  brawlix::PublisherBridge::ClearLoggedEvents();
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_LogEventToFile)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
