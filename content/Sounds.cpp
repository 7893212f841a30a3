#include "content/Sounds.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "engine/audio/Audio.h"
#include "engine/audio/Sequencer.h"
#include "engine/audio/Synth.h"
#include "engine/core/Random.h"

namespace content {
namespace {

using engine::AudioClip;
using engine::Rng;
using namespace engine::Synth;

constexpr double kRate = AudioClip::kSampleRate;
constexpr float kTwoPi = 6.28318530718f;

ClipPtr Share(AudioClip c) { return std::make_shared<const AudioClip>(std::move(c)); }

AudioClip Named(AudioClip c, std::string name) {
  c.SetName(std::move(name));
  return c;
}

// Mix() takes its layers by value and an initializer list can only be copied from, so small
// mixes go through here to move their clips instead.
AudioClip Sum(Layer&& a, Layer&& b = {}, Layer&& c = {}, Layer&& d = {}, Layer&& e = {}) {
  std::vector<Layer> layers;
  for (Layer* l : {&a, &b, &c, &d, &e})
    if (!l->clip.empty()) layers.push_back(std::move(*l));
  return Mix(std::move(layers));
}

// Adds `other` times `gain` into `into`, lengthening it if needed. Long loops are mixed this way,
// one bus at a time, so only the running mix and the newest bus are alive together.
AudioClip AddInto(AudioClip into, const AudioClip& other, float gain) {
  auto& s = into.samples();
  const auto& o = other.samples();
  if (o.size() > s.size()) s.resize(o.size(), 0.0f);
  for (size_t i = 0; i < o.size(); ++i) s[i] += gain * o[i];
  return into;
}

// Levels a finished one-shot: drops the inaudible tail and sets the peak.
AudioClip Finish(AudioClip c, float peak, std::string name) {
  return Named(Normalize(Trim(std::move(c), -60.0f), peak), std::move(name));
}

// Multiplies the clip by gain(t), t in seconds.
template <typename F>
AudioClip Shape(AudioClip c, F gain) {
  auto& s = c.samples();
  for (size_t i = 0; i < s.size(); ++i) s[i] *= gain(static_cast<float>(i / kRate));
  return c;
}

// Makes a sound 2^octaves times higher and faster, then slows it back down. For dark sounds
// (pads, basses, filtered brass) the resampling is inaudible and synthesis runs on a fraction of
// the samples. `make(k)` must multiply its frequencies by k and divide its times by k.
template <typename F>
AudioClip Downshift(int octaves, F make) {
  const float k = static_cast<float>(1 << octaves);
  return Pitch(make(k), -12.0f * static_cast<float>(octaves));
}

// An envelope for a sound made k times faster.
Adsr Faster(Adsr env, float k) { return Adsr{env.attack / k, env.decay / k, env.sustain, env.release / k}; }

// A sine dying away exponentially to -60 dB at t60, after a short linear attack: the same as
// Decay(Tone(Sine)) but made by turning a phasor, with no trigonometry per sample. Struck
// objects are sums of many of these.
AudioClip DampedSine(float hz, float t60, float attack = 0.0005f) {
  std::vector<float> s(static_cast<size_t>(AudioClip::SamplesFor(t60)));
  const double w = 2.0 * 3.14159265358979 * hz / kRate;
  const double r = std::exp(-6.907755 / (static_cast<double>(t60) * kRate));
  const double c = std::cos(w) * r, sn = std::sin(w) * r;
  const size_t attackSamples = static_cast<size_t>(AudioClip::SamplesFor(attack));
  double x = 1.0, y = 0.0;
  for (size_t i = 0; i < s.size(); ++i) {
    double g = i < attackSamples ? static_cast<double>(i) / attackSamples : 1.0;
    s[i] = static_cast<float>(y * g);
    const double nx = x * c - y * sn;
    y = x * sn + y * c;
    x = nx;
  }
  return AudioClip("sine", std::move(s));
}

// Sine lookup with linear interpolation; phase in cycles, [0, 1).
class SineTable {
 public:
  SineTable() {
    for (size_t i = 0; i <= kSize; ++i) table_[i] = static_cast<float>(std::sin(2.0 * 3.14159265358979 * i / kSize));
  }
  float operator()(double phase) const {
    const double x = phase * kSize;
    const size_t i = static_cast<size_t>(x);
    const float f = static_cast<float>(x - static_cast<double>(i));
    return table_[i] + (table_[i + 1] - table_[i]) * f;
  }

