// The engine's mixer: one device block (1024 stereo frames) with a fight's worth of voices playing
// (music loops, hits, breaks), panned, through the bus gain and the limiter.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SoftMixer.h"
#include "engine/audio/Synth.h"

namespace {

void BM_MixOneBlock(benchmark::State& state) {
  const int voices = static_cast<int>(state.range(0));
  engine::SoftMixer mixer;
  auto clip =
      std::make_shared<const engine::AudioClip>(engine::Synth::Tone(engine::Synth::Wave::Sine, 220, 4.0f, 0.5f));
  for (int i = 0; i < voices; ++i) {
    engine::VoiceId v = mixer.CreateVoice();
    mixer.SetPan(v, -1.0f + 2.0f * static_cast<float>(i) / static_cast<float>(voices));
    mixer.Play(v, clip, 0.8f, true);
  }
  std::vector<float> out(1024 * 2);
  for (auto _ : state) {
    mixer.Render(out.data(), 1024);
    benchmark::DoNotOptimize(out.data());
  }
  // A block is 23.2 ms of sound: the mix must take a small share of that (target under 1 %).
  state.SetItemsProcessed(state.iterations() * 1024);
}
BENCHMARK(BM_MixOneBlock)->Arg(4)->Arg(16)->Arg(32);

}  // namespace

BENCHMARK_MAIN();
