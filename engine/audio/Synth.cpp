/*
 * Makes sounds by calculation. Generators such as Tone, Pluck and Noise fill a new buffer, and
 * effects take a clip by value, change its samples and return it, so calls can be nested into a
 * chain. A Curve is a function of seconds since the clip's start and lets pitch or cutoff move
 * while a clip is being made. Mix adds finished layers together, and WriteWav saves a clip as
 * 16-bit PCM. Nothing is kept between calls: filter states and delay lines live inside one call,
 * and noise starts from the caller's seed.
 */
#include "engine/audio/Synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <numbers>

#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace engine::Synth {
namespace {

constexpr double kRate = AudioClip::kSampleRate;
constexpr double kTwoPi = 2.0 * std::numbers::pi;

std::vector<float> Buffer(float seconds) { return std::vector<float>(AudioClip::SamplesFor(seconds), 0.0f); }

float Time(size_t i) { return static_cast<float>(i / kRate); }

// Residual that removes most aliasing from a hard edge at phase 0 (phase and dt in cycles).
double PolyBlep(double t, double dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

double Wrap(double phase) { return phase - std::floor(phase); }

double WaveSample(Wave wave, double phase, double dt, double duty) {
  switch (wave) {
    case Wave::Sine:
      return std::sin(kTwoPi * phase);
    case Wave::Square: {
      double v = phase < duty ? 1.0 : -1.0;
      // The wave rises at phase 0 and falls at phase `duty`. The second call shifts the phase so
      // that the fall lands on 0, where PolyBlep expects its edge.
      v += PolyBlep(phase, dt) - PolyBlep(Wrap(phase + 1.0 - duty), dt);
      // A narrow pulse carries DC of 2 * duty - 1; take it out and bring the taller side to 1.
      return (v - (2.0 * duty - 1.0)) / (2.0 * std::max(duty, 1.0 - duty));
    }
    case Wave::Saw: {
      // Shifted half a cycle so the wave starts at zero.
      double p = Wrap(phase + 0.5);
      // The jump from 1 down to -1 comes where p wraps, in the middle of the cycle, and as a
      // falling edge it has the correction subtracted.
      return 2.0 * p - 1.0 - PolyBlep(p, dt);
    }
    // A triangle has corners but no jumps, so it needs no PolyBlep. Phase 0.25 gives the peak of 1
    // and 0.75 the low of -1.
    case Wave::Triangle:
      // Shifted a quarter cycle so it starts at zero, rising.
      return 1.0 - 4.0 * std::fabs(Wrap(phase + 0.25) - 0.5);
  }
  return 0.0;
}

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// Filter cutoffs are kept where the maths stays stable.
double SafeHz(float hz) { return std::clamp(static_cast<double>(hz), 1.0, kRate * 0.45); }

// Two-pole section, direct form I so it tolerates coefficients changing as a sweep runs.
struct Biquad {
  // These starting coefficients pass the input through unchanged until a design method sets
  // others.
  double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
  double x1 = 0, x2 = 0, y1 = 0, y2 = 0;

  // Gain is 1 at the centre whatever q is; a higher q only narrows the band. The floor on q
  // prevents a division by zero.
  void BandPass(double hz, double q) {
    double w = kTwoPi * SafeHz(static_cast<float>(hz)) / kRate;
    double alpha = std::sin(w) / (2.0 * std::max(q, 0.05));
    double a0 = 1.0 + alpha;
    b0 = alpha / a0;
    b1 = 0.0;
    b2 = -alpha / a0;
    a1 = -2.0 * std::cos(w) / a0;
    a2 = (1.0 - alpha) / a0;
  }
  // Gain is 1 at 0 Hz and equals q at the cutoff, so a q above about 0.7 makes a resonant peak
  // there.
  void LowPass(double hz, double q) {
    double w = kTwoPi * SafeHz(static_cast<float>(hz)) / kRate;
    double alpha = std::sin(w) / (2.0 * std::max(q, 0.05));
    double c = std::cos(w);
    double a0 = 1.0 + alpha;
    b0 = (1.0 - c) / 2.0 / a0;
    b1 = (1.0 - c) / a0;
    b2 = b0;
    a1 = -2.0 * c / a0;
    a2 = (1.0 - alpha) / a0;
  }
  double Step(double x) {
    double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    // The older values must move first; storing x in x1 before this would lose the previous input.
    x2 = x1;
    x1 = x;
    y2 = y1;
    y1 = y;
    return y;
  }
};

// Coefficients of a swept filter are refreshed this often; plenty smooth for sweeps.
constexpr size_t kCurveStride = 16;

// `design` writes new coefficients into the filter every kCurveStride samples, starting at sample
// 0, so the defaults are never heard. The past inputs and outputs stay in place across a refresh,
// which keeps a sweep continuous.
template <typename Design>
AudioClip RunBiquad(AudioClip clip, const Curve& hz, float q, Design design) {
  Biquad f;
  auto& s = clip.samples();
  for (size_t i = 0; i < s.size(); ++i) {
    if (i % kCurveStride == 0) design(f, hz(Time(i)), q);
    s[i] = static_cast<float>(f.Step(s[i]));
  }
  return clip;
}

// The share of the remaining distance that a smoother of the form y += a * (x - y) covers in one
// sample.
double OnePoleCoefficient(float hz) { return 1.0 - std::exp(-kTwoPi * SafeHz(hz) / kRate); }

// One-pole sections by the bilinear transform: exactly 0 dB (high-pass) or silence (low-pass) at
// the top of the band, where the simpler forms leak or sag.
template <bool kHigh>
AudioClip RunOnePole(AudioClip clip, const Curve& hz) {
  double b0 = 0.0, b1 = 0.0, a1 = 0.0, x1 = 0.0, y1 = 0.0;
  auto& s = clip.samples();
  for (size_t i = 0; i < s.size(); ++i) {
    if (i % kCurveStride == 0) {
      // At a quarter of the sample rate k is 1: the low-pass becomes the average of two
      // neighbouring samples and the high-pass half their difference. SafeHz keeps the angle below
      // 90 degrees, where the tangent has no finite value.
      double k = std::tan(std::numbers::pi * SafeHz(hz(Time(i))) / kRate);
      b0 = kHigh ? 1.0 / (1.0 + k) : k / (1.0 + k);
      b1 = kHigh ? -b0 : b0;
      a1 = (k - 1.0) / (k + 1.0);
    }
    double y = b0 * s[i] + b1 * x1 - a1 * y1;
    x1 = s[i];
    y1 = y;
    s[i] = static_cast<float>(y);
  }
  return clip;
}

}  // namespace

// Note 69 is 440 Hz and each 12 notes double it, so 81 gives 880 and 60 about 261.6. Fractions are
// allowed.
float MidiToHz(float midi) { return 440.0f * std::pow(2.0f, (midi - 69.0f) / 12.0f); }
// Amplitude, not power: -20 dB gives 0.1 and -6 dB about 0.5.
float DbToGain(float db) { return std::pow(10.0f, db / 20.0f); }

Curve Constant(float value) {
  return [value](float) { return value; };
}

// Holds `to` once the time is up: 100 to 200 over 2 s is 125 at 0.5 s and stays at 200 after 2 s.
Curve LinearRamp(float from, float to, float seconds) {
  return [=](float t) { return seconds <= 0.0f ? to : from + (to - from) * Clamp01(t / seconds); };
}

Curve ExpRamp(float from, float to, float seconds) {
  // Exponential needs both ends positive; fall back to a line otherwise.
  if (from <= 0.0f || to <= 0.0f) return LinearRamp(from, to, seconds);
  // Moves by equal ratios in equal times, which the ear hears as an even slide: 100 to 400 over 2
  // s passes 200 at 1 s.
  return [=](float t) { return seconds <= 0.0f ? to : from * std::pow(to / from, Clamp01(t / seconds)); };
}

Curve Glide(float from, float to, float timeConstant) {
  return [=](float t) { return timeConstant <= 0.0f ? to : to + (from - to) * std::exp(-t / timeConstant); };
}

Curve Vibrato(float base, float rateHz, float depthSemitones) {
  return [=](float t) {
    // The swing is even in semitones, not in hertz: a depth of 1 around 440 runs from about 415 to
    // 466.
    return base * std::pow(2.0f, depthSemitones * static_cast<float>(std::sin(kTwoPi * rateHz * t)) / 12.0f);
  };
}

AudioClip Tone(Wave wave, float hz, float seconds, float amplitude, float duty) {
  return Tone(wave, Constant(hz), seconds, amplitude, duty);
}

AudioClip Tone(Wave wave, const Curve& hz, float seconds, float amplitude, float duty) {
  std::vector<float> s = Buffer(seconds);
  double phase = 0.0;
  double d = std::clamp(static_cast<double>(duty), 0.01, 0.99);
  for (size_t i = 0; i < s.size(); ++i) {
    // The phase is summed step by step instead of computed as hz * t, so a changing pitch causes
    // no jumps. Frequencies are held between 0 and half the sample rate; at 0 the phase stands
    // still.
    double dt = std::clamp(static_cast<double>(hz(Time(i))) / kRate, 0.0, 0.5);
    s[i] = amplitude * static_cast<float>(WaveSample(wave, phase, std::max(dt, 1e-9), d));
    phase = Wrap(phase + dt);
  }
  return AudioClip("tone", std::move(s));
}

AudioClip Unison(Wave wave, float hz, float seconds, int voices, float spreadCents, float amplitude) {
  voices = std::max(voices, 1);
  std::vector<float> s = Buffer(seconds);
  for (int v = 0; v < voices; ++v) {
    // Spreads voices evenly on both sides of the pitch: three voices and 10 cents give -10, 0 and
    // 10. One voice is a separate case because voices - 1 would be a zero divisor.
    float cents = voices == 1 ? 0.0f : spreadCents * (2.0f * v / (voices - 1) - 1.0f);
    double dt = hz * std::pow(2.0, cents / 1200.0) / kRate;
    // Spread the start phases so the voices do not line up into one loud spike.
    double phase = Wrap(0.618034 * v);
    for (size_t i = 0; i < s.size(); ++i) {
      s[i] += static_cast<float>(WaveSample(wave, phase, dt, 0.5));
      phase = Wrap(phase + dt);
    }
  }
  // Uncorrelated voices add in power, so level by the square root of their number.
  float g = amplitude / std::sqrt(static_cast<float>(voices));
  // Four voices are scaled by a half, so moments when they all line up can still come near twice
  // `amplitude`.
  for (float& x : s) x *= g;
  return AudioClip("unison", std::move(s));
}

AudioClip FM(float carrierHz, float ratio, float index, float seconds, float indexDecay, float amplitude) {
  std::vector<float> s = Buffer(seconds);
  for (size_t i = 0; i < s.size(); ++i) {
    double t = i / kRate;
    // The index sets how strong the overtones are, so letting it fall gives a bright start that
    // mellows; it drops to about 37% after `indexDecay` seconds. Zero or less keeps it constant.
    double idx = indexDecay > 0.0f ? index * std::exp(-t / indexDecay) : index;
    double mod = std::sin(kTwoPi * carrierHz * ratio * t);
    s[i] = amplitude * static_cast<float>(std::sin(kTwoPi * carrierHz * t + idx * mod));
  }
  return AudioClip("fm", std::move(s));
}

// A plucked string by the Karplus-Strong method: a delay line one period long is filled with noise
// and read in a circle, each sample being replaced by a slightly quieter average with its
// neighbour. High overtones die first, as on a real string.
AudioClip Pluck(float hz, float seconds, float brightness, uint64_t seed, float amplitude) {
  std::vector<float> s = Buffer(seconds);
  if (s.empty() || hz <= 0.0f) return AudioClip("pluck", std::move(s));
  // The averaging in the loop adds half a sample of delay.
  size_t period = std::max<size_t>(2, static_cast<size_t>(std::lround(kRate / hz - 0.5)));
  // A true period of 200.8 samples gives a line of 200, which with the filter's half sample makes
  // 200.5. Rounding to whole samples leaves high notes slightly off pitch.
  std::vector<double> line(period);
  Rng rng(seed);
  // The excitation: noise, low-passed for a duller pluck.
  double a = OnePoleCoefficient(200.0f + 12000.0f * Clamp01(brightness) * Clamp01(brightness));
  double y = 0.0, mean = 0.0;
  for (double& v : line) {
    y += a * (rng.Range(-1.0f, 1.0f) - y);
    v = y;
    mean += y;
  }
  mean /= period;
  // Starts just above zero so that the division below is defined even if the line is all zeros.
  double peak = 1e-9;
  for (double& v : line) {
    v -= mean;  // no DC, so the string does not start with a thump
    peak = std::max(peak, std::fabs(v));
  }
  for (double& v : line) v /= peak;
  // Loop gain that brings the string to -60 dB after `seconds` (the averaging filter takes a bit more).
  double g = std::pow(0.001, 1.0 / (hz * std::max(seconds, 0.01f)));
  // At 100 Hz and 2 s the line goes round 200 times, so each trip is scaled by the 200th root of
  // 0.001, about 0.966.
  size_t idx = 0;
  // The line is a circle, so the neighbour before slot 0 is the last slot.
  double prev = line[period - 1];
  for (size_t i = 0; i < s.size(); ++i) {
    double cur = line[idx];
    s[i] = amplitude * static_cast<float>(cur);
    line[idx] = g * 0.5 * (cur + prev);
    // Keeps the value read, not the one just written, so the average uses samples of the same
    // trip.
    prev = cur;
    idx = (idx + 1) % period;
  }
  return AudioClip("pluck", std::move(s));
}

AudioClip Noise(NoiseColor color, float seconds, uint64_t seed, float amplitude) {
  std::vector<float> s = Buffer(seconds);
  Rng rng(seed);
  // Pink: Paul Kellet's filter bank; brown: a leaky integrator. Scales bring both near full scale.
  double b0 = 0, b1 = 0, b2 = 0, b3 = 0, b4 = 0, b5 = 0, b6 = 0, brown = 0;
  for (float& x : s) {
    double w = rng.Range(-1.0f, 1.0f);
    double v = w;
    if (color == NoiseColor::Pink) {
      b0 = 0.99886 * b0 + w * 0.0555179;
      b1 = 0.99332 * b1 + w * 0.0750759;
      b2 = 0.96900 * b2 + w * 0.1538520;
      b3 = 0.86650 * b3 + w * 0.3104856;
      b4 = 0.55000 * b4 + w * 0.5329522;
      b5 = -0.7616 * b5 - w * 0.0168980;
      // b6 is read before it is updated, so it adds the previous white sample.
      v = (b0 + b1 + b2 + b3 + b4 + b5 + b6 + w * 0.5362) * 0.2;
      b6 = w * 0.115926;
    } else if (color == NoiseColor::Brown) {
      // The division pulls the sum back towards zero and keeps it within -1..1; a plain running
      // sum would wander off. Scaled by 3.5 it can pass 1, which is why the clamp below is needed.
      brown = (brown + 0.02 * w) / 1.02;
      v = brown * 3.5;
    }
    x = amplitude * static_cast<float>(std::clamp(v, -1.0, 1.0));
  }
  return AudioClip("noise", std::move(s));
}

float AdsrGain(const Adsr& env, float gate, float t) {
  if (t < 0.0f) return 0.0f;
  const float sustain = Clamp01(env.sustain);
  // Level while the key is held.
  auto held = [&](float u) {
    // An attack of zero or less fails this test, so the division is never reached with a zero.
    if (u < env.attack) return u / env.attack;
    u -= std::max(env.attack, 0.0f);
    if (u < env.decay) {
      // With sustain 0.5, halfway through the decay r is 0.5 and the level is 0.5 + 0.5 * 0.25 =
      // 0.625.
      float r = 1.0f - u / env.decay;
      return sustain + (1.0f - sustain) * r * r;  // curved: quick drop, gentle landing
    }
    return sustain;
  };
  if (t < gate) return held(t);
  float u = t - gate;
  // Also keeps a release of zero from becoming a divisor below.
  if (u >= env.release) return 0.0f;
  float r = 1.0f - u / env.release;
  // The release starts from the level reached at the gate, not from sustain: a key let go halfway
  // through the attack fades from 0.5, without a jump.
  return held(gate) * r * r;
}

AudioClip Envelope(AudioClip clip, const Adsr& env, float gate) {
  auto& s = clip.samples();
  // Cuts what the envelope would silence anyway; a shorter clip is not lengthened.
  s.resize(std::min(s.size(), static_cast<size_t>(AudioClip::SamplesFor(gate + std::max(env.release, 0.0f)))));
  for (size_t i = 0; i < s.size(); ++i) s[i] *= AdsrGain(env, gate, Time(i));
  return clip;
}

AudioClip Decay(AudioClip clip, float t60, float attack) {
  auto& s = clip.samples();
  // ln(1000): e-folding times to fall 60 dB.
  const double k = t60 > 0.0f ? 6.907755 / t60 : 1e9;
  const size_t attackSamples = AudioClip::SamplesFor(attack);
  for (size_t i = 0; i < s.size(); ++i) {
    // With t60 0.5 the level at 0.25 s is about 0.032, or -30 dB. A t60 of zero or less makes k so
    // large that nothing after the first sample is heard.
    double g = std::exp(-k * (i / kRate));
    if (i < attackSamples) g *= static_cast<double>(i) / attackSamples;
    s[i] = static_cast<float>(s[i] * g);
  }
  return clip;
}

AudioClip FadeIn(AudioClip clip, float seconds) {
  auto& s = clip.samples();
  size_t n = std::min(s.size(), static_cast<size_t>(AudioClip::SamplesFor(seconds)));
  for (size_t i = 0; i < n; ++i) s[i] *= static_cast<float>(i) / n;
  return clip;
}

AudioClip FadeOut(AudioClip clip, float seconds) {
  auto& s = clip.samples();
  size_t n = std::min(s.size(), static_cast<size_t>(AudioClip::SamplesFor(seconds)));
  // Counts back from the end: with n = 4 the last samples are scaled by 0.75, 0.5, 0.25 and 0, so
  // the clip ends at zero.
  for (size_t i = 0; i < n; ++i) s[s.size() - 1 - i] *= static_cast<float>(i) / n;
  return clip;
}

// A single pole falls off gently, by 6 dB per octave; ResonantLowPass has two and falls at twice
// that rate.
AudioClip LowPass(AudioClip clip, float cutoffHz) { return LowPass(std::move(clip), Constant(cutoffHz)); }
AudioClip LowPass(AudioClip clip, const Curve& cutoffHz) {
  return RunOnePole<false>(std::move(clip), cutoffHz);
}
AudioClip HighPass(AudioClip clip, float cutoffHz) { return HighPass(std::move(clip), Constant(cutoffHz)); }
AudioClip HighPass(AudioClip clip, const Curve& cutoffHz) {
  return RunOnePole<true>(std::move(clip), cutoffHz);
}

AudioClip BandPass(AudioClip clip, float centerHz, float q) { return BandPass(std::move(clip), Constant(centerHz), q); }
AudioClip BandPass(AudioClip clip, const Curve& centerHz, float q) {
  return RunBiquad(std::move(clip), centerHz, q, [](Biquad& f, float hz, float qq) { f.BandPass(hz, qq); });
}

AudioClip ResonantLowPass(AudioClip clip, const Curve& cutoffHz, float q) {
  return RunBiquad(std::move(clip), cutoffHz, q, [](Biquad& f, float hz, float qq) { f.LowPass(hz, qq); });
}

AudioClip Gain(AudioClip clip, float gain) {
  for (float& x : clip.samples()) x *= gain;
  return clip;
}

AudioClip Normalize(AudioClip clip, float peak) {
  const float target = std::clamp(peak, 0.0f, 1.0f);
  const float current = clip.Peak();
  // A silent clip has no gain that would reach the target, and dividing by its peak of 0 would
  // fill it with invalid numbers.
  if (current <= 0.0f || !std::isfinite(current)) return clip;
  const float g = target / current;
  // The clamp catches float rounding that could land a hair above the target.
  for (float& x : clip.samples()) x = std::clamp(x * g, -target, target);
  return clip;
}

AudioClip Saturate(AudioClip clip, float drive) {
  if (drive <= 0.0f) return clip;
  // Scales so that an input of 1 still comes out as 1 while quiet samples rise: with drive 2, 0.1
  // becomes about 0.2.
  const float norm = 1.0f / std::tanh(drive);
  for (float& x : clip.samples()) x = std::tanh(drive * x) * norm;
  return clip;
}

AudioClip Bitcrush(AudioClip clip, int bits, int hold) {
  // Steps per unit of amplitude: 3 bits give 8 / 2 = 4, so 0.3 is rounded to 0.25.
  const float levels = static_cast<float>(1 << std::clamp(bits, 1, 24)) / 2.0f;
  hold = std::max(hold, 1);
  auto& s = clip.samples();
  float held = 0.0f;
  for (size_t i = 0; i < s.size(); ++i) {
    if (i % hold == 0) held = std::round(s[i] * levels) / levels;
    s[i] = held;
  }
  return clip;
}

// Reads the clip at another speed, so length changes with pitch. Up 12 semitones the ratio is 2,
// and 5 samples become 3, taken from positions 0, 2 and 4; positions between samples are
// interpolated.
AudioClip Pitch(AudioClip clip, float semitones) {
  const double ratio = std::pow(2.0, semitones / 12.0);
  const auto& in = clip.samples();
  // size() - 1 would wrap to a huge number on an empty clip.
  if (in.empty()) return clip;
  const size_t n = static_cast<size_t>(std::floor((in.size() - 1) / ratio)) + 1;
  std::vector<float> out(n);
  for (size_t i = 0; i < n; ++i) {
    double pos = i * ratio;
    size_t j = static_cast<size_t>(pos);
    double f = pos - j;
    float b = j + 1 < in.size() ? in[j + 1] : in[j];
    out[i] = static_cast<float>(in[j] + (b - in[j]) * f);
  }
  // `in` refers to these same samples, so they can be replaced only after the loop has finished
  // reading.
  clip.samples() = std::move(out);
  return clip;
}

AudioClip Reverse(AudioClip clip) {
  std::reverse(clip.samples().begin(), clip.samples().end());
  return clip;
}

AudioClip Trim(AudioClip clip, float thresholdDb) {
  auto& s = clip.samples();
  // The threshold is relative to the clip's own peak: -60 dB keeps everything up to the last
  // sample above a thousandth of it. A silent clip has a limit of 0 and is trimmed to nothing.
  const float limit = clip.Peak() * DbToGain(thresholdDb);
  size_t end = s.size();
  while (end > 0 && std::fabs(s[end - 1]) <= limit) --end;
  s.resize(end);
  return clip;
}

AudioClip Mix(std::vector<Layer> layers) {
  size_t length = 0;
  for (const Layer& l : layers)
    length = std::max(length, AudioClip::SamplesFor(std::max(l.offset, 0.0f)) + l.clip.samples().size());
  std::vector<float> out(length, 0.0f);
  for (const Layer& l : layers) {
    // Computed exactly as in the length pass above, so no layer writes past the end. Layers are
    // summed without scaling, so loud ones can add up beyond full scale.
    size_t start = AudioClip::SamplesFor(std::max(l.offset, 0.0f));
    const auto& s = l.clip.samples();
    for (size_t i = 0; i < s.size(); ++i) out[start + i] += l.gain * s[i];
  }
  return AudioClip(layers.empty() ? std::string("mix") : layers.front().clip.name(), std::move(out));
}

AudioClip Echo(AudioClip clip, float delay, float feedback, float wet) {
  // At least one sample, since d is the ring's size and the divisor of i % d.
  const size_t d = std::max(1, AudioClip::SamplesFor(delay));
  feedback = std::clamp(feedback, 0.0f, 0.95f);
  // Repeats until they are 60 dB down (at least one repeat).
  size_t repeats = feedback > 0.0f ? static_cast<size_t>(std::ceil(std::log(0.001) / std::log(feedback))) : 1;
  // Feedback 0.5 needs 10 repeats to fall 60 dB, and the top value of 0.95 needs 135.
  repeats = std::clamp<size_t>(repeats, 1, 200);
  const auto& in = clip.samples();
  std::vector<float> out(in.size() + d * repeats, 0.0f);
  // The delayed signal; only its last d samples are ever read again, so a ring holds it.
  std::vector<float> line(d, 0.0f);
  double lp = 0.0;
  const double a = OnePoleCoefficient(5000.0f);  // each repeat a little darker, like tape
  for (size_t i = 0; i < out.size(); ++i) {
    float x = i < in.size() ? in[i] : 0.0f;
    float& slot = line[i % d];  // holds the delayed sample of i - d until overwritten
    float delayed = 0.0f;
    if (i >= d) {
      // The slot still holds the echo from d samples ago, so this must be read before the slot is
      // overwritten below. Feeding it back makes each repeat quieter by `feedback` and filters it
      // once more.
      float src = (i - d < in.size() ? in[i - d] : 0.0f) + feedback * slot;
      lp += a * (src - lp);
      delayed = static_cast<float>(lp);
    }
    slot = delayed;
    out[i] = x + wet * delayed;
  }
  clip.samples() = std::move(out);
  return clip;
}

// Eight comb filters run side by side to make the decaying echoes, then four allpasses in a row
// blur them into a dense tail. The lengths differ so that the echoes do not fall together.
AudioClip Reverb(AudioClip clip, float room, float damping, float wet, float tail) {
  // Freeverb's tunings (samples at 44.1 kHz), mono.
  static constexpr std::array<int, 8> kCombs = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
  static constexpr std::array<int, 4> kAllpasses = {556, 441, 341, 225};
  // Runs from 0.7 to 0.98. It must stay below 1, or the combs would never die away.
  const float feedback = 0.7f + 0.28f * Clamp01(room);
  const float damp = 0.4f * Clamp01(damping);
  wet = Clamp01(wet);

  struct Comb {
    std::vector<float> buf;
    size_t i = 0;
    float store = 0.0f;
  };
  struct Allpass {
    std::vector<float> buf;
    size_t i = 0;
  };
  std::array<Comb, 8> combs;
  std::array<Allpass, 4> allpasses;
  for (size_t k = 0; k < combs.size(); ++k) combs[k].buf.assign(kCombs[k], 0.0f);
  for (size_t k = 0; k < allpasses.size(); ++k) allpasses[k].buf.assign(kAllpasses[k], 0.0f);

  const auto& in = clip.samples();
  // The extra room lets the sound ring on after the input ends; with a tail of 0 it is cut off at
  // the clip's old length.
  std::vector<float> out(in.size() + AudioClip::SamplesFor(std::max(tail, 0.0f)), 0.0f);
  for (size_t n = 0; n < out.size(); ++n) {
    float x = n < in.size() ? in[n] : 0.0f;
    float input = x * 0.015f;
    float acc = 0.0f;
    for (Comb& c : combs) {
      float y = c.buf[c.i];
      // A low-pass inside the loop: the more damping, the faster high frequencies fade from one
      // trip to the next.
      c.store = y * (1.0f - damp) + c.store * damp;
      c.buf[c.i] = input + c.store * feedback;
      c.i = (c.i + 1) % c.buf.size();
      acc += y;
    }
    for (Allpass& a : allpasses) {
      float b = a.buf[a.i];
      float y = b - acc;
      a.buf[a.i] = acc + b * 0.5f;
      a.i = (a.i + 1) % a.buf.size();
      acc = y;
    }
    // wet crossfades: 0 returns the input alone and 1 the reverberation alone.
    out[n] = x * (1.0f - wet) + acc * 3.0f * wet;
  }
  clip.samples() = std::move(out);
  return clip;
}

bool WriteWav(const AudioClip& clip, const std::string& path) {
  // Closes the file on each return path; the deleter is not run for a null pointer.
  std::unique_ptr<FILE, int (*)(FILE*)> f(std::fopen(path.c_str(), "wb"), &std::fclose);
  if (!f) {
    Log::Error("Audio: cannot write WAV file '{}': {}", path, std::strerror(errno));
    return false;
  }
  const auto& s = clip.samples();
  const uint32_t dataBytes = static_cast<uint32_t>(s.size() * 2);
  // Writes the lowest byte first by shifting, as WAV requires, whatever the byte order of the
  // machine.
  auto u32 = [&](uint32_t v) {
    unsigned char b[4] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8),
                          static_cast<unsigned char>(v >> 16), static_cast<unsigned char>(v >> 24)};
    std::fwrite(b, 1, 4, f.get());
  };
  auto u16 = [&](uint16_t v) {
    unsigned char b[2] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8)};
    std::fwrite(b, 1, 2, f.get());
  };
  std::fwrite("RIFF", 1, 4, f.get());
  // Counts the bytes after this field: 4 for "WAVE", 24 for the format chunk and 8 for the data
  // chunk's header, plus the samples.
  u32(36 + dataBytes);
  std::fwrite("WAVEfmt ", 1, 8, f.get());
  u32(16);
  u16(1);  // PCM
  u16(AudioClip::kChannels);
  u32(AudioClip::kSampleRate);
  u32(AudioClip::kSampleRate * AudioClip::kChannels * 2);
  u16(AudioClip::kChannels * 2);
  u16(16);
  std::fwrite("data", 1, 4, f.get());
  u32(dataBytes);
  // The scale of 32767 keeps 1.0 inside 16 bits; -1.0 becomes -32767 and 0.5 becomes 16384.
  for (float x : s) u16(static_cast<uint16_t>(static_cast<int16_t>(std::lround(std::clamp(x, -1.0f, 1.0f) * 32767.0f))));
  // Single writes are not checked, since the stream remembers an error. The flush matters because
  // a full disk may show only when buffered bytes are written out.
  if (std::ferror(f.get()) || std::fflush(f.get()) != 0) {
    Log::Error("Audio: writing WAV file '{}' failed: {}", path, std::strerror(errno));
    return false;
  }
  return true;
}

}  // namespace engine::Synth