 private:
  static constexpr size_t kSize = 4096;
  std::array<float, kSize + 1> table_{};
};

const SineTable& Sine() {
  static const SineTable table;
  return table;
}

// Synth::FM with table sines and a recursive index decay: the same sound for a fraction of the
// cost, which matters for the many long bell notes.
AudioClip FastFM(float carrierHz, float ratio, float index, float seconds, float indexDecay) {
  std::vector<float> s(static_cast<size_t>(AudioClip::SamplesFor(seconds)));
  const SineTable& sine = Sine();
  const double dc = carrierHz / kRate, dm = carrierHz * ratio / kRate;
  const double fall = indexDecay > 0.0f ? std::exp(-1.0 / (static_cast<double>(indexDecay) * kRate)) : 1.0;
  // The modulation moves the phase by at most index / 2pi cycles; the offset keeps it positive
  // so a cast can wrap it.
  const double offset = std::ceil(index / (2.0 * 3.14159265358979)) + 1.0;
  double pc = 0.0, pm = 0.0, idx = index / (2.0 * 3.14159265358979);
  for (float& x : s) {
    double p = pc + idx * sine(pm) + offset;
    x = sine(p - static_cast<double>(static_cast<int64_t>(p)));
    pc += dc;
    while (pc >= 1.0) pc -= 1.0;
    pm += dm;
    while (pm >= 1.0) pm -= 1.0;
    idx *= fall;
  }
  return AudioClip("fm", std::move(s));
}

// Amplitude wobble: a shimmer at a few hertz, a growl at a few tens.
AudioClip Tremolo(AudioClip c, float rateHz, float depth) {
  return Shape(std::move(c), [=](float t) { return 1.0f - depth * 0.5f * (1.0f + std::sin(kTwoPi * rateHz * t)); });
}

// A struck object: decaying sine partials at ratios of the base pitch.
struct Mode {
  float ratio;
  float level;
  float t60;
};
AudioClip Modal(float baseHz, std::initializer_list<Mode> modes) {
  std::vector<Layer> layers;
  for (const Mode& m : modes) layers.push_back({DampedSine(baseHz * m.ratio, m.t60), 0.0f, m.level});
  return Mix(std::move(layers));
}

// A short band of noise: the contact of a hit, a crack, a tick.
AudioClip Burst(NoiseColor color, float centerHz, float q, float t60, uint64_t seed) {
  return Decay(BandPass(Noise(color, t60, seed), centerHz, q), t60, 0.0003f);
}

// A bell: two-operator FM whose brightness falls away faster than its tone.
AudioClip Bell(float hz, float t60, float ratio = 3.5f, float index = 2.0f) {
  return Decay(FastFM(hz, ratio, index, t60, t60 * 0.2f), t60, 0.001f);
}

// A falling sine: the weight of a blow.
AudioClip Thump(float fromHz, float toHz, float drop, float t60) {
  return Decay(Tone(Wave::Sine, Glide(fromHz, toHz, drop), t60), t60, 0.0015f);
}

// ---- Loops ----

// Adds whatever runs past `length` samples back onto the start, as the next pass of the loop
// would, so effects with tails leave no seam.
AudioClip WrapTail(AudioClip c, size_t length) {
  auto& s = c.samples();
  for (size_t i = length; i < s.size(); ++i) s[(i - length) % length] += s[i];
  s.resize(length, 0.0f);
  return c;
}

// Reverb for long loops, run at half the sample rate: a reverb tail is dark, so nothing audible
// is lost, and the loops are most of the bank's work. The room is rescaled because each comb
// pass now takes twice as long.
AudioClip LoopReverb(AudioClip c, float room, float damping, float wet, float tail) {
  const auto& in = c.samples();
  const size_t n = in.size();
  std::vector<float> half(n / 2);
  for (size_t i = 0; i < half.size(); ++i) half[i] = 0.5f * (in[2 * i] + in[2 * i + 1]);
  const float feedback = 0.7f + 0.28f * std::clamp(room, 0.0f, 1.0f);
  const float halfRoom = std::clamp((feedback * feedback - 0.7f) / 0.28f, 0.0f, 1.0f);
  AudioClip wash = Reverb(AudioClip("wash", std::move(half)), halfRoom, damping, 1.0f, tail / 2.0f);
  const auto& w = wash.samples();
  std::vector<float> out(std::max(n, 2 * w.size()), 0.0f);
  for (size_t i = 0; i < n; ++i) out[i] = (1.0f - wet) * in[i];
  for (size_t i = 0; i + 1 < w.size(); ++i) {
    out[2 * i] += wet * w[i];
    out[2 * i + 1] += wet * 0.5f * (w[i] + w[i + 1]);
  }
  AudioClip result(c.name(), std::move(out));
  return WrapTail(std::move(result), n);
}

// Ducks after every beat so the kick cuts through the pads. The loop holds whole beats, so the
// pumping lines up across the seam.
AudioClip Pump(AudioClip c, double beatSeconds, float depth, float release) {
  // One beat of the gain curve, reused for every beat.
  const double beatSamples = beatSeconds * kRate;
  std::vector<float> curve(static_cast<size_t>(std::ceil(beatSamples)) + 1);
  for (size_t i = 0; i < curve.size(); ++i) {
    float phase = static_cast<float>(i / kRate);
    float env = phase < 0.004f ? phase / 0.004f : std::exp(-(phase - 0.004f) / release);
    curve[i] = 1.0f - depth * env;
  }
  auto& s = c.samples();
  for (size_t i = 0; i < s.size(); ++i) {
    double beatStart = std::floor(i / beatSamples) * beatSamples;
    s[i] *= curve[std::min(curve.size() - 1, static_cast<size_t>(i - beatStart))];
  }
  return c;
}

AudioClip LoopEcho(AudioClip c, float delay, float feedback, float wet) {
  const size_t n = c.samples().size();
  return WrapTail(Echo(std::move(c), delay, feedback, wet), n);
}

std::string Repeat(std::string_view s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) {
    out += s;
    out += ' ';
  }
  return out;
}

// A note held for `steps` steps: "C4 - - -".
std::string Hold(std::string_view note, int steps) {
  std::string out(note);
  for (int i = 1; i < steps; ++i) out += " -";
  return out + ' ';
}

// Replaces the placeholders R (root) and O (octave above) of a one-bar pattern with notes.
std::string Fill(std::string_view pattern, std::string_view root, std::string_view octave) {
  std::string out;
  for (char ch : pattern) {
    if (ch == 'R')
      out += root;
    else if (ch == 'O')
      out += octave;
    else
      out += ch;
  }
  return out + ' ';
}

std::string Midi(int midi) { return std::to_string(midi); }

// A phrase of a loop: it must repeat a whole number of times in `loopSteps`, or a miscounted line
// of music would drift out of step with the rest.
Phrase Fits(std::string_view text, int loopSteps) {
  Phrase p = ParsePhrase(text);
  if (p.steps <= 0 || loopSteps % p.steps != 0)
    throw std::logic_error("music phrase of " + std::to_string(p.steps) + " steps does not fit a loop of " +
                           std::to_string(loopSteps) + ": " + std::string(text.substr(0, 40)));
  return p;
}

// A phrase followed by rests up to `steps` steps (a one-shot tune with room for its tails).
Phrase Padded(std::string_view text, int steps) {
  Phrase p = ParsePhrase(text);
  if (p.steps > steps) throw std::logic_error("music phrase is longer than " + std::to_string(steps) + " steps");
  p.steps = steps;
  return p;
}

// An arpeggio over a chord, one note per `every` steps; in `order`, 4 and up are the tones an
// octave higher. The beat notes get the accent.
std::string Arp(const std::array<int, 4>& tones, std::initializer_list<int> order, int every, float accent,
                float soft) {
  std::string out;
  int step = 0;
  for (int idx : order) {
    out += Midi(tones[static_cast<size_t>(idx % 4)] + 12 * (idx / 4)) + ':' +
           std::to_string(step % 4 == 0 ? accent : soft).substr(0, 4) + ' ';
    for (int k = 1; k < every; ++k) out += ". ";
    step += every;
  }
  return out;
}

// A touch of tape-like saturation glues the buses together.
AudioClip Master(AudioClip mix, float peak, float drive) {
  return Normalize(Saturate(Normalize(std::move(mix), 1.0f), drive), peak);
}

// ---- Instruments ----

Instrument SoftKick() {
  return [](float, float, float v) {
    AudioClip body = Thump(120.0f, 48.0f, 0.035f, 0.45f);
    AudioClip knock = Burst(NoiseColor::Pink, 1200.0f, 0.7f, 0.02f, 41);
    return Gain(LowPass(Sum({std::move(body), 0, 1.0f}, {std::move(knock), 0, 0.15f}), 2500.0f), 0.7f * v);
  };
}

Instrument PunchyKick() {
  return [](float, float, float v) {
    AudioClip body = Thump(170.0f, 50.0f, 0.03f, 0.42f);
    AudioClip click = Decay(HighPass(Noise(NoiseColor::White, 0.012f, 13), 2000.0f), 0.01f, 0.0002f);
    AudioClip beater = Burst(NoiseColor::White, 3500.0f, 1.0f, 0.015f, 17);
    AudioClip k = Sum({std::move(body), 0, 1.0f}, {std::move(click), 0, 0.35f}, {std::move(beater), 0, 0.3f});
    return Gain(Saturate(std::move(k), 1.8f), 0.95f * v);
  };
}

Instrument Snare() {
  return [](float, float, float v) {
    AudioClip tone = Decay(Tone(Wave::Triangle, Glide(240.0f, 175.0f, 0.02f), 0.16f), 0.12f, 0.0005f);
    AudioClip overtone = DampedSine(330.0f, 0.07f);
    AudioClip rattle = Decay(BandPass(Noise(NoiseColor::White, 0.26f, 23), 4500.0f, 0.5f), 0.22f, 0.0005f);
    AudioClip s = Sum({std::move(tone), 0, 0.6f}, {std::move(overtone), 0, 0.25f}, {std::move(rattle), 0, 0.9f});
    return Gain(Saturate(std::move(s), 1.5f), 0.6f * v);
  };
}

Instrument Clap() {
  return [](float, float, float v) {
    // Several hands a few milliseconds apart, then the room.
    std::vector<Layer> layers;
    for (int k = 0; k < 4; ++k)
      layers.push_back({Burst(NoiseColor::White, 1300.0f, 1.4f, 0.02f, 101 + k), 0.009f * k, k == 3 ? 1.0f : 0.7f});
    layers.push_back({Burst(NoiseColor::White, 1100.0f, 0.9f, 0.22f, 111), 0.027f, 0.45f});
    return Gain(HighPass(Mix(std::move(layers)), 500.0f), 0.55f * v);
  };
}

Instrument Rim() {
  return [](float, float, float v) {
    AudioClip wood = Modal(1700.0f, {{1.0f, 1.0f, 0.05f}, {1.58f, 0.4f, 0.03f}});
    AudioClip tick = Burst(NoiseColor::White, 3000.0f, 2.0f, 0.015f, 61);
    return Gain(Sum({std::move(wood), 0, 0.6f}, {std::move(tick), 0, 0.5f}), 0.3f * v);
  };
}

Instrument ClosedHat() {
  return [](float, float, float v) {
    AudioClip n = HighPass(HighPass(Noise(NoiseColor::White, 0.06f, 31), 7000.0f), 7000.0f);
    n = Decay(BandPass(std::move(n), 10500.0f, 0.7f), 0.045f, 0.0003f);
    return Gain(std::move(n), 0.45f * v);
  };
}

Instrument OpenHat() {
  return [](float, float, float v) {
    AudioClip n = HighPass(HighPass(Noise(NoiseColor::White, 0.22f, 37), 6500.0f), 6500.0f);
    AudioClip metal = Gain(HighPass(FastFM(3200.0f, 1.47f, 4.0f, 0.22f, 0.0f), 5000.0f), 0.15f);
    n = Decay(Sum({std::move(n), 0, 1.0f}, {std::move(metal), 0, 1.0f}), 0.2f, 0.001f);
    return Gain(std::move(n), 0.2f * v);
  };
}

Instrument Shaker() {
  return [](float, float, float v) {
    AudioClip n = BandPass(HighPass(Noise(NoiseColor::White, 0.08f, 43), 4500.0f), 8000.0f, 0.9f);
    n = Envelope(std::move(n), Adsr{0.012f, 0.03f, 0.3f, 0.04f}, 0.03f);
    return Gain(std::move(n), 0.35f * v);
  };
}

Instrument Crash() {
  return [](float, float, float v) {
    AudioClip wash = Decay(HighPass(Noise(NoiseColor::White, 1.8f, 71), 3500.0f), 1.7f, 0.002f);
    AudioClip ring = Decay(HighPass(FM(540.0f, 2.41f, 6.0f, 1.4f, 0.6f), 2000.0f), 1.3f, 0.002f);
    return Gain(Sum({std::move(wash), 0, 0.8f}, {std::move(ring), 0, 0.25f}), 0.3f * v);
  };
}

Instrument SoftBass() {
  return [](float hz, float seconds, float v) {
    AudioClip b = Downshift(2, [&](float k) {
      const float length = (seconds + 0.25f) / k;
      AudioClip m =
          Sum({Tone(Wave::Sine, hz * k, length), 0, 1.0f}, {Tone(Wave::Triangle, 2.0f * hz * k, length), 0, 0.35f});
      m = LowPass(std::move(m), 900.0f * k);
      return Envelope(std::move(m), Faster(Adsr{0.015f, 0.35f, 0.65f, 0.22f}, k), seconds / k);
    });
    return Gain(std::move(b), 0.5f * v);
  };
}

Instrument GrowlBass() {
  return [](float hz, float seconds, float v) {
    const float length = seconds + 0.05f;
    AudioClip b = Downshift(2, [&](float k) {
      AudioClip m = Sum({Unison(Wave::Saw, hz * k, length / k, 2, 9.0f), 0, 1.0f},
                        {Tone(Wave::Square, 0.5f * hz * k, length / k, 0.5f), 0, 1.0f});
      // The filter snaps open on each note and closes fast: a tight, plucky growl.
      m = ResonantLowPass(std::move(m), Glide(hz * 14.0f * k, hz * 2.5f * k, 0.07f / k), 3.0f);
      return Saturate(Envelope(std::move(m), Faster(Adsr{0.002f, 0.1f, 0.7f, 0.04f}, k), seconds / k), 2.5f);
    });
    return Gain(std::move(b), 0.42f * v);
  };
}

Instrument Pad() {
  return [](float hz, float seconds, float v) {
    AudioClip p = Downshift(2, [&](float k) {
      AudioClip u = Unison(Wave::Saw, hz * k, (seconds + 1.2f) / k, 3, 14.0f);
      u = LowPass(LowPass(std::move(u), 1100.0f * k), 2200.0f * k);
      return Gain(Envelope(std::move(u), Faster(Adsr{0.45f, 0.6f, 0.8f, 1.1f}, k), seconds / k), 0.16f * v);
    });
    return p;
  };
}

// Its echo is put on the whole track (LoopEcho): far cheaper than an echo per note.
Instrument Harp() {
  return [](float hz, float, float v) {
    AudioClip string = Pluck(hz, 1.4f, 0.35f + 0.2f * v, static_cast<uint64_t>(hz));
    return Gain(std::move(string), 0.32f * v);
  };
}

Instrument SoftBell() {
  return [](float hz, float, float v) {
    // A gentle FM ratio and a low index keep it round.
    AudioClip b = FastFM(hz, 3.0f, 1.1f, 2.4f, 0.5f);
    return Gain(Decay(std::move(b), 2.4f, 0.004f), 0.2f * v);
  };
}

Instrument SawLead() {
  return [](float hz, float seconds, float v) {
    AudioClip l = Downshift(1, [&](float k) {
      const float length = (seconds + 0.12f) / k;
      AudioClip saw = Unison(Wave::Saw, hz * k, length, 3, 11.0f);
      AudioClip edge = Tone(Wave::Square, Vibrato(2.0f * hz * k, 5.5f * k, 0.1f), length, 0.2f, 0.3f);
      AudioClip m = Sum({std::move(saw), 0, 1.0f}, {std::move(edge), 0, 1.0f});
      m = ResonantLowPass(std::move(m), Glide(hz * 9.0f * k, hz * 4.0f * k, 0.12f / k), 1.2f);
      return Gain(Envelope(std::move(m), Faster(Adsr{0.006f, 0.12f, 0.7f, 0.1f}, k), seconds / k), 0.2f * v);
    });
    return l;
  };
}

// Root, fifth and octave: a chord stab that fits major and minor alike.
Instrument PowerStab() {
  return [](float hz, float, float v) {
    std::vector<Layer> layers;
    for (float r : {1.0f, 1.4983f, 2.0f}) layers.push_back({Unison(Wave::Saw, hz * r, 0.22f, 2, 10.0f), 0, 1.0f});
    AudioClip s = ResonantLowPass(Mix(std::move(layers)), Glide(5000.0f, 900.0f, 0.05f), 1.6f);
    return Gain(Decay(std::move(s), 0.2f, 0.002f), 0.13f * v);
  };
}

Instrument SquareArp() {
  return [](float hz, float, float v) {
    AudioClip a = Tone(Wave::Square, hz, 0.16f, 1.0f, 0.3f);
    a = LowPass(Decay(std::move(a), 0.15f, 0.002f), Glide(7000.0f, 1400.0f, 0.04f));
    return Gain(std::move(a), 0.14f * v);
  };
}

Instrument Brass() {
  return [](float hz, float seconds, float v) {
    const float length = seconds + 0.35f;
    // Low notes are dark enough to be made two octaves up; high ones keep more of their edge.
    auto make = [&](float k) {
      AudioClip u = Unison(Wave::Saw, hz * k, length / k, 2, 8.0f);
      // Brass brightens as it is blown, then settles.
      auto cutoff = [hz, k](float tk) {
        const float t = tk * k;
        return k * hz * (1.5f + 5.5f * std::min(t / 0.05f, 1.0f) * (0.6f + 0.4f * std::exp(-t / 0.2f)));
      };
      u = ResonantLowPass(std::move(u), cutoff, 1.1f);
      return Gain(Envelope(std::move(u), Faster(Adsr{0.025f, 0.2f, 0.78f, 0.3f}, k), seconds / k), 0.3f * v);
    };
    return Downshift(hz < 500.0f ? 2 : 1, make);
  };
}

Instrument Timpani() {
  return [](float hz, float, float v) {
    AudioClip body =
        Downshift(2, [&](float k) { return Tone(Wave::Sine, Glide(hz * 1.08f * k, hz * k, 0.03f / k), 1.0f / k); });
    body = Decay(std::move(body), 1.0f, 0.002f);
    AudioClip overtone = DampedSine(hz * 1.5f, 0.5f, 0.002f);
    AudioClip skin = Burst(NoiseColor::Brown, 300.0f, 0.8f, 0.08f, 89);
    return Gain(Sum({std::move(body), 0, 1.0f}, {std::move(overtone), 0, 0.3f}, {std::move(skin), 0, 0.6f}), 0.6f * v);
  };
}

// Renders some tracks on the song's grid as one bus, so the bus can take its own effects.
AudioClip Bus(const Song& grid, std::vector<Track> tracks, const char* name) {
  Song s = grid;
  s.tracks = std::move(tracks);
  return Sequencer::Render(s, name);
}

// ---- Effects ----

struct PunchShape {
  float thumpFrom, thumpTo, thumpT60, bodyCut, smackHz, clickHz;
};
constexpr std::array<PunchShape, kPunchVariants> kPunches = {{
    {210.0f, 55.0f, 0.20f, 1100.0f, 1400.0f, 3600.0f},  // jab: tight
    {165.0f, 44.0f, 0.30f, 800.0f, 1050.0f, 2800.0f},   // hook: heavy
    {240.0f, 62.0f, 0.16f, 1500.0f, 2000.0f, 4400.0f},  // slap: bright
    {145.0f, 42.0f, 0.32f, 650.0f, 850.0f, 2400.0f},    // body blow: muffled
}};

AudioClip ClangSound(float base, uint64_t seed, bool scrape) {
  // Partials of a struck blade: far from harmonic, which is what reads as metal.
  static constexpr std::array<float, 6> kRatio = {1.0f, 2.32f, 2.76f, 4.07f, 5.40f, 6.83f};
  static constexpr std::array<float, 6> kLevel = {1.0f, 0.55f, 0.7f, 0.45f, 0.35f, 0.22f};
  Rng rng(seed);
  std::vector<Layer> layers;
  for (size_t k = 0; k < kRatio.size(); ++k) {
    float hz = base * kRatio[k] * rng.Range(0.99f, 1.01f);
    float t60 = 1.1f / std::sqrt(kRatio[k]);
    layers.push_back({DampedSine(hz, t60), 0.0f, kLevel[k]});
    // A detuned twin gives the slow beating of a real blade.
    layers.push_back({DampedSine(hz * 1.004f, t60), 0.0f, 0.45f * kLevel[k]});
  }
  layers.push_back({Decay(HighPass(Noise(NoiseColor::White, 0.04f, seed + 7), 2500.0f), 0.03f, 0.0002f), 0.0f, 1.3f});
  layers.push_back({Thump(300.0f, 120.0f, 0.02f, 0.08f), 0.0f, 0.5f});
  if (scrape) {
    // The blades slide apart: a narrow band of noise sweeping down.
    AudioClip slide = BandPass(Noise(NoiseColor::White, 0.3f, seed + 9), ExpRamp(7000.0f, 3000.0f, 0.3f), 7.0f);
    layers.push_back({Envelope(std::move(slide), Adsr{0.02f, 0.1f, 0.6f, 0.15f}, 0.15f), 0.02f, 1.2f});
  }
  return Reverb(Mix(std::move(layers)), 0.45f, 0.35f, 0.16f, 0.6f);
}

AudioClip BlockSound(int variant) {
  // A guard taking the blow: a hollow knock of wood or leather over a short thud.
  const float base = variant == 0 ? 360.0f : 450.0f;
  AudioClip knock =
      Modal(base, {{1.0f, 1.0f, 0.13f}, {2.57f, 0.5f, 0.08f}, {4.21f, 0.3f, 0.05f}, {6.1f, 0.15f, 0.03f}});
  AudioClip thud = Thump(150.0f, 70.0f, 0.02f, 0.16f);
  AudioClip hit = Burst(NoiseColor::White, 1800.0f + 400.0f * variant, 0.8f, 0.03f, 201 + variant);
  AudioClip scuff = Burst(NoiseColor::Pink, 650.0f, 1.2f, 0.09f, 211 + variant);
  AudioClip mix = Sum({std::move(knock), 0, 0.8f}, {std::move(thud), 0, 0.9f}, {std::move(hit), 0, 0.8f},
                      {std::move(scuff), 0.004f, 0.5f});
  return Reverb(Saturate(Normalize(std::move(mix), 1.0f), 1.6f), 0.25f, 0.5f, 0.1f, 0.25f);
}

AudioClip SteelHit(float p, uint64_t seed) {
  // A blade through cloth and flesh: a bright cutting hiss, the weight, and a short ring.
  AudioClip cut =
      BandPass(HighPass(Noise(NoiseColor::White, 0.16f, seed), 2000.0f), ExpRamp(6500.0f * p, 2200.0f, 0.12f), 1.6f);
  cut = Decay(std::move(cut), 0.14f, 0.002f);
  AudioClip weight = Thump(170.0f * p, 52.0f, 0.025f, 0.22f);
  AudioClip ring = Modal(1250.0f * p, {{1.0f, 1.0f, 0.3f}, {2.76f, 0.5f, 0.18f}, {5.4f, 0.3f, 0.1f}});
  AudioClip smack = Burst(NoiseColor::White, 1300.0f, 1.0f, 0.06f, seed + 1);
  AudioClip mix = Sum({std::move(cut), 0, 1.0f}, {std::move(weight), 0, 0.9f}, {std::move(ring), 0, 0.22f},
                      {std::move(smack), 0, 0.6f});
  return Reverb(Saturate(Normalize(std::move(mix), 1.0f), 1.6f), 0.2f, 0.5f, 0.08f, 0.2f);
}

AudioClip DaggerHit(float p, uint64_t seed) {
  // A stab: a needle-thin tick, then a wet squelch sliding down.
  AudioClip tick = Burst(NoiseColor::White, 6500.0f * p, 3.0f, 0.02f, seed);
  AudioClip squelch = BandPass(Noise(NoiseColor::Brown, 0.14f, seed + 1), Glide(1500.0f * p, 450.0f, 0.04f), 3.0f);
  squelch = Decay(std::move(squelch), 0.13f, 0.002f);
  AudioClip weight = Thump(230.0f * p, 80.0f, 0.02f, 0.12f);
  AudioClip ring = DampedSine(2500.0f * p, 0.15f);
  AudioClip mix = Sum({std::move(tick), 0, 0.8f}, {std::move(squelch), 0.005f, 1.4f}, {std::move(weight), 0, 0.7f},
                      {std::move(ring), 0, 0.12f});
  return Reverb(Saturate(Normalize(std::move(mix), 1.0f), 1.4f), 0.2f, 0.5f, 0.07f, 0.2f);
}

AudioClip WoodHit(float p, uint64_t seed) {
  // A bat on a body: the hollow crack of the wood and a deep thud.
  AudioClip crack = Modal(520.0f * p, {{1.0f, 1.0f, 0.1f}, {2.32f, 0.6f, 0.07f}, {4.25f, 0.35f, 0.045f}});
  AudioClip snap = Decay(HighPass(Noise(NoiseColor::White, 0.035f, seed), 1500.0f), 0.03f, 0.0002f);
  AudioClip hollow = Burst(NoiseColor::Pink, 900.0f * p, 2.2f, 0.08f, seed + 1);
  AudioClip weight = Thump(140.0f * p, 45.0f, 0.03f, 0.3f);
  AudioClip mix = Sum({std::move(crack), 0, 0.9f}, {std::move(snap), 0, 0.8f}, {std::move(hollow), 0, 0.6f},
                      {std::move(weight), 0, 1.0f});
  return Reverb(Saturate(Normalize(std::move(mix), 1.0f), 2.0f), 0.3f, 0.5f, 0.1f, 0.25f);
}

AudioClip BluntHit(float p, uint64_t seed) {
  // Gloves, chains, shields: a fat, saturated smack lower than a fist.
  AudioClip weight = Thump(125.0f * p, 40.0f, 0.035f, 0.36f);
  AudioClip whump = Decay(Tone(Wave::Sine, Glide(75.0f, 40.0f, 0.1f), 0.3f), 0.3f, 0.002f);
  AudioClip body = Decay(LowPass(Noise(NoiseColor::Brown, 0.16f, seed), 750.0f), 0.14f, 0.001f);
  AudioClip smack = Burst(NoiseColor::White, 1000.0f * p, 0.9f, 0.08f, seed + 1);
  AudioClip mix = Sum({std::move(weight), 0, 1.0f}, {std::move(whump), 0, 0.5f}, {std::move(body), 0, 0.6f},
                      {std::move(smack), 0, 0.9f});
  return Reverb(Saturate(Normalize(std::move(mix), 1.0f), 3.0f), 0.2f, 0.5f, 0.07f, 0.2f);
}

constexpr std::array<const char*, 4> kMaterialNames = {"Steel", "Dagger", "Wood", "Other"};
constexpr std::array<float, kWeaponHitVariants> kHitPitch = {1.0f, 0.9f, 1.1f};

// The count beep's voice: a soft square with an octave of sine on top and a sub below.
AudioClip Beep(float hz, float gate, float release) {
  const float length = gate + release;
  AudioClip sq = LowPass(Tone(Wave::Square, hz, length, 1.0f, 0.5f), 3500.0f);
  AudioClip top = Tone(Wave::Sine, hz * 2.0f, length);
  AudioClip sub = Tone(Wave::Triangle, hz * 0.5f, length);
  AudioClip b = Sum({std::move(sq), 0, 0.6f}, {std::move(top), 0, 0.3f}, {std::move(sub), 0, 0.35f});
  return Envelope(std::move(b), Adsr{0.003f, 0.06f, 0.7f, release}, gate);
}

AudioClip Shimmer(float seconds, uint64_t seed, float fromHz, float toHz) {
  AudioClip n = BandPass(Noise(NoiseColor::Pink, seconds, seed), ExpRamp(fromHz, toHz, seconds), 1.5f);
  return FadeOut(FadeIn(std::move(n), seconds * 0.7f), seconds * 0.3f);
}

AudioClip ShieldSound() {
  // A force field closing in: rising detuned tones that shimmer, sparkles climbing with them.
  std::vector<Layer> layers;
  const float rise = 0.75f;
  for (auto [ratio, gain] :
       std::initializer_list<std::pair<float, float>>{{1.0f, 1.0f}, {1.006f, 0.8f}, {1.5f, 0.6f}, {2.0f, 0.45f}}) {
    AudioClip t = Tone(Wave::Triangle, ExpRamp(300.0f * ratio, 1200.0f * ratio, rise), rise + 0.5f);
    layers.push_back({Envelope(std::move(t), Adsr{0.08f, 0.3f, 0.7f, 0.5f}, rise), 0.0f, gain * 0.35f});
  }
  AudioClip tones = Tremolo(Mix(std::move(layers)), 13.0f, 0.45f);
  std::vector<Layer> mix{{std::move(tones), 0, 1.0f}, {Shimmer(0.9f, 301, 900.0f, 7000.0f), 0, 0.35f}};
  for (int k = 0; k < 7; ++k)
    mix.push_back(
        {Bell(1400.0f * std::pow(1.19f, static_cast<float>(k)), 0.45f, 1.41f, 2.5f), 0.08f + 0.09f * k, 0.18f});
  return Reverb(Mix(std::move(mix)), 0.7f, 0.4f, 0.3f, 1.2f);
}

AudioClip HealSound() {
  // Soft chimes rising through a major chord over a warm hum.
  static constexpr std::array<int, 5> kNotes = {72, 76, 79, 84, 88};  // C5 E5 G5 C6 E6
  std::vector<Layer> layers;
  for (size_t k = 0; k < kNotes.size(); ++k) {
    float hz = MidiToHz(static_cast<float>(kNotes[k]));
    AudioClip chime = Sum({Bell(hz, 1.4f, 2.0f, 1.2f), 0, 0.7f}, {DampedSine(hz, 1.4f, 0.003f), 0, 0.4f});
    layers.push_back({std::move(chime), 0.1f * k, 0.5f - 0.05f * k});
  }
  AudioClip hum = Sum({Tone(Wave::Sine, MidiToHz(60), 1.3f), 0, 1.0f}, {Tone(Wave::Sine, MidiToHz(67), 1.3f), 0, 0.6f});
  layers.push_back({Envelope(std::move(hum), Adsr{0.25f, 0.3f, 0.6f, 0.7f}, 0.6f), 0.0f, 0.18f});
  layers.push_back({Shimmer(0.8f, 311, 3000.0f, 9000.0f), 0.1f, 0.06f});
  return Reverb(Mix(std::move(layers)), 0.8f, 0.5f, 0.35f, 1.5f);
}

AudioClip PowerBuffSound() {
  // A rising, snarling growl that lands on a distorted hit.
  const float rise = 0.75f;
  // A thick low drone whose filter opens, under a saw that climbs an octave and a half.
  AudioClip saw = Unison(Wave::Saw, 55.0f, rise + 0.05f, 4, 22.0f);
  saw = ResonantLowPass(std::move(saw), ExpRamp(180.0f, 3800.0f, rise), 5.0f);
  AudioClip swept = Tone(Wave::Saw, ExpRamp(55.0f, 165.0f, rise), rise + 0.05f);
  swept = ResonantLowPass(std::move(swept), ExpRamp(200.0f, 4000.0f, rise), 4.0f);
  AudioClip sub = Tone(Wave::Sine, ExpRamp(40.0f, 110.0f, rise), rise + 0.05f);
  AudioClip growl = Sum({std::move(saw), 0, 0.5f}, {std::move(swept), 0, 0.8f}, {std::move(sub), 0, 0.6f});
  growl = Tremolo(Saturate(Normalize(std::move(growl), 1.0f), 4.0f), 28.0f, 0.45f);
  growl = FadeOut(FadeIn(std::move(growl), 0.15f), 0.05f);
  std::vector<Layer> stab;
  for (float hz : {110.0f, 164.8f, 220.0f}) stab.push_back({Unison(Wave::Saw, hz, 0.5f, 2, 12.0f), 0, 1.0f});
  AudioClip hit = Decay(ResonantLowPass(Mix(std::move(stab)), Glide(6000.0f, 800.0f, 0.08f), 1.5f), 0.45f, 0.002f);
  hit = Saturate(Normalize(std::move(hit), 1.0f), 3.0f);
  AudioClip boom = Thump(150.0f, 40.0f, 0.05f, 0.5f);
  AudioClip blast = Decay(LowPass(Noise(NoiseColor::White, 0.3f, 321), 5000.0f), 0.25f, 0.001f);
  AudioClip mix = Sum({std::move(growl), 0, 0.8f}, {std::move(hit), rise, 0.6f}, {std::move(boom), rise, 0.9f},
                      {std::move(blast), rise, 0.35f});
  return Reverb(std::move(mix), 0.4f, 0.5f, 0.15f, 0.6f);
}

AudioClip RandomWeaponSound() {
  // A whoosh as the weapon flies in, then a twinkle of random high bells.
  AudioClip whoosh = BandPass(
      Noise(NoiseColor::Pink, 0.6f, 331),
      [](float t) { return 300.0f + 2600.0f * std::sin(3.14159f * std::min(t / 0.6f, 1.0f)); }, 2.0f);
  whoosh = Envelope(std::move(whoosh), Adsr{0.25f, 0.1f, 0.8f, 0.3f}, 0.3f);
  static constexpr std::array<int, 6> kScale = {88, 91, 93, 95, 98, 100};  // E6 G6 A6 B6 D7 E7
  Rng rng(337);
  std::vector<Layer> layers{{std::move(whoosh), 0, 1.0f}};
  for (int k = 0; k < 9; ++k) {
    float hz = MidiToHz(static_cast<float>(kScale[static_cast<size_t>(rng.Range(0, 6))]));
    layers.push_back({Bell(hz, 0.5f, 1.41f, 1.8f), 0.3f + 0.045f * k, 0.3f * (1.0f - 0.06f * k)});
  }
  return Reverb(Mix(std::move(layers)), 0.6f, 0.4f, 0.3f, 0.9f);
}

AudioClip CountSoundFor(int n) {
  // Rising steps; the last is the "go": higher, longer, a major chord with a little vibrato.
  AudioClip beep;
  if (n < 3) {
    beep = Beep(MidiToHz(n == 1 ? 76.0f : 81.0f), 0.14f, 0.1f);  // E5, A5
  } else {
    std::vector<Layer> chord;
    for (auto [midi, g] : std::initializer_list<std::pair<float, float>>{{88, 1.0f}, {85, 0.6f}, {81, 0.6f}}) {
      AudioClip v = Tone(Wave::Saw, Vibrato(MidiToHz(midi), 6.0f, 0.15f), 0.75f);
      chord.push_back({Envelope(LowPass(std::move(v), 3000.0f), Adsr{0.01f, 0.15f, 0.7f, 0.3f}, 0.45f), 0, 0.25f * g});
    }
    chord.push_back({Beep(MidiToHz(88.0f), 0.45f, 0.3f), 0, 1.0f});  // E6 on top
    beep = Mix(std::move(chord));
  }
  return Echo(std::move(beep), 0.11f, 0.25f, 0.22f);
}

AudioClip ClickFor(int type) {
  switch (type) {
    case 0: {  // default: a round pop
      AudioClip pop = Decay(Tone(Wave::Sine, Glide(1900.0f, 850.0f, 0.008f), 0.06f), 0.055f, 0.0008f);
      AudioClip air = Decay(Tone(Wave::Triangle, 3400.0f, 0.025f), 0.02f, 0.0005f);
      AudioClip tick = Burst(NoiseColor::White, 5000.0f, 1.5f, 0.006f, 401);
      return Sum({std::move(pop), 0, 1.0f}, {std::move(air), 0, 0.15f}, {std::move(tick), 0, 0.4f});
    }
    case 1: {  // back: the same pop falling away in two steps
      AudioClip a = Decay(Tone(Wave::Sine, Glide(1300.0f, 950.0f, 0.006f), 0.05f), 0.045f, 0.0008f);
      AudioClip b = Decay(Tone(Wave::Sine, Glide(900.0f, 620.0f, 0.01f), 0.08f), 0.075f, 0.0008f);
      AudioClip tick = Burst(NoiseColor::White, 3500.0f, 1.5f, 0.006f, 411);
      return LowPass(Sum({std::move(a), 0, 0.9f}, {std::move(b), 0.04f, 1.0f}, {std::move(tick), 0, 0.3f}), 6000.0f);
    }
    default: {  // scroll: a light tick
      AudioClip tick = Burst(NoiseColor::White, 3200.0f, 2.0f, 0.015f, 421);
      AudioClip tone = Decay(Tone(Wave::Sine, 2600.0f, 0.025f), 0.02f, 0.0005f);
      return Sum({std::move(tick), 0, 1.0f}, {std::move(tone), 0, 0.4f});
    }
  }
}

// The names the bank knows its clips by before they are made.
std::string PunchName(int variant) { return "Punch" + std::to_string(variant); }
std::string ParryName(int index) {
  return index < 2 ? "Block" + std::to_string(index) : "SteelClash" + std::to_string(index - 2);
}
std::string WeaponHitName(int material, int variant) {
  return std::string("WeaponHit_") + kMaterialNames[static_cast<size_t>(material)] + "_" + std::to_string(variant);
}
std::string CountName(int n) { return "Count" + std::to_string(n); }
constexpr std::array<const char*, 4> kPowerUpNames = {"PowerUp_Shield", "PowerUp_Heal", "PowerUp_PowerBuff",
                                                      "PowerUp_RandomWeapon"};
constexpr std::array<const char*, 3> kClickNames = {"Click_Default", "Click_Back", "Click_Scroll"};

}  // namespace

