// What the menus cost: building the menu scene (with its fighter), a frame of the main menu, a
// screen opened and closed with its slides, and the switch from the menu into a fight.
#include <benchmark/benchmark.h>

#include <memory>

#include "content/Scenes.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "menus/AsyncLoad.h"
#include "menus/MenuScreenName.h"
#include "menus/UIScreenEvent.h"

namespace {

struct World {
  World() {
    engine::Resources::SetAssetsRoot(BRAWLIX_BUILD_DIR "/assets");
    engine::Prefs::UseMemory();
    rt.AddSystem(std::make_unique<engine::RenderSystem>());
    engine::Camera::SetViewSize(1280, 720);
    content::RegisterAll();
  }
  engine::Runtime rt;
};

void BM_MenuSceneBuild(benchmark::State& state) {
  World w;
  for (auto _ : state) {
    engine::SceneManager::LoadScene("Menu");
    w.rt.Frame();
  }
}
BENCHMARK(BM_MenuSceneBuild)->Unit(benchmark::kMillisecond);

void BM_MainMenuFrame(benchmark::State& state) {
  World w;
  engine::SceneManager::LoadScene("Menu");
  w.rt.RunSeconds(1);
  for (auto _ : state) w.rt.Frame();
}
BENCHMARK(BM_MainMenuFrame)->Unit(benchmark::kMicrosecond);

// The shop opened and closed, each followed by its animations to the end (half a second each).
void BM_ScreenOpenAndClose(benchmark::State& state) {
  World w;
  engine::SceneManager::LoadScene("Menu");
  w.rt.RunSeconds(1);
  auto* events = brawlix::UIScreenEvent::Instance();
  for (auto _ : state) {
    events->OnOpenClick(brawlix::MenuScreenName::Shop);
    w.rt.RunSeconds(0.5);
    events->OnExitClick(brawlix::MenuScreenName::Shop);
    w.rt.RunSeconds(0.5);
  }
}
BENCHMARK(BM_ScreenOpenAndClose)->Unit(benchmark::kMillisecond);

void BM_MenuToFight(benchmark::State& state) {
  World w;
  for (auto _ : state) {
    state.PauseTiming();
    engine::SceneManager::LoadScene("Menu");
    w.rt.RunSeconds(0.2);
    state.ResumeTiming();
    brawlix::AsyncLoad::Instance()->LoadSurvivalMode();
    while (engine::SceneManager::GetActiveScene()->name() != "Ingame") w.rt.Frame();
  }
}
BENCHMARK(BM_MenuToFight)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
