// A three-enemy fight with traps, played by the autoplay bot and recorded offline through the
// engine's own mixer, exactly as the sound card would be fed: what a player hears must never clip,
// and no moment of it (the start included) may be louder than the loudest hit of the fight.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "app/AutoplayBot.h"
#include "content/RunSettings.h"
#include "content/Scenes.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/SoftMixer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TextCache.h"
#include "fighters/FightStats.h"

namespace {

constexpr int kRate = engine::AudioClip::kSampleRate;
// One headless frame (1/60 s) of sound.
constexpr int kFramesPerFrame = kRate / 60;

// Both vectors share one time axis: second s covers the floats of the mix from s * kRate * 2 up to
// (s + 1) * kRate * 2.
struct Recording {
  std::vector<float> mix;       // left, right interleaved
  std::vector<bool> hitSecond;  // a damaging hit landed in that second
};

// Alternates one engine frame with one rendered block, so game and sound advance in step without a
// sound card. The loop ends with the fight, or after 60 seconds of unscaled time if the fight does
// not finish.
Recording RecordFight(unsigned long long seed) {
  // A function-local static runs this setup once per process, however many seeds are recorded.
  static bool registered = [] {
    engine::Resources::SetAssetsRoot(BRAWLIX_BUILD_DIR "/assets");
    engine::TextCache::SetFontDirectory(BRAWLIX_BUILD_DIR "/assets/fonts");
    content::RegisterAll();
    return true;
  }();
  (void)registered;
  content::RunSettings& s = content::Settings();
  s.enemies = 3;
  s.traps = true;
  s.autoplay = true;
  // The report is global and ends the loop below, so a finished one left by the previous seed
  // would stop this fight before its first frame.
  content::Report() = content::RunReport{};
  engine::Random::InitState(seed);
  engine::Prefs::UseMemory();
  auto owned = std::make_unique<engine::SoftMixer>();
  // Audio takes ownership of the mixer; the raw pointer is usable only until SetBackend(nullptr)
  // below.
  engine::SoftMixer* mixer = owned.get();
  engine::Audio::SetBackend(std::move(owned));
  Recording r;
  {
    // The inner scope destroys the runtime and its objects while the mixer is still installed.
    engine::Runtime rt;
    rt.AddSystem(std::make_unique<engine::RenderSystem>());
    engine::Camera::SetViewSize(1280, 720);
    engine::SceneManager::LoadScene("sandbox");
    auto* bot = engine::GameObject::Create("Autoplay");
    engine::DontDestroyOnLoad(bot);
    bot->AddComponent<brawlix::AutoplayBot>()->seed = seed;
    std::vector<float> block(static_cast<size_t>(kFramesPerFrame) * 2);
    int hits = 0;
    while (!content::Report().ended && engine::Time::unscaledTime() < 60) {
      rt.Frame();
      mixer->Render(block.data(), kFramesPerFrame);
      r.mix.insert(r.mix.end(), block.begin(), block.end());
      const brawlix::FightStats& st = brawlix::FightStats::Current();
      // The block is already appended, so the index belongs to its end: at 44100 Hz, 60 blocks of
      // 735 frames give 44100 / 44100 = 1.
      size_t second = r.mix.size() / 2 / kRate;
      if (r.hitSecond.size() <= second) r.hitSecond.resize(second + 1, false);
      // A hit is noticed as a change of the summed counters since the previous frame.
      if (st.hitsDealt + st.hitsTaken != hits) r.hitSecond[second] = true;
      hits = st.hitsDealt + st.hitsTaken;
    }
    engine::SceneManager::LoadScene("empty");
  }
  engine::Audio::SetBackend(nullptr);
  return r;
}

// The loudness of each second: the loudest 50 ms within it (RMS over both ears).
std::vector<float> LoudnessPerSecond(const std::vector<float>& mix) {
  // At 44100 Hz a window is 2205 frames and moves on by 1102, so neighbours overlap by half.
  // Windows never cross a second, and a final piece shorter than one window counts as 0.
  const size_t window = kRate / 20;
  std::vector<float> out;
  const size_t frames = mix.size() / 2;
  for (size_t start = 0; start < frames; start += kRate) {
    float loudest = 0;
    for (size_t w = start; w + window <= std::min(frames, start + kRate); w += window / 2) {
      double sum = 0;
      // Both ears go into one mean: a constant 0.5 on each sums to 2 * 2205 * 0.25 = 1102.5, and
      // sqrt(1102.5 / 4410) is 0.5 again.
      for (size_t f = w; f < w + window; ++f) sum += mix[2 * f] * mix[2 * f] + mix[2 * f + 1] * mix[2 * f + 1];
      loudest = std::max(loudest, static_cast<float>(std::sqrt(sum / (2.0 * window))));
    }
    out.push_back(loudest);
  }
  return out;
}

TEST(RecordedFight, NeverClipsAndNoSecondIsLouderThanTheLoudestHit) {
  for (unsigned long long seed : {7ull, 11ull}) {
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    Recording r = RecordFight(seed);
    ASSERT_GT(r.mix.size(), static_cast<size_t>(kRate) * 2 * 8) << "a fight of several seconds";

    int clipped = 0;
    float peak = 0;
    for (float x : r.mix) {
      peak = std::max(peak, std::abs(x));
      if (std::abs(x) >= 0.999f) ++clipped;
    }
    EXPECT_EQ(clipped, 0);
    EXPECT_GT(peak, 0.05f) << "the fight is heard at all";

    std::vector<float> loud = LoudnessPerSecond(r.mix);
    float loudestHit = 0;
    // The limit is the maximum over the seconds with a hit, so in the final loop only a second
    // without one can exceed it.
    for (size_t s = 0; s < loud.size(); ++s)
      if (s < r.hitSecond.size() && r.hitSecond[s]) loudestHit = std::max(loudestHit, loud[s]);
    ASSERT_GT(loudestHit, 0) << "hits were heard";
    std::string profile;
    for (size_t s = 0; s < loud.size(); ++s) {
      char buf[32];
      std::snprintf(buf, sizeof buf, "%s%.3f", s < r.hitSecond.size() && r.hitSecond[s] ? " *" : " ", loud[s]);
      profile += buf;
    }
    for (size_t s = 0; s < loud.size(); ++s)
      EXPECT_LE(loud[s], loudestHit + 1e-6f) << "second " << s << " of" << profile;
    RecordProperty("loudness_seed_" + std::to_string(seed), profile);
    std::printf("seed %llu: peak %.3f, loudness per second (* a hit):%s\n", seed, peak, profile.c_str());
  }
}

}  // namespace