// ---- Single clips ----

engine::AudioClip PunchSound(int variant) {
  const PunchShape& p = kPunches[static_cast<size_t>(std::clamp(variant, 0, kPunchVariants - 1))];
  const uint64_t seed = 501 + 10 * static_cast<uint64_t>(variant);
  AudioClip thump = Thump(p.thumpFrom, p.thumpTo, 0.025f, p.thumpT60);
  AudioClip body = Decay(LowPass(Noise(NoiseColor::Brown, 0.15f, seed), p.bodyCut), 0.1f, 0.001f);
  AudioClip smack = Burst(NoiseColor::White, p.smackHz, 1.1f, 0.06f, seed + 1);
  AudioClip click = Burst(NoiseColor::White, p.clickHz, 0.9f, 0.025f, seed + 2);
  AudioClip mix = Sum({std::move(thump), 0, 1.0f}, {std::move(body), 0, 0.6f}, {std::move(smack), 0, 0.7f},
                      {std::move(click), 0, 0.9f});
  mix = Saturate(Normalize(std::move(mix), 1.0f), 2.5f);
  mix = Reverb(std::move(mix), 0.2f, 0.5f, 0.08f, 0.15f);
  return Finish(std::move(mix), 0.95f, PunchName(variant));
}

engine::AudioClip ParrySound(int index) {
  index = std::clamp(index, 0, 3);
  if (index < 2) return Finish(BlockSound(index), 0.9f, ParryName(index));
  const int v = index - 2;
  return Finish(ClangSound(v == 0 ? 620.0f : 830.0f, 601 + 10 * v, v == 1), 0.85f, ParryName(index));
}

