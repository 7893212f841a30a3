#pragma once
// Building blocks for making the game's sounds in code at start-up. Every function takes clips by
// value and returns the result, so recipes chain without copies:
//   Synth::Normalize(Synth::LowPass(Synth::Decay(Synth::Noise(NoiseColor::White, 0.1f, 7), 0.05f), 3000))
// Times are seconds, frequencies Hz, gains linear. Nothing here clamps until Normalize (or the
// backend's final conversion), so layers can be summed freely and levelled once at the end.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine::Synth {

enum class Wave { Sine, Square, Saw, Triangle };
enum class NoiseColor { White, Pink, Brown };

// A value that changes over a clip: frequency, cutoff. Argument is seconds from the clip start.
using Curve = std::function<float(float t)>;

float MidiToHz(float midi);
float DbToGain(float db);

// Curves for pitch and cutoff sweeps.
Curve Constant(float value);
// Straight line from `from` to `to` over `seconds`, then holds `to`.
Curve LinearRamp(float from, float to, float seconds);
// Constant ratio per second (even steps in pitch) from `from` to `to` over `seconds`, then holds.
Curve ExpRamp(float from, float to, float seconds);
// Falls fast then settles: to + (from - to) * e^(-t / timeConstant). The drum and punch drop.
Curve Glide(float from, float to, float timeConstant);
// Wobbles around `base` by +-`depthSemitones` at `rateHz` (vibrato on a frequency).
Curve Vibrato(float base, float rateHz, float depthSemitones);

// ---- Sources ----
// Band-limited (PolyBLEP) oscillator; `duty` is the square's high fraction. Starts at a zero
// crossing where the wave has one, so it does not click.
AudioClip Tone(Wave wave, float hz, float seconds, float amplitude = 1.0f, float duty = 0.5f);
AudioClip Tone(Wave wave, const Curve& hz, float seconds, float amplitude = 1.0f, float duty = 0.5f);
// Several detuned copies of one wave (spread in cents, symmetric): thick leads and pads.
AudioClip Unison(Wave wave, float hz, float seconds, int voices, float spreadCents, float amplitude = 1.0f);
// Two-operator FM: sin(carrier + index * sin(carrier * ratio)). A non-integer ratio gives bells and
// metal; `indexDecay` > 0 lets the brightness fall away like a struck object (time constant).
AudioClip FM(float carrierHz, float ratio, float index, float seconds, float indexDecay = 0.0f, float amplitude = 1.0f);
// Plucked string (Karplus-Strong). Dies to -60 dB at `seconds`; brightness 0..1 shapes the pluck.
AudioClip Pluck(float hz, float seconds, float brightness = 0.5f, uint64_t seed = 1, float amplitude = 1.0f);
// Noise from a seeded generator: the same seed gives the same samples everywhere.
AudioClip Noise(NoiseColor color, float seconds, uint64_t seed, float amplitude = 1.0f);

// ---- Envelopes (each multiplies the clip) ----
struct Adsr {
  float attack = 0.005f;
  float decay = 0.1f;
  float sustain = 0.7f;  // level 0..1
  float release = 0.1f;
};
// Gain at time t of a note held for `gate` seconds: linear attack to 1, curved decay to sustain,
// hold, then a curved release to 0 starting from wherever the note was when let go.
float AdsrGain(const Adsr& env, float gate, float t);
// Applies the envelope and cuts the clip at gate + release.
AudioClip Envelope(AudioClip clip, const Adsr& env, float gate);
// Exponential decay reaching -60 dB at `t60`, after a short linear attack that avoids a click.
AudioClip Decay(AudioClip clip, float t60, float attack = 0.001f);
AudioClip FadeIn(AudioClip clip, float seconds);
AudioClip FadeOut(AudioClip clip, float seconds);

// ---- Filters ----
// One-pole (6 dB/octave) low-pass and high-pass: gentle tone shaping.
AudioClip LowPass(AudioClip clip, float cutoffHz);
AudioClip LowPass(AudioClip clip, const Curve& cutoffHz);
AudioClip HighPass(AudioClip clip, float cutoffHz);
AudioClip HighPass(AudioClip clip, const Curve& cutoffHz);
// Resonant two-pole band-pass with 0 dB at the centre; higher q rings longer and narrower.
AudioClip BandPass(AudioClip clip, float centerHz, float q);
AudioClip BandPass(AudioClip clip, const Curve& centerHz, float q);
// Resonant two-pole low-pass (q 0.707 is flat, higher peaks at the cutoff): synth bass sweeps.
AudioClip ResonantLowPass(AudioClip clip, const Curve& cutoffHz, float q);

// ---- Level, shape and time ----
AudioClip Gain(AudioClip clip, float gain);
// Scales so the loudest sample is `peak`; a peak above 1 is treated as 1, so the result never
// clips. A silent clip stays silent.
AudioClip Normalize(AudioClip clip, float peak = 0.9f);
// tanh soft clipping; drive 1 is mild warmth, 5+ is crunch. Keeps a full-scale input at full scale.
AudioClip Saturate(AudioClip clip, float drive);
// Retro grit: quantise to `bits` and hold each sample for `hold` samples.
AudioClip Bitcrush(AudioClip clip, int bits, int hold = 1);
// Resamples by 2^(semitones/12): higher and shorter, or lower and longer.
AudioClip Pitch(AudioClip clip, float semitones);
AudioClip Reverse(AudioClip clip);
// Cuts the trailing part quieter than `thresholdDb` below the clip's peak.
AudioClip Trim(AudioClip clip, float thresholdDb = -60.0f);

// ---- Combining ----
struct Layer {
  AudioClip clip;
  float offset = 0.0f;  // seconds from the start of the mix
  float gain = 1.0f;
};
// Sums layers; the result is as long as the latest-ending layer. Named after the first layer.
AudioClip Mix(std::vector<Layer> layers);
// Feedback delay: repeats every `delay` seconds, each `feedback` times the last, slightly darker.
// The clip grows until the repeats fall below -60 dB.
AudioClip Echo(AudioClip clip, float delay, float feedback, float wet = 0.35f);
// Small-room to hall reverb (comb and all-pass network). room and damping 0..1; `tail` seconds
// are added to the clip.
AudioClip Reverb(AudioClip clip, float room = 0.5f, float damping = 0.5f, float wet = 0.25f, float tail = 1.0f);

// Writes 16-bit mono PCM WAV for listening to a clip. Logs and returns false on failure.
bool WriteWav(const AudioClip& clip, const std::string& path);

}  // namespace engine::Synth
