/*
 * Measures finished sound recipes from their rendered samples instead of comparing them with
 * stored audio. Window cuts a time span out of a clip and Mean reads its DC offset; together with
 * peak, RMS and filtered copies they judge length, loudness, tone and decay. Seeded recipes are
 * compared sample for sample.
 */
#include "engine/audio/SynthRecipes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/audio/Synth.h"

namespace engine {
namespace {

// Both ends are clamped to the clip's sample count, so a span past the end gives a shorter or
// empty clip instead of reading beyond the buffer. `from` must not be later than `to`, or the
// iterator range would run backwards.
AudioClip Window(const AudioClip& c, double from, double to) {
  int a = std::min(AudioClip::SamplesFor(from), c.sampleCount());
  int b = std::min(AudioClip::SamplesFor(to), c.sampleCount());
  return AudioClip("w", std::vector<float>(c.samples().begin() + a, c.samples().begin() + b));
}

double Mean(const AudioClip& c) {
  double s = 0;
  for (float x : c.samples()) s += x;
  return c.empty() ? 0 : s / c.sampleCount();
}

TEST(SynthRecipes, FinishedSoundsHaveGameLengthsAndLevels) {
  struct Case {
    const char* name;
    std::function<AudioClip()> make;
    double minSeconds, maxSeconds;
    float peak, minRms;
  };
  // FightLoop has the same minimum and maximum, so its length must be exactly 3.75 s, which is
  // 165375 samples at 44100.
  for (const Case& c : {Case{"Punch", [] { return SynthRecipes::Punch(); }, 0.2, 0.5, 0.9f, 0.1f},
                        Case{"MetalClang", [] { return SynthRecipes::MetalClang(); }, 0.8, 2.5, 0.85f, 0.03f},
                        Case{"CoinPickup", [] { return SynthRecipes::CoinPickup(); }, 0.3, 1.0, 0.6f, 0.08f},
                        Case{"FightLoop", [] { return SynthRecipes::FightLoop(); }, 3.75, 3.75, 0.85f, 0.08f}}) {
    AudioClip clip = c.make();
    EXPECT_EQ(clip.name(), c.name);
    EXPECT_GE(clip.length(), c.minSeconds) << c.name;
    EXPECT_LE(clip.length(), c.maxSeconds) << c.name;
    EXPECT_NEAR(clip.Peak(), c.peak, 1e-4f) << c.name;
    EXPECT_GT(clip.Rms(), c.minRms) << c.name;
    EXPECT_LT(std::fabs(Mean(clip)), 0.01) << c.name << " carries DC";
    for (float x : clip.samples()) ASSERT_TRUE(std::isfinite(x)) << c.name;
  }
}

TEST(SynthRecipes, APunchIsALowThumpThatIsOverFast) {
  AudioClip p = SynthRecipes::Punch();
  // RMS is an average over the window, so 50 ms and 200 ms spans compare fairly.
  EXPECT_GT(Window(p, 0, 0.05).Rms(), 5 * Window(p, 0.1, 0.3).Rms());
  AudioClip low = Synth::LowPass(p, 200), high = Synth::HighPass(p, 2000);
  EXPECT_GT(low.Rms(), 3 * high.Rms());
  // ...with an audible click at the contact.
  EXPECT_GT(Window(Synth::HighPass(p, 2000), 0, 0.02).Rms(), 0.03f);
}

TEST(SynthRecipes, AClangKeepsRingingAfterTheStrike) {
  AudioClip c = SynthRecipes::MetalClang();
  float strike = Window(c, 0, 0.05).Rms();
  float ring = Window(c, 0.4, 0.8).Rms();
  EXPECT_GT(ring, 0.05f * strike);
  EXPECT_LT(ring, strike);
  // Metal lives in the mids and highs, not the bass.
  EXPECT_LT(Synth::LowPass(c, 150).Rms(), 0.2f * c.Rms());
}

TEST(SynthRecipes, SeedsRepeatExactlyAndVaryBetweenEachOther) {
  // Vector equality is exact, so random state carried over from one call to the next would fail
  // here.
  EXPECT_EQ(SynthRecipes::Punch(3).samples(), SynthRecipes::Punch(3).samples());
  EXPECT_NE(SynthRecipes::Punch(3).samples(), SynthRecipes::Punch(4).samples());
  EXPECT_EQ(SynthRecipes::MetalClang(3).samples(), SynthRecipes::MetalClang(3).samples());
  EXPECT_NE(SynthRecipes::MetalClang(3).samples(), SynthRecipes::MetalClang(4).samples());
}

}  // namespace
}  // namespace engine