engine::AudioClip WeaponHitSound(brawlix::WeaponMaterial material, int variant) {
  const int m = std::clamp(static_cast<int>(material), 0, 3);
  variant = std::clamp(variant, 0, kWeaponHitVariants - 1);
  const float p = kHitPitch[static_cast<size_t>(variant)];
  const uint64_t seed = 701 + 10 * static_cast<uint64_t>(3 * m + variant);
  AudioClip c;
  switch (material) {
    case brawlix::WeaponMaterial::Steel:
      c = SteelHit(p, seed);
      break;
    case brawlix::WeaponMaterial::Dagger:
      c = DaggerHit(p, seed);
      break;
    case brawlix::WeaponMaterial::Wood:
      c = WoodHit(p, seed);
      break;
    default:
      c = BluntHit(p, seed);
      break;
  }
  return Finish(std::move(c), 0.95f, WeaponHitName(m, variant));
}

engine::AudioClip StickmanBreakSound() {
  // The fighter comes apart: a deep boom, a crushed crunch, a run of bone cracks, then the
  // pieces clattering down.
  Rng rng(801);
  std::vector<Layer> layers;
  layers.push_back({Thump(110.0f, 34.0f, 0.08f, 0.7f), 0, 1.0f});
  AudioClip crunch =
      Sum({Noise(NoiseColor::Brown, 0.4f, 803), 0, 1.0f}, {Noise(NoiseColor::White, 0.4f, 805), 0, 0.4f});
  crunch = Bitcrush(BandPass(std::move(crunch), 1100.0f, 0.7f), 6, 3);
  crunch = Decay(Saturate(Normalize(std::move(crunch), 1.0f), 4.0f), 0.35f, 0.001f);
  layers.push_back({std::move(crunch), 0, 0.7f});
  static constexpr std::array<float, 7> kCracks = {0.0f, 0.025f, 0.06f, 0.1f, 0.15f, 0.21f, 0.29f};
  for (size_t k = 0; k < kCracks.size(); ++k)
    layers.push_back(
        {Burst(NoiseColor::White, rng.Range(1500.0f, 4500.0f), 4.0f, 0.03f, 811 + k), kCracks[k], 1.1f - 0.1f * k});
  for (int k = 0; k < 10; ++k) {
    float base = rng.Range(700.0f, 1900.0f);
    AudioClip piece = Modal(base, {{1.0f, 1.0f, 0.06f}, {2.7f, 0.4f, 0.035f}});
    layers.push_back({std::move(piece), 0.18f + rng.Range(0.0f, 0.5f), 0.35f * (1.0f - 0.07f * k)});
  }
  AudioClip fall = LowPass(Noise(NoiseColor::Brown, 0.45f, 831), ExpRamp(3000.0f, 200.0f, 0.45f));
  layers.push_back({Decay(std::move(fall), 0.45f, 0.005f), 0.0f, 0.5f});
  AudioClip mix = Saturate(Normalize(Mix(std::move(layers)), 1.0f), 1.8f);
  return Finish(Reverb(std::move(mix), 0.5f, 0.5f, 0.18f, 0.8f), 0.95f, "StickmanBreak");
}

