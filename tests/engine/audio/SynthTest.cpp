/*
 * Checks the procedural audio functions offline: clips are generated, shaped, filtered, mixed and
 * written to disk, then judged by measurements such as peak, RMS, mean, single samples and upward
 * zero crossings. The expectations assume 44100 samples a second, so offsets like 4410 and 22050
 * mean a tenth and half a second. Feeding a constant 1.0 through an envelope turns its samples
 * into the gain curve itself. Noise comes from fixed seeds, so the thresholds meet the same
 * samples on each run.
 */
#include "engine/audio/Synth.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/core/Log.h"

namespace engine {
namespace {

using namespace Synth;

// Counts steps from below zero to zero or above, one per cycle of a simple wave, so over one
// second the count is the frequency in hertz. Sample 0 has no predecessor, so a wave that begins
// at zero does not get its first crossing counted; callers allow a margin of 2. Clips of zero or
// one sample give 0.
int ZeroCrossingsUp(const AudioClip& c) {
  int n = 0;
  for (int i = 1; i < c.sampleCount(); ++i)
    if (c[i - 1] < 0.0f && c[i] >= 0.0f) ++n;
  return n;
}

TEST(AudioClip, SampleCountAndLengthAgreeAt44100) {
  struct Case {
    double seconds;
    int samples;
  };
  // 1/60 s is 44100 / 60 = 735 samples. Zero and negative lengths both give an empty clip.
  for (Case c : {Case{1.0, 44100}, Case{0.5, 22050}, Case{0.25, 11025}, Case{1.0 / 60.0, 735}, Case{0.0, 0},
                 Case{-1.0, 0}}) {
    EXPECT_EQ(AudioClip::SamplesFor(c.seconds), c.samples) << c.seconds;
    AudioClip clip = AudioClip::Silence("s", c.seconds);
    EXPECT_EQ(clip.sampleCount(), c.samples);
    // A clip holds whole samples, so its length may differ from the request by up to half a
    // sample.
    EXPECT_NEAR(clip.length(), std::max(c.seconds, 0.0), 0.5 / 44100);
  }
  // 0.2f is slightly more than 0.2, so the product lands just over 8820; rounding up would give
  // 8821.
  EXPECT_EQ(Tone(Wave::Sine, 440, 0.2f).sampleCount(), 8820);
}

TEST(AudioClip, CopiesGetTheirOwnIdSoCachedAudioIsNeverShared) {
  AudioClip a("a", {0.1f, 0.2f});
  AudioClip b = a;
  // After a copy and a move the samples still equal those of `a`, while the id must differ from
  // it.
  AudioClip c = std::move(b);
  EXPECT_NE(a.id(), c.id());
  EXPECT_EQ(c.samples(), a.samples());
  AudioClip d;
  // Assignment replaces the samples, so the old id must go too, or audio cached under it would be
  // taken for the new content.
  uint64_t before = d.id();
  d = a;
  EXPECT_NE(d.id(), before);
  EXPECT_NE(d.id(), a.id());
}

TEST(Synth, OscillatorsHitTheirFrequencyAndStayInRange) {
  for (Wave w : {Wave::Sine, Wave::Square, Wave::Saw, Wave::Triangle}) {
    AudioClip c = Tone(w, 441.0f, 1.0f, 0.8f);
    // 441 Hz makes each cycle exactly 100 samples long, so one second holds 441 of them.
    EXPECT_NEAR(ZeroCrossingsUp(c), 441, 2) << static_cast<int>(w);
    // PolyBLEP overshoots a little at the edges, never wildly.
    EXPECT_LE(c.Peak(), 0.8f * 1.1f);
    EXPECT_GT(c.Peak(), 0.7f);
    double mean = 0;
    for (float x : c.samples()) mean += x;
    EXPECT_NEAR(mean / c.sampleCount(), 0.0, 0.01) << "DC in wave " << static_cast<int>(w);
    // Starts near zero so a clip without an envelope does not click (the square cannot).
    if (w != Wave::Square) {
      EXPECT_NEAR(c[0], 0.0f, 0.05f) << static_cast<int>(w);
    }
  }
}

TEST(Synth, NarrowPulsesCarryNoDcAndPeakAtFullScale) {
  for (float duty : {0.1f, 0.25f, 0.75f}) {
    // With a duty of 0.1 a plain +1/-1 pulse would average 0.1 - 0.9 = -0.8. The mean near zero
    // shows that offset is gone, and the peak near 1 that the level still reaches full scale
    // without it.
    AudioClip c = Tone(Wave::Square, 100, 1.0f, 1.0f, duty);
    double mean = 0;
    for (float x : c.samples()) mean += x;
    EXPECT_NEAR(mean / c.sampleCount(), 0.0, 0.005) << duty;
    EXPECT_NEAR(c.Peak(), 1.0f, 0.1f) << duty;
  }
}

TEST(Synth, PitchSweepsFollowTheirCurve) {
  // One second from 200 Hz to 800 Hz exponentially: the second half has twice the cycles of the first.
  AudioClip c = Tone(Wave::Sine, ExpRamp(200, 800, 1.0f), 1.0f);
  // Copies samples [from, to) into a clip of their own so each half can be counted separately.
  auto half = [&](int from, int to) {
    AudioClip part("p", std::vector<float>(c.samples().begin() + from, c.samples().begin() + to));
    return ZeroCrossingsUp(part);
  };
  // The frequency is 200 x 4^t, which gives about 144 cycles in the first half and 289 in the
  // second. A linear ramp would give 175 and 325, a ratio near 1.86, and fail the margin.
  int first = half(0, 22050), second = half(22050, 44100);
  EXPECT_NEAR(static_cast<double>(second) / first, 2.0, 0.1);
  // Glide starts at `from` and settles on `to`.
  Curve g = Glide(190, 48, 0.025f);
  EXPECT_FLOAT_EQ(g(0), 190);
  // At 0.2 s, eight times the third argument, less than 0.1 of the 142 Hz gap may remain.
  EXPECT_NEAR(g(0.2f), 48, 0.1);
  EXPECT_FLOAT_EQ(LinearRamp(1, 3, 2)(1), 2);
  // Past its end the ramp holds its last value instead of running on.
  EXPECT_FLOAT_EQ(LinearRamp(1, 3, 2)(5), 3);
}

TEST(Synth, AdsrRisesToPeakAtAttackThenSettlesAndReleasesToSilence) {
  Adsr env{0.1f, 0.2f, 0.5f, 0.3f};
  const float gate = 0.6f;
  // The input is 1.0 throughout, so each output sample is the envelope's gain at that moment.
  AudioClip c = Envelope(AudioClip("dc", std::vector<float>(44100, 1.0f)), env, gate);
  EXPECT_EQ(c.sampleCount(), AudioClip::SamplesFor(gate + env.release));  // cut after the release
  auto peakAt = std::max_element(c.samples().begin(), c.samples().end()) - c.samples().begin();
  EXPECT_NEAR(peakAt / 44100.0, env.attack, 0.001);
  EXPECT_NEAR(c[0], 0.0f, 1e-6f);
  struct Point {
    float t, gain;
  };
  // 0.05 is halfway up the 0.1 s attack; 0.3 is attack plus decay, where the sustain level 0.5
  // begins; the gate closes at 0.6 and the release ends at 0.6 + 0.3 = 0.9. Later times stay
  // silent.
  for (Point p : {Point{0.05f, 0.5f}, Point{0.1f, 1.0f}, Point{0.3f, 0.5f}, Point{0.5f, 0.5f}, Point{0.6f, 0.5f},
                  Point{0.9f, 0.0f}, Point{2.0f, 0.0f}}) {
    EXPECT_NEAR(AdsrGain(env, gate, p.t), p.gain, 1e-3) << p.t;
  }
  // Decay and release fall monotonically.
  for (float t = 0.1f; t < 0.9f; t += 0.01f) EXPECT_LE(AdsrGain(env, gate, t + 0.01f), AdsrGain(env, gate, t) + 1e-6f);
  // Let go during the attack: release starts from where the note got to, no jump up.
  EXPECT_NEAR(AdsrGain(env, 0.05f, 0.05f), 0.5f, 1e-3);
  // A gate of 0.05 stops the attack at 0.05 / 0.1 = 0.5, and 0.01 s later the gain must already be
  // falling.
  EXPECT_LT(AdsrGain(env, 0.05f, 0.06f), 0.5f);
}

TEST(Synth, DecayReachesMinus60dBAtT60) {
  AudioClip c = Decay(AudioClip("dc", std::vector<float>(44100, 1.0f)), 0.5f, 0.01f);
  EXPECT_NEAR(c[0], 0.0f, 1e-6f);  // the anti-click attack
  // -60 dB is a factor of 0.001 in amplitude, read directly because the input is constant 1.0.
  EXPECT_NEAR(c[AudioClip::SamplesFor(0.5)], 0.001f, 0.0002f);
  // The fall must go on after T60: by the last sample the level is below a tenth of what it was
  // there.
  EXPECT_LT(c[44099], 0.0001f);
  auto peakAt = std::max_element(c.samples().begin(), c.samples().end()) - c.samples().begin();
  EXPECT_NEAR(peakAt / 44100.0, 0.01, 0.001);
}

TEST(Synth, NoiseRepeatsForASeedAndDiffersAcrossSeeds) {
  for (NoiseColor color : {NoiseColor::White, NoiseColor::Pink, NoiseColor::Brown}) {
    AudioClip a = Noise(color, 0.5f, 42), b = Noise(color, 0.5f, 42), c = Noise(color, 0.5f, 43);
    EXPECT_EQ(a.samples(), b.samples());
    EXPECT_NE(a.samples(), c.samples());
    EXPECT_LE(a.Peak(), 1.0f);
    EXPECT_GT(a.Rms(), 0.05f) << "too quiet to use: colour " << static_cast<int>(color);
  }
  // Colour: brown keeps far less of the top end than white.
  auto brightness = [](AudioClip c) {
    // Measured before the next line moves the clip into the filter, which leaves `c` unusable for
    // it. The ratio is the share of the level left above 5 kHz, so the overall loudness of each
    // colour cancels out.
    float all = c.Rms();
    return HighPass(std::move(c), 5000).Rms() / all;
  };
  float white = brightness(Noise(NoiseColor::White, 1, 5));
  float pink = brightness(Noise(NoiseColor::Pink, 1, 5));
  float brown = brightness(Noise(NoiseColor::Brown, 1, 5));
  EXPECT_GT(white, pink);
  EXPECT_GT(pink, brown);
}

TEST(Synth, FiltersPassTheirBandAndCutTheRest) {
  // A full-scale sine has an RMS of 1 / sqrt(2), so dividing by it makes 1.0 mean passed
  // unchanged.
  auto through = [](float hz, auto filter) { return filter(Tone(Wave::Sine, hz, 0.5f)).Rms() / (1 / std::sqrt(2.0f)); };
  auto lp = [](AudioClip c) { return LowPass(std::move(c), 1000); };
  auto hp = [](AudioClip c) { return HighPass(std::move(c), 1000); };
  auto bp = [](AudioClip c) { return BandPass(std::move(c), 1000, 4); };
  // The cutoff here is a curve rather than a plain number; Constant holds it at 1000 Hz.
  auto rlp = [](AudioClip c) { return ResonantLowPass(std::move(c), Constant(1000), 4); };
  EXPECT_GT(through(100, lp), 0.95f);
  // A decade above the cutoff even a gentle first-order slope leaves only about 0.1.
  EXPECT_LT(through(10000, lp), 0.15f);
  EXPECT_LT(through(100, hp), 0.15f);
  EXPECT_GT(through(10000, hp), 0.95f);
  EXPECT_NEAR(through(1000, bp), 1.0f, 0.05f);  // 0 dB at the centre
  // 250 and 4000 Hz lie two octaves either side of the centre, so both skirts are tested at the
  // same distance.
  EXPECT_LT(through(250, bp), 0.1f);
  EXPECT_LT(through(4000, bp), 0.1f);
  EXPECT_GT(through(1000, rlp), 3.0f);  // resonance peaks at the cutoff
  EXPECT_LT(through(8000, rlp), 0.05f);
}

TEST(Synth, NormaliseNeverClipsEvenWhenAskedFor) {
  // A loud layered mix well past full scale, as recipes make before levelling.
  AudioClip loud = Mix({{Tone(Wave::Square, 110, 0.3f), 0, 3}, {Noise(NoiseColor::White, 0.3f, 3), 0.01f, 2},
                        {Tone(Wave::Saw, 220, 0.2f), 0.05f, 2}});
  // Guards the premise: with a quiet mix the checks below would not show that an overload is
  // brought down.
  ASSERT_GT(loud.Peak(), 2.0f);
  for (float target : {0.5f, 0.9f, 1.0f, 1.5f, 100.0f}) {
    AudioClip n = Normalize(loud, target);
    EXPECT_LE(n.Peak(), 1.0f) << target;
    // Targets 1.5 and 100 are held to 1.0; the lower ones are met exactly.
    EXPECT_NEAR(n.Peak(), std::min(target, 1.0f), 1e-6f) << target;
  }
  // Silence has a peak of 0, so a gain of target / peak would divide by zero; it must come back
  // silent.
  EXPECT_EQ(Normalize(AudioClip::Silence("s", 0.1), 0.9f).Peak(), 0.0f);
  // Saturation of a full-scale signal stays at full scale.
  EXPECT_NEAR(Saturate(Tone(Wave::Sine, 100, 0.1f), 4).Peak(), 1.0f, 1e-3f);
}

TEST(Synth, MixPlacesLayersAtTheirOffsetsAndGains) {
  AudioClip one("impulse", {1.0f});
  AudioClip m = Mix({{one, 0.0f, 1.0f}, {one, 0.5f, 0.25f}, {one, 0.5f, 0.25f}});
  EXPECT_EQ(m.name(), "impulse");
  // The last layer starts at 0.5 s, sample 22050, and is one sample long, hence 22051.
  ASSERT_EQ(m.sampleCount(), 22051);
  EXPECT_FLOAT_EQ(m[0], 1.0f);
  // Two layers share this offset and add up: 0.25 + 0.25.
  EXPECT_FLOAT_EQ(m[22050], 0.5f);
  EXPECT_FLOAT_EQ(m[1000], 0.0f);
}

TEST(Synth, EchoAndReverbAddATailThatDiesAway) {
  AudioClip click = Decay(Noise(NoiseColor::White, 0.02f, 1), 0.02f);
  AudioClip e = Echo(click, 0.1f, 0.5f, 0.5f);
  // Repeats until -60 dB: 0.5^10 < 0.001.
  EXPECT_EQ(e.sampleCount(), click.sampleCount() + 10 * AudioClip::SamplesFor(0.1));
  // The first repeat is there, a delay later, quieter than the dry hit.
  AudioClip firstRepeat("r", std::vector<float>(e.samples().begin() + 4410, e.samples().begin() + 4410 + 882));
  // The slice starts 4410 samples in, one delay, and spans 882, the whole 0.02 s of the click.
  EXPECT_GT(firstRepeat.Peak(), 0.05f * click.Peak());
  EXPECT_LT(firstRepeat.Peak(), 0.5f * click.Peak());

  AudioClip r = Reverb(click, 0.6f, 0.4f, 0.3f, 1.0f);
  EXPECT_EQ(r.sampleCount(), click.sampleCount() + 44100);
  // The click ends at sample 882, so this window, 0.1 to 0.2 s, holds reverberation only.
  AudioClip mid("m", std::vector<float>(r.samples().begin() + 4410, r.samples().begin() + 8820));
  AudioClip end("e", std::vector<float>(r.samples().end() - 4410, r.samples().end()));
  EXPECT_GT(mid.Rms(), 0.001f);
  EXPECT_LT(end.Rms(), mid.Rms() * 0.3f);
  EXPECT_LT(Trim(r).sampleCount(), r.sampleCount());
}

TEST(Synth, PitchShiftChangesFrequencyAndLength) {
  // Twelve semitones are one octave: the pitch doubles and the length halves, so the number of
  // cycles stays at 220.
  AudioClip c = Pitch(Tone(Wave::Sine, 220, 1.0f), 12.0f);
  EXPECT_NEAR(c.length(), 0.5, 0.001);
  EXPECT_NEAR(ZeroCrossingsUp(c), 220, 2);  // 440 Hz for half a second
}

TEST(Synth, PluckAndFmRingAndFade) {
  for (AudioClip c : {Pluck(220, 1.0f, 0.6f, 3), FM(300, 1.414f, 4, 1.0f, 0.1f)}) {
    AudioClip head("h", std::vector<float>(c.samples().begin(), c.samples().begin() + 4410));
    AudioClip tail("t", std::vector<float>(c.samples().end() - 4410, c.samples().end()));
    EXPECT_GT(head.Rms(), 0.1f) << c.name();
    // Only the pluck has to fade by a factor of 100 (40 dB) by its last tenth of a second.
    if (c.name() == "pluck") {
      EXPECT_LT(tail.Rms(), head.Rms() * 0.01f);
    }
  }
  EXPECT_EQ(Pluck(220, 0.5f, 0.5f, 9).samples(), Pluck(220, 0.5f, 0.5f, 9).samples());
}

TEST(Synth, WriteWavWritesAPlayable16BitMonoFile) {
  AudioClip c = Tone(Wave::Sine, 440, 0.1f, 0.5f);
  // Named after the process: test binaries of other builds may run at the same time.
  const std::string path = testing::TempDir() + "synth_test_" + std::to_string(::getpid()) + ".wav";
  ASSERT_TRUE(WriteWav(c, path));
  std::ifstream in(path, std::ios::binary);
  std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)), {});
  // WAV fields are little-endian. The top byte is widened to unsigned first, since shifting it by
  // 24 as an int could run into the sign bit.
  auto u32 = [&](size_t at) { return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | uint32_t(b[at + 3]) << 24; };
  auto u16 = [&](size_t at) { return static_cast<uint16_t>(b[at] | b[at + 1] << 8); };
  // A 44-byte header, then two bytes for each of 4410 samples. The fixed offsets below rely on
  // this layout.
  ASSERT_EQ(b.size(), 44u + 2 * 4410);
  EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "RIFF");
  EXPECT_EQ(std::string(b.begin() + 8, b.begin() + 16), "WAVEfmt ");
  EXPECT_EQ(u16(22), 1);      // mono
  EXPECT_EQ(u32(24), 44100u);  // rate
  EXPECT_EQ(u16(34), 16);     // bits
  EXPECT_EQ(u32(40), 2u * 4410);
  // Quarter of a 440 Hz cycle in: the sine's crest, 0.5 of full scale.
  int16_t crest = static_cast<int16_t>(u16(44 + 2 * 25));
  EXPECT_NEAR(crest, 16383, 150);
  std::remove(path.c_str());

  // A failed write must both return false and name the path in the log.
  LogCapture log;
  EXPECT_FALSE(WriteWav(c, "/nonexistent-dir/x.wav"));
  EXPECT_TRUE(log.Contains("/nonexistent-dir/x.wav"));
}

}  // namespace
}  // namespace engine
