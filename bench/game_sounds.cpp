// Time to make the sound bank, which the first scene waits for, and to render one music loop,
// which a scene's music waits for (on a worker) the first time it plays.
#include <benchmark/benchmark.h>

#include "content/Sounds.h"

static void BM_BuildSoundBank(benchmark::State& state) {
  for (auto _ : state) {
    content::SoundBank bank = content::BuildSoundBank();
    benchmark::DoNotOptimize(bank.punches.data());
  }
}
BENCHMARK(BM_BuildSoundBank)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

static void BM_RenderFightLoop(benchmark::State& state) {
  for (auto _ : state) {
    content::MusicLoop loop = content::FightMusic(0);
    benchmark::DoNotOptimize(loop.clip.get());
  }
}
BENCHMARK(BM_RenderFightLoop)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

BENCHMARK_MAIN();