engine::AudioClip CountSound(brawlix::CountingSoundType type) {
  const int n = std::clamp(static_cast<int>(type), 1, 3);
  return Finish(CountSoundFor(n), n == 3 ? 0.9f : 0.8f, CountName(n));
}

engine::AudioClip PowerUpSound(brawlix::PowerUp powerUp) {
  switch (powerUp) {
    case brawlix::PowerUp::Shield:
      return Finish(ShieldSound(), 0.85f, kPowerUpNames[0]);
    case brawlix::PowerUp::Heal:
      return Finish(HealSound(), 0.8f, kPowerUpNames[1]);
    case brawlix::PowerUp::PowerBuff:
      return Finish(PowerBuffSound(), 0.9f, kPowerUpNames[2]);
    default:
      return Finish(RandomWeaponSound(), 0.85f, kPowerUpNames[3]);
  }
}

engine::AudioClip ClickSound(brawlix::ClickSoundType type) {
  const int t = std::clamp(static_cast<int>(type), 0, 2);
  return Finish(ClickFor(t), t == 2 ? 0.5f : 0.7f, kClickNames[static_cast<size_t>(t)]);
}

engine::AudioClip SwipeSound() {
  AudioClip body = BandPass(Noise(NoiseColor::Pink, 0.4f, 901), ExpRamp(450.0f, 2800.0f, 0.22f), 1.3f);
  AudioClip air = HighPass(Noise(NoiseColor::White, 0.4f, 903), 5000.0f);
  AudioClip mix = Sum({std::move(body), 0, 1.0f}, {std::move(air), 0, 0.12f});
  mix = Envelope(std::move(mix), Adsr{0.11f, 0.06f, 0.85f, 0.22f}, 0.15f);
  return Finish(std::move(mix), 0.65f, "Swipe");
}

