// What the profile and the shop catalogue cost: loading and checking the catalogue (once per menu
// start), and profile reads and writes as the menus and the end of a fight make them.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "content/ShopCatalog.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Resources.h"
#include "profile/PlayerPersistentData.h"

namespace {

using P = brawlix::PlayerPersistentData;

void BM_LoadShopCatalog(benchmark::State& state) {
  for (auto _ : state) {
    brawlix::ShopInfo info = content::LoadShopCatalog();
    benchmark::DoNotOptimize(info.weapons.data());
  }
}
BENCHMARK(BM_LoadShopCatalog)->Unit(benchmark::kMicrosecond);

// A level screen reads the stars and unlocks of a whole chapter.
void BM_ReadChapter(benchmark::State& state) {
  engine::Prefs::UseMemory();
  P::SetLevelStar(0, 3, 2);
  P::GetNextLevel(0, 0, false);
  for (auto _ : state) {
    int n = P::GetChapterTotalStar(0);
    for (int level = 0; level < 20; ++level) n += P::GetLevelStar(0, level) + (P::HasLevel(0, level) ? 1 : 0);
    benchmark::DoNotOptimize(n);
  }
}
BENCHMARK(BM_ReadChapter)->Unit(benchmark::kMicrosecond);

// A won level on the real store: stars, the next level, the gold.
void BM_WinWrites(benchmark::State& state) {
  std::string pattern = (std::filesystem::temp_directory_path() / "brawlix-bench-XXXXXX").string();
  if (!mkdtemp(pattern.data())) return state.SkipWithError("no temp dir");
  if (!engine::Prefs::Open(pattern + "/profile.db")) return state.SkipWithError("open failed");
  int i = 0;
  for (auto _ : state) {
    P::SetLevelStar(1, i % 70, 1 + i % 3);
    P::GetNextLevel(1, i % 70, false);
    P::Earn(brawlix::Currency::Gold, 50);
    ++i;
  }
  engine::Prefs::Close();
  std::filesystem::remove_all(pattern);
}
BENCHMARK(BM_WinWrites)->Unit(benchmark::kMicrosecond)->Iterations(2000);

}  // namespace

int main(int argc, char** argv) {
  engine::Resources::SetAssetsRoot(BRAWLIX_BUILD_DIR "/assets");
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
