// The engine's mixer rendered offline: levels, pans, the bus gain and the limiter.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/SoftMixer.h"

namespace engine {
namespace {

// A clip holding one value throughout: levels read straight off the mix.
std::shared_ptr<const AudioClip> Constant(float value, int samples) {
  AudioClip c;
  c.samples().assign(static_cast<size_t>(samples), value);
  return std::make_shared<const AudioClip>(std::move(c));
}

std::vector<float> Render(SoftMixer& m, int frames) {
  std::vector<float> out(static_cast<size_t>(frames) * 2);
  m.Render(out.data(), frames);
  return out;
}

TEST(SoftMixer, VolumeBusGainAndPanSetEachEar) {
  struct Case {
    float pan;
    float left, right;
  };
  for (Case c : {Case{0, 1, 1}, Case{-1, 1, 0}, Case{1, 0, 1}, Case{-0.5f, 1, 0.5412f}, Case{0.5f, 0.5412f, 1}}) {
    SoftMixer m({0.5f, 0.89f, 0.25f});
    VoiceId v = m.CreateVoice();
    m.SetPan(v, c.pan);
    m.Play(v, Constant(0.4f, 100), 0.5f, false);
    std::vector<float> out = Render(m, 10);
    // 0.4 x volume 0.5 x bus 0.5 = 0.1 at full in an ear.
    EXPECT_NEAR(out[0], 0.1f * c.left, 1e-4f) << "pan " << c.pan;
    EXPECT_NEAR(out[1], 0.1f * c.right, 1e-4f) << "pan " << c.pan;
  }
}

TEST(SoftMixer, OneShotsEndLoopsWrapAndPausedVoicesHold) {
  SoftMixer m;
  VoiceId once = m.CreateVoice(), loop = m.CreateVoice();
  m.Play(once, Constant(0.2f, 30), 1, false);
  m.Play(loop, Constant(0.2f, 30), 1, true);
  Render(m, 29);
  EXPECT_TRUE(m.IsPlaying(once));
  Render(m, 2);
  EXPECT_FALSE(m.IsPlaying(once));
  EXPECT_TRUE(m.IsPlaying(loop));
  m.Pause(loop);
  EXPECT_TRUE(m.IsPaused(loop));
  std::vector<float> quiet = Render(m, 10);
  EXPECT_TRUE(std::all_of(quiet.begin(), quiet.end(), [](float x) { return x == 0; }));
  m.UnPause(loop);
  EXPECT_GT(Render(m, 1)[0], 0);
}

// Many loud voices at once: the sum would be several times full scale. Nothing passes the
// ceiling, the gain comes down at once and climbs back once the pile is gone.
TEST(SoftMixer, TheLimiterHoldsEveryPeakUnderTheCeiling) {
  SoftMixer m({1.0f, 0.89f, 0.25f});
  for (int i = 0; i < 8; ++i) m.Play(m.CreateVoice(), Constant(i % 2 ? 0.9f : -0.9f, 4410), 1, false);
  VoiceId big = m.CreateVoice();
  m.Play(big, Constant(0.95f, 4410), 1, false);
  std::vector<float> out = Render(m, 4410);
  float peak = 0;
  for (float x : out) peak = std::max(peak, std::abs(x));
  EXPECT_LE(peak, 0.89f + 1e-6f);
  EXPECT_GT(peak, 0.85f) << "turned down to the ceiling, not below it";
  EXPECT_LT(m.LimiterGain(), 1);
  Render(m, 44100);
  EXPECT_GT(m.LimiterGain(), 0.98f) << "recovered within a second of quiet";
}

TEST(SoftMixer, AnAudioSourceTakesThePanOfTheScopeItIsPlayedIn) {
  Audio::SetBackend(std::make_unique<NullAudioBackend>());
  auto& backend = static_cast<NullAudioBackend&>(Audio::Backend());
  AudioSource s;
  s.clip = Constant(0.1f, 100);
  {
    PanScope left(-0.7f);
    {
      PanScope right(0.4f);
      s.Play();
    }
    EXPECT_FLOAT_EQ(Audio::ScopedPan(), -0.7f);
    s.Play();
  }
  s.Play();
  std::vector<float> pans;
  for (const AudioEvent& e : backend.Events())
    if (e.type == AudioEvent::Type::Play) pans.push_back(e.pan);
  EXPECT_EQ(pans, (std::vector<float>{0.4f, -0.7f, 0.0f}));
  Audio::SetBackend(nullptr);
}

}  // namespace
}  // namespace engine