engine::AudioClip CardOpenSound() {
  // The card flicks over, air rushes up, and the face shines with a bell chord.
  std::vector<Layer> layers;
  layers.push_back({Burst(NoiseColor::White, 2600.0f, 1.5f, 0.03f, 911), 0.0f, 0.7f});
  layers.push_back({Burst(NoiseColor::White, 3100.0f, 1.5f, 0.03f, 913), 0.055f, 0.6f});
  AudioClip rush = BandPass(Noise(NoiseColor::Pink, 0.25f, 915), ExpRamp(800.0f, 4500.0f, 0.25f), 1.5f);
  layers.push_back({Envelope(std::move(rush), Adsr{0.12f, 0.05f, 0.8f, 0.1f}, 0.15f), 0.0f, 0.6f});
  static constexpr std::array<int, 4> kNotes = {79, 83, 86, 91};  // G5 B5 D6 G6
  for (size_t k = 0; k < kNotes.size(); ++k)
    layers.push_back({Bell(MidiToHz(static_cast<float>(kNotes[k])), 1.0f, 2.0f, 1.5f), 0.13f + 0.05f * k, 0.35f});
  AudioClip glow =
      Sum({Tone(Wave::Triangle, MidiToHz(79), 0.9f), 0, 1.0f}, {Tone(Wave::Triangle, MidiToHz(86), 0.9f), 0, 0.7f});
  glow = Tremolo(Envelope(std::move(glow), Adsr{0.15f, 0.2f, 0.6f, 0.45f}, 0.4f), 9.0f, 0.4f);
  layers.push_back({std::move(glow), 0.13f, 0.15f});
  return Finish(Reverb(Mix(std::move(layers)), 0.65f, 0.4f, 0.28f, 1.0f), 0.85f, "CardOpen");
}

engine::AudioClip CoinsSound() {
  // Two coins chinking: bright inharmonic rings a moment apart.
  AudioClip a = Modal(2250.0f, {{1.0f, 1.0f, 0.3f}, {1.52f, 0.6f, 0.22f}, {2.35f, 0.4f, 0.15f}, {2.91f, 0.3f, 0.1f}});
  AudioClip b = Modal(2800.0f, {{1.0f, 1.0f, 0.35f}, {1.52f, 0.6f, 0.25f}, {2.35f, 0.4f, 0.18f}, {2.91f, 0.3f, 0.12f}});
  AudioClip tick = Burst(NoiseColor::White, 6000.0f, 1.5f, 0.01f, 921);
  AudioClip mix = Sum({std::move(tick), 0, 0.6f}, {std::move(a), 0, 0.7f}, {std::move(b), 0.045f, 0.8f});
  return Finish(Echo(std::move(mix), 0.07f, 0.2f, 0.2f), 0.6f, "Coins");
}

engine::AudioClip WheelTickSound() {
  // The pointer flicking over a peg: a hard plastic click with a little knock.
  AudioClip click = Burst(NoiseColor::White, 2300.0f, 3.0f, 0.014f, 931);
  AudioClip tone = Decay(Tone(Wave::Sine, Glide(1500.0f, 1050.0f, 0.005f), 0.025f), 0.022f, 0.0003f);
  AudioClip knock = Decay(Tone(Wave::Sine, 420.0f, 0.02f), 0.018f, 0.0005f);
  return Finish(Sum({std::move(click), 0, 1.0f}, {std::move(tone), 0, 0.5f}, {std::move(knock), 0, 0.4f}), 0.6f,
                "WheelTick");
}

engine::AudioClip AdsRewardSound() {
  // A bright run up a major chord into a ringing bell chord with a sparkle on top.
  static constexpr std::array<int, 5> kRun = {72, 76, 79, 84, 88};  // C5 E5 G5 C6 E6
  std::vector<Layer> layers;
  for (size_t k = 0; k < kRun.size(); ++k) {
    float hz = MidiToHz(static_cast<float>(kRun[k]));
    AudioClip note =
        Envelope(LowPass(Tone(Wave::Square, hz, 0.2f, 1.0f, 0.25f), 5000.0f), Adsr{0.002f, 0.05f, 0.5f, 0.06f}, 0.08f);
    layers.push_back({std::move(note), 0.065f * k, 0.3f});
    layers.push_back({Pluck(hz, 0.5f, 0.7f, 941 + k), 0.065f * k, 0.4f});
  }
  const float land = 0.065f * kRun.size();
  for (int midi : {84, 88, 91, 96})
    layers.push_back({Bell(MidiToHz(static_cast<float>(midi)), 1.4f, 2.0f, 1.6f), land, 0.3f});
  AudioClip pad = Sum({Unison(Wave::Saw, MidiToHz(72), 1.0f, 3, 10.0f), 0, 1.0f},
                      {Unison(Wave::Saw, MidiToHz(79), 1.0f, 3, 10.0f), 0, 0.8f});
  pad = Envelope(LowPass(std::move(pad), 2500.0f), Adsr{0.03f, 0.3f, 0.6f, 0.5f}, 0.5f);
  layers.push_back({std::move(pad), land, 0.12f});
  layers.push_back({Shimmer(0.7f, 951, 4000.0f, 10000.0f), land, 0.08f});
  return Finish(Reverb(Mix(std::move(layers)), 0.6f, 0.4f, 0.25f, 1.0f), 0.85f, "AdsReward");
}

