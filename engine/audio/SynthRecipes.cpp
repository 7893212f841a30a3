#include "engine/audio/SynthRecipes.h"

#include <array>
#include <cmath>

#include "engine/audio/Synth.h"
#include "engine/core/Random.h"

namespace engine::SynthRecipes {

using namespace Synth;

AudioClip Punch(uint64_t seed) {
  // The weight: a sine that drops from a knock to a sub thump within a few tens of milliseconds.
  AudioClip thump = Decay(Tone(Wave::Sine, Glide(190.0f, 48.0f, 0.025f), 0.3f), 0.24f, 0.0015f);
  // The flesh: dark noise, short.
  AudioClip body = Decay(LowPass(Noise(NoiseColor::Brown, 0.15f, seed), 900.0f), 0.09f, 0.001f);
  // The contact: a tight band of bright noise, over in a blink.
  AudioClip click = Decay(BandPass(Noise(NoiseColor::White, 0.04f, seed + 1), 3200.0f, 0.9f), 0.03f, 0.0003f);
  AudioClip mix = Mix({{std::move(thump), 0.0f, 1.0f}, {std::move(body), 0.0f, 0.6f}, {std::move(click), 0.0f, 1.1f}});
  mix = Normalize(Saturate(Normalize(std::move(mix), 1.0f), 2.0f), 0.9f);
  mix.SetName("Punch");
  return mix;
}

AudioClip MetalClang(uint64_t seed) {
  // Partial ratios of a struck bar/plate: far from the harmonic series, which is what reads as metal.
  static constexpr std::array<float, 7> kRatio = {1.0f, 2.32f, 2.76f, 4.07f, 5.40f, 6.83f, 8.93f};
  static constexpr std::array<float, 7> kLevel = {1.0f, 0.55f, 0.7f, 0.45f, 0.4f, 0.25f, 0.2f};
  Rng rng(seed);
  const float base = 620.0f * rng.Range(0.97f, 1.03f);
  std::vector<Layer> layers;
  for (size_t k = 0; k < kRatio.size(); ++k) {
    float hz = base * kRatio[k] * rng.Range(0.99f, 1.01f);
    // Higher partials die sooner, so the clang mellows into a ring.
    float t60 = 1.6f / std::sqrt(kRatio[k]);
    layers.push_back({Decay(Tone(Wave::Sine, hz, t60), t60, 0.0005f), 0.0f, kLevel[k]});
    // A slightly detuned twin makes the slow beating of a real blade.
    layers.push_back({Decay(Tone(Wave::Sine, hz * 1.0037f, t60), t60, 0.0005f), 0.0f, 0.5f * kLevel[k]});
  }
  // The strike: hard, bright and very short.
  layers.push_back({Decay(HighPass(Noise(NoiseColor::White, 0.05f, seed + 7), 2500.0f), 0.035f, 0.0002f), 0.0f, 1.2f});
  // Shimmer on top of the hit.
  layers.push_back({Decay(FM(base * 1.5f, 1.414f, 3.0f, 0.6f, 0.08f), 0.5f, 0.0005f), 0.0f, 0.35f});
  AudioClip mix = Reverb(Mix(std::move(layers)), 0.45f, 0.35f, 0.18f, 0.6f);
  mix = Normalize(Trim(std::move(mix), -60.0f), 0.85f);
  mix.SetName("MetalClang");
  return mix;
}

AudioClip CoinPickup() {
  const Adsr chime{0.002f, 0.06f, 0.5f, 0.02f};
  AudioClip first = Envelope(Tone(Wave::Square, MidiToHz(83), 0.1f, 1.0f, 0.5f), chime, 0.07f);  // B5
  AudioClip second = Decay(Tone(Wave::Square, MidiToHz(88), 0.5f, 1.0f, 0.5f), 0.45f, 0.002f);  // E6
  AudioClip mix = Mix({{std::move(first), 0.0f, 1.0f}, {std::move(second), 0.07f, 1.0f}});
  // Take the fizz off the squares, then a quick slap-back.
  mix = Echo(LowPass(std::move(mix), 6000.0f), 0.09f, 0.3f, 0.3f);
  mix = Normalize(Trim(std::move(mix), -60.0f), 0.6f);
  mix.SetName("CoinPickup");
  return mix;
}

Instrument Kick() {
  return [](float, float, float velocity) {
    AudioClip body = Decay(Tone(Wave::Sine, Glide(150.0f, 45.0f, 0.03f), 0.4f), 0.35f, 0.001f);
    AudioClip click = Decay(LowPass(Noise(NoiseColor::White, 0.015f, 11), 4000.0f), 0.012f, 0.0002f);
    AudioClip k = Saturate(Mix({{std::move(body), 0.0f, 1.0f}, {std::move(click), 0.0f, 0.4f}}), 1.5f);
    return Gain(std::move(k), 0.9f * velocity);
  };
}

Instrument Snare() {
  return [](float, float, float velocity) {
    AudioClip tone = Decay(Tone(Wave::Triangle, Glide(260.0f, 180.0f, 0.02f), 0.2f), 0.12f, 0.0005f);
    AudioClip rattle = Decay(HighPass(Noise(NoiseColor::White, 0.25f, 23), 1500.0f), 0.2f, 0.0005f);
    AudioClip s = Mix({{std::move(tone), 0.0f, 0.5f}, {std::move(rattle), 0.0f, 0.7f}});
    return Gain(std::move(s), 0.8f * velocity);
  };
}

Instrument HiHat() {
  return [](float, float, float velocity) {
    AudioClip n = HighPass(HighPass(Noise(NoiseColor::White, 0.08f, 31), 7000.0f), 7000.0f);
    n = Decay(BandPass(std::move(n), 10000.0f, 0.8f), 0.05f, 0.0003f);
    return Gain(std::move(n), 0.5f * velocity);
  };
}

Instrument Bass() {
  return [](float hz, float seconds, float velocity) {
    const float length = seconds + 0.06f;
    AudioClip saw = Unison(Wave::Saw, hz, length, 2, 8.0f);
    // The filter opens on each note and closes quickly: the classic plucky synth bass.
    saw = ResonantLowPass(std::move(saw), Glide(hz * 10.0f, hz * 2.5f, 0.06f), 2.5f);
    saw = Envelope(std::move(saw), Adsr{0.003f, 0.12f, 0.6f, 0.05f}, seconds);
    return Gain(Saturate(std::move(saw), 1.5f), 0.45f * velocity);
  };
}

Instrument Lead() {
  return [](float hz, float seconds, float velocity) {
    AudioClip sq = Tone(Wave::Square, Vibrato(hz, 5.5f, 0.12f), seconds + 0.1f, 1.0f, 0.25f);
    sq = Envelope(LowPass(std::move(sq), 5000.0f), Adsr{0.005f, 0.08f, 0.55f, 0.08f}, seconds);
    // The echo tail wraps round the loop, so the lead sits in the same space all the way through.
    return Gain(Echo(std::move(sq), 0.176f, 0.35f, 0.3f), 0.22f * velocity);
  };
}

AudioClip FightLoop() {
  Song song;
  song.bpm = 128.0f;
  song.stepsPerBeat = 4;
  song.tracks = {
      {"kick", Kick(), ParsePhrase("x . . . x . . . x . . . x . . x:0.6"), 1.0f},
      {"snare", Snare(), ParsePhrase(". . . . x . . . . . . . x . . o"), 0.8f},
      {"hat", HiHat(), ParsePhrase("x o x o x o x o x o x o x o x x"), 0.6f},
      {"bass", Bass(),
       ParsePhrase("A1 - . A1 . . A2 . A1 - . A1 C2 . D2 . | F1 - . F1 . . F2 . G1 - . G1 B1 . G2 ."), 1.0f},
      {"lead", Lead(),
       ParsePhrase("A4 - . C5 . E5 - . D5 - C5 - B4 - G4 - | A4 - . C5 . E5 - . G5 - - - E5 - - ."), 1.0f},
  };
  AudioClip loop = Normalize(Sequencer::Render(song, "FightLoop"), 0.85f);
  return loop;
}

}  // namespace engine::SynthRecipes