engine::AudioClip EndgameSound() {
  // A short brass fanfare: up the chord, a held top note, a IV-V turn and the home chord,
  // with timpani under the changes and a cymbal on the last chord.
  Song song;
  song.bpm = 132.0f;
  song.stepsPerBeat = 4;
  song.steps = 48;  // the tune is 32 steps; the rest leaves room for the tails
  song.tracks = {
      {"lead", Brass(), Padded("C5 . E5 . G5 . " + Hold("C6", 6) + "A5 - B5 - " + Hold("C6", 16), 48), 1.0f},
      {"third", Brass(), Padded("G4 . C5 . E5 . " + Hold("G5", 6) + "F5 - G5 - " + Hold("G5", 16), 48), 0.6f},
      {"inner", Brass(), Padded("E4 . G4 . C5 . " + Hold("E5", 6) + "C5 - D5 - " + Hold("E5", 16), 48), 0.55f},
      {"bass", Brass(), Padded(Hold("C3", 12) + "F2 - G2 - " + Hold("C3", 16), 48), 0.7f},
      {"timpani", Timpani(), Padded("C2 . . . . . G1 . . . . . F1 . G1 . C2", 48), 1.0f},
      {"cymbal", Crash(), Padded(Repeat(".", 16) + "x", 48), 1.0f},
      {"bells", SoftBell(), Padded(Repeat(".", 16) + "84 . 88 . 91 . 96", 48), 1.6f},
  };
  AudioClip mix = Reverb(Sequencer::Render(song, "Endgame"), 0.7f, 0.45f, 0.25f, 1.5f);
  return Finish(Saturate(Normalize(std::move(mix), 1.0f), 1.2f), 0.85f, "Endgame");
}

constexpr int kMusicBars = 8;

AudioClip MenuMix(float bpm) {
  // Calm and warm: a harp arpeggio over soft pads in F major, a sparse bell tune, a gentle pulse.
  Song song;
  song.bpm = bpm;
  song.stepsPerBeat = 4;
  const int bars = kMusicBars;
  song.steps = bars * 16;
  const double beat = 60.0 / song.bpm;
  struct Bar {
    const char* bass;
    std::array<const char*, 3> pad;
    std::array<int, 4> arp;
  };
  static constexpr std::array<Bar, 8> kBars = {{
      {"F2", {"A3", "C4", "E4"}, {65, 69, 72, 76}},   // Fmaj7
      {"A2", {"G3", "C4", "E4"}, {69, 72, 76, 79}},   // Am7
      {"D2", {"A3", "C4", "F4"}, {62, 65, 69, 72}},   // Dm7
      {"Bb1", {"A3", "D4", "F4"}, {65, 69, 70, 74}},  // Bbmaj7
      {"G2", {"Bb3", "D4", "F4"}, {67, 70, 74, 77}},  // Gm7
      {"A2", {"A3", "C4", "E4"}, {64, 67, 69, 72}},   // Am7
      {"Bb2", {"A3", "D4", "F4"}, {65, 69, 74, 77}},  // Bbmaj7
      {"C3", {"G3", "C4", "F4"}, {67, 72, 77, 79}},   // C7sus4 resolving to C7
  }};
  std::string bass, arp, pad[3];
  for (size_t b = 0; b < kBars.size(); ++b) {
    const Bar& bar = kBars[b];
    bass += Hold(bar.bass, 6) + ". . " + Hold(bar.bass, 6) + ". . ";
    arp += Arp(bar.arp, {0, 1, 2, 3, 4, 3, 2, 1}, 2, 0.9f, 0.6f);
    if (b + 1 < kBars.size()) {
      for (int v = 0; v < 3; ++v) pad[v] += Hold(bar.pad[static_cast<size_t>(v)], 16);
    } else {
      pad[0] += Hold("G3", 8) + Hold("G3", 8);
      pad[1] += Hold("C4", 8) + Hold("Bb3", 8);
      pad[2] += Hold("F4", 8) + Hold("E4", 8);
    }
  }
  const std::string bell =
      "C6 . . . . . . . A5 . . . . . . . "
      "G5 . . . . . . . E5 . . . C5 . . . "
      "F5 . . . . . . . A5 . . . . . . . "
      "D6 . . . . . . . C6 . . . A5 . . . "
      "Bb5 . . . . . . . A5 . . . G5 . . . "
      "E5 . . . . . . . . . . . . . . . "
      "F5 . . . A5 . . . D6 . . . C6 . . . "
      "C6 . . . . . . . . . . . . . . . ";

  const int n = song.steps;
  AudioClip wet =
      LoopEcho(Bus(song, {{"harp", Harp(), Fits(arp, n), 1.0f}}, "harp"), static_cast<float>(beat * 0.75), 0.3f, 0.28f);
  wet = AddInto(std::move(wet),
                Bus(song,
                    {{"pad1", Pad(), Fits(pad[0], n), 1.0f},
                     {"pad2", Pad(), Fits(pad[1], n), 1.0f},
                     {"pad3", Pad(), Fits(pad[2], n), 1.0f},
                     {"bell", SoftBell(), Fits(bell, n), 1.0f}},
                    "pads"),
                1.0f);
  wet = Pump(LoopReverb(std::move(wet), 0.8f, 0.5f, 0.35f, 3.0f), beat, 0.12f, 0.25f);
  AudioClip mix = AddInto(Gain(Bus(song,
                                   {{"kick", SoftKick(), Fits("x:0.8 . . . . . . . x:0.55 . . . . . . .", n), 1.0f},
                                    {"rim", Rim(), Fits(". . . . x:0.5 . . . . . . . x:0.5 . . o:0.4", n), 1.0f},
                                    {"shaker", Shaker(), Fits(Repeat("x:0.25 . x:0.7 x:0.2", 4), n), 1.0f},
                                    {"bass", SoftBass(), Fits(bass, n), 1.0f}},
                                   "MenuMusic"),
                               0.9f),
                          wet, 1.0f);
  mix = Normalize(std::move(mix), 0.85f);
  return mix;
}

namespace {

struct FightChord {
  int root;                // bass root, MIDI
  int stab;                // power-chord root, MIDI
  std::array<int, 3> pad;  // held chord voices
  std::array<int, 4> arp;  // chord tones for arpeggios
};

AudioClip FightLoop(float bpm, const std::array<FightChord, 8>& chords, std::string_view bassBar,
                    const std::string& lead, const std::string& kick, const std::string& snare, const std::string& clap,
                    const std::string& closedHat, const std::string& openHat, bool arpeggio) {
  Song song;
  song.bpm = bpm;
  song.stepsPerBeat = 4;
  const int bars = kMusicBars;
  song.steps = bars * 16;
  const double beat = 60.0 / bpm;
  std::string bass, stab, arp, pad[3];
  for (const FightChord& c : chords) {
    bass += Fill(bassBar, Midi(c.root), Midi(c.root + 12));
    stab += ". . " + Midi(c.stab) + " . . . " + Midi(c.stab) + ":0.7 . . . " + Midi(c.stab) + " . . . " + Midi(c.stab) +
            ":0.7 . ";
    arp += Arp(c.arp, {0, 1, 2, 3, 1, 2, 3, 4, 2, 3, 4, 5, 3, 2, 1, 0}, 1, 0.9f, 0.55f);
    for (int v = 0; v < 3; ++v) pad[v] += Hold(Midi(c.pad[static_cast<size_t>(v)]), 16);
  }
  const std::string crash = "x " + Repeat(".", 63);

  const int n = song.steps;
  // The lead and the arpeggio each get a tempo echo; everything melodic shares one room.
  AudioClip wet = LoopEcho(Bus(song, {{"lead", SawLead(), Fits(lead, n), 1.0f}}, "lead"),
                           static_cast<float>(beat * 0.75), 0.32f, 0.3f);
  wet = AddInto(std::move(wet),
                arpeggio ? LoopEcho(Bus(song, {{"arp", SquareArp(), Fits(arp, n), 1.0f}}, "arp"),
                                    static_cast<float>(beat * 0.5), 0.28f, 0.25f)
                         : Bus(song, {{"stab", PowerStab(), Fits(stab, n), 1.0f}}, "stab"),
                1.0f);
  wet = AddInto(std::move(wet),
                Bus(song,
                    {{"pad1", Pad(), Fits(pad[0], n), 0.7f},
                     {"pad2", Pad(), Fits(pad[1], n), 0.7f},
                     {"pad3", Pad(), Fits(pad[2], n), 0.7f}},
                    "pads"),
                1.0f);
  wet = Pump(LoopReverb(std::move(wet), 0.55f, 0.5f, 0.2f, 1.8f), beat, 0.35f, 0.12f);
  AudioClip mix = AddInto(Bus(song,
                              {{"kick", PunchyKick(), Fits(kick, n), 1.0f},
                               {"snare", Snare(), Fits(snare, n), 1.0f},
                               {"clap", Clap(), Fits(clap, n), 1.0f},
                               {"hat", ClosedHat(), Fits(closedHat, n), 1.0f},
                               {"open", OpenHat(), Fits(openHat, n), 1.0f},
                               {"crash", Crash(), Fits(crash, n), 1.0f},
                               {"bass", GrowlBass(), Fits(bass, n), 1.0f}},
                              "drums"),
                          wet, 0.9f);
  mix = Master(std::move(mix), 0.88f, 1.2f);
  return mix;
}

AudioClip FightLoopE(float bpm) {
  // E minor at 140: four on the floor, galloping bass, off-beat stabs, a soaring saw lead.
  static constexpr std::array<FightChord, 8> kChords = {{
      {40, 64, {55, 59, 64}, {64, 67, 71, 76}},  // Em
      {36, 60, {55, 60, 64}, {60, 64, 67, 72}},  // C
      {38, 62, {54, 57, 62}, {62, 66, 69, 74}},  // D
      {35, 59, {54, 59, 63}, {59, 63, 66, 71}},  // B
      {40, 64, {55, 59, 64}, {64, 67, 71, 76}},  // Em
      {36, 60, {55, 60, 64}, {60, 64, 67, 72}},  // C
      {33, 57, {57, 60, 64}, {57, 60, 64, 69}},  // Am
      {35, 59, {54, 59, 63}, {59, 63, 66, 71}},  // B
  }};
  const std::string lead =
      "E5 - . B4 . E5 . G5 - . F#5 . E5 - D5 . "
      "E5 - - . C5 . E5 . G5 - . A5 . G5 - . "
      "F#5 - . D5 . F#5 . A5 - . G5 . F#5 - E5 . "
      "D#5 - - - B4 - . . F#5 - - . D#5 - B4 . "
      "E5 - . B4 . E5 . G5 - . B5 . A5 - G5 . "
      "G5 - . E5 . G5 . C6 - . B5 . A5 - G5 . "
      "A5 - . E5 . A5 . C6 - . B5 . A5 - G5 F#5 "
      "F#5 - - - D#5 - - - B5 - - - A5 - F#5 - ";
  const std::string kickBar = "x . . . x . . . x . . . x . . . ";
  const std::string kick = Repeat(kickBar, 7) + "x . . . x . . . x . . . x . x:0.6 x:0.8 ";
  const std::string snare = Repeat(". . . . x:0.6 . . . . . . . x:0.6 . . . ", 7) +
                            ". . . . x:0.6 . . . x:0.4 x:0.5 x:0.55 x:0.6 x:0.7 x:0.8 x:0.9 x ";
  const std::string clap = Repeat(". . . . x . . . . . . . x . . . ", 8);
  const std::string hats = Repeat("x:0.7 x:0.35 . x:0.35 ", 4);
  const std::string open = Repeat(". . x:0.8 . ", 4);
  return FightLoop(bpm, kChords, "R . R O R . R O R . R O R . O R", lead, kick, snare, clap, hats, open, false);
}

AudioClip FightLoopD(float bpm) {
  // D minor at 150: a broken beat, a bouncing growl bass and a square arpeggio under the hook.
  static constexpr std::array<FightChord, 8> kChords = {{
      {38, 62, {57, 62, 65}, {62, 65, 69, 74}},  // Dm
      {34, 58, {58, 62, 65}, {58, 62, 65, 70}},  // Bb
      {41, 65, {57, 60, 65}, {60, 65, 69, 72}},  // F
      {36, 60, {55, 60, 64}, {60, 64, 67, 72}},  // C
      {38, 62, {57, 62, 65}, {62, 65, 69, 74}},  // Dm
      {34, 58, {58, 62, 65}, {58, 62, 65, 70}},  // Bb
      {43, 55, {55, 58, 62}, {55, 58, 62, 67}},  // Gm
      {33, 57, {57, 61, 64}, {57, 61, 64, 69}},  // A
  }};
  const std::string lead =
      "D5 - - . A5 - . F5 - - - E5 - D5 - . "
      "D5 - - . F5 - . Bb5 - - - A5 - F5 - . "
      "C6 - - . A5 - . F5 - - - G5 - A5 - . "
      "G5 - - - - - - - E5 - - - C5 - - . "
      "D5 - - . A5 - . D6 - - - C6 - A5 - . "
      "Bb5 - - . A5 - . F5 - - - D5 - F5 - . "
      "G5 - - . Bb5 - . D6 - - - C6 - Bb5 - . "
      "A5 - - - - - - - C#6 - - - E6 - - . ";
  const std::string kick = Repeat("x . . . . . x . . . x . . . . . x . x . . . . . . . x . . x . . ", 3) +
                           "x . . . . . x . . . x . . . . . x . x . . . x . x . x . x x x x ";
  const std::string snare =
      Repeat(". . . . x . . o:0.5 . o:0.4 . . x . . . ", 7) + ". . . . x . . . x:0.6 . x:0.7 x:0.5 x x:0.8 x x ";
  const std::string clap = Repeat(". . . . . . . . . . . . x:0.5 . . . ", 8);
  const std::string hats = Repeat("x:0.7 . x:0.4 . x:0.7 . x:0.4 . x:0.7 . x:0.4 . x:0.7 . . x:0.4 ", 8);
  const std::string open = Repeat(". . . . . . . . . . . . . . x:0.7 . ", 8);
  return FightLoop(bpm, kChords, "R - . R . . R . R . R . . R O .", lead, kick, snare, clap, hats, open, true);
}

// A loop's fixed facts, known without rendering it.
struct LoopRecipe {
  const char* name;
  float bpm;
  AudioClip (*mix)(float bpm);
};
const LoopRecipe kMenuLoop{"MenuMusic", 84.0f, MenuMix};
const std::array<LoopRecipe, kFightMusicCount> kFightLoops{{
    {"FightMusic0", 140.0f, FightLoopE},  // E minor
    {"FightMusic1", 150.0f, FightLoopD},  // D minor
}};

const LoopRecipe& FightRecipe(int index) {
  return kFightLoops[static_cast<size_t>(std::clamp(index, 0, kFightMusicCount - 1))];
}

MusicLoop Rendered(const LoopRecipe& r) { return MusicLoop{Share(Named(r.mix(r.bpm), r.name)), r.bpm, kMusicBars, 4}; }

// Rendered on a worker the first time a scene plays it: most scenes need one loop of the three.
MusicLoop OnDemand(const LoopRecipe& r) {
  auto render = [&r] { return std::move(r.mix(r.bpm).samples()); };
  return MusicLoop{Share(AudioClip::Deferred(r.name, render)), r.bpm, kMusicBars, 4};
}

}  // namespace

MusicLoop MenuMusic() { return Rendered(kMenuLoop); }
MusicLoop FightMusic(int index) { return Rendered(FightRecipe(index)); }

std::vector<ClipPtr> SoundBank::Effects() const {
  // The menu's sounds first, then a fight's.
  std::vector<ClipPtr> all(clicks);
  for (const ClipPtr& c : {swipe, coins}) all.push_back(c);
  for (const auto* bank : {&counts, &punches, &parries, &weaponHits}) all.insert(all.end(), bank->begin(), bank->end());
  all.push_back(stickmanBreak);
  all.insert(all.end(), powerUps.begin(), powerUps.end());
  for (const ClipPtr& c : {cardOpen, wheelTick, adsReward, endgame}) all.push_back(c);
  return all;
}

std::vector<ClipPtr> SoundBank::All() const {
  std::vector<ClipPtr> all = Effects();
  all.push_back(menuMusic.clip);
  for (const MusicLoop& m : fightMusic) all.push_back(m.clip);
  return all;
}

void HoldSoundWork() { AudioClip::HoldWorkers(true); }

void StartSoundWork() {
  AudioClip::HoldWorkers(false);
  engine::Audio::Prepare(Sounds().Effects());
}

namespace {

// An effect made the first time something loads it, on that thread: a silent backend never does.
template <typename F>
ClipPtr OnFirstUse(std::string name, F make) {
  return Share(AudioClip::Lazy(std::move(name), [make] { return std::move(make().samples()); }));
}

}  // namespace

SoundBank BuildSoundBank() {
  using brawlix::WeaponMaterial;
  SoundBank bank;
  for (int v = 0; v < kPunchVariants; ++v)
    bank.punches.push_back(OnFirstUse(PunchName(v), [v] { return PunchSound(v); }));
  for (int i = 0; i < 4; ++i) bank.parries.push_back(OnFirstUse(ParryName(i), [i] { return ParrySound(i); }));
  for (int m = 0; m < 4; ++m)
    for (int v = 0; v < kWeaponHitVariants; ++v)
      bank.weaponHits.push_back(
          OnFirstUse(WeaponHitName(m, v), [m, v] { return WeaponHitSound(static_cast<WeaponMaterial>(m), v); }));
  bank.stickmanBreak = OnFirstUse("StickmanBreak", StickmanBreakSound);
  for (int n = 1; n <= 3; ++n)
    bank.counts.push_back(
        OnFirstUse(CountName(n), [n] { return CountSound(static_cast<brawlix::CountingSoundType>(n)); }));
  for (int p = 0; p < 4; ++p)
    bank.powerUps.push_back(OnFirstUse(kPowerUpNames[static_cast<size_t>(p)],
                                       [p] { return PowerUpSound(static_cast<brawlix::PowerUp>(p)); }));
  for (int t = 0; t < 3; ++t)
    bank.clicks.push_back(OnFirstUse(kClickNames[static_cast<size_t>(t)],
                                     [t] { return ClickSound(static_cast<brawlix::ClickSoundType>(t)); }));
  bank.swipe = OnFirstUse("Swipe", SwipeSound);
  bank.cardOpen = OnFirstUse("CardOpen", CardOpenSound);
  bank.coins = OnFirstUse("Coins", CoinsSound);
  bank.wheelTick = OnFirstUse("WheelTick", WheelTickSound);
  bank.adsReward = OnFirstUse("AdsReward", AdsRewardSound);
  bank.endgame = OnFirstUse("Endgame", EndgameSound);
  bank.menuMusic = OnDemand(kMenuLoop);
  for (const LoopRecipe& r : kFightLoops) bank.fightMusic.push_back(OnDemand(r));
  return bank;
}

const SoundBank& Sounds() {
  static const SoundBank bank = BuildSoundBank();
  return bank;
}

}  // namespace content
