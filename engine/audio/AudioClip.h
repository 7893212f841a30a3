#pragma once
// A named piece of sound: mono 32-bit float PCM at 44100 Hz, samples nominally in [-1, 1].
// Mono float keeps synthesis simple and lossless; backends convert to the device format once.
//
// A clip may also be made on demand: Deferred renders its samples on a worker thread the first time
// it is loaded, so long music costs neither start-up time nor memory until a scene plays it; Lazy
// renders them on the thread that first loads it (short effects, which a sound that must start now
// cannot wait for, and which a silent backend never loads at all). Copies share the one buffer.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
 public:
  static constexpr int kSampleRate = 44100;
  static constexpr int kChannels = 1;

  AudioClip() : id_(NextId()) {}
  explicit AudioClip(std::string name, std::vector<float> samples = {})
      : name_(std::move(name)), samples_(std::move(samples)), id_(NextId()) {}
  // Copies and moves take a fresh id: backends cache converted audio by id, and the new object's
  // samples may diverge from the original's.
  AudioClip(const AudioClip& o) : name_(o.name_), samples_(o.samples_), loader_(o.loader_), id_(NextId()) {}
  AudioClip(AudioClip&& o) noexcept
      : name_(std::move(o.name_)), samples_(std::move(o.samples_)), loader_(std::move(o.loader_)), id_(NextId()) {}
  AudioClip& operator=(const AudioClip& o);
  AudioClip& operator=(AudioClip&& o) noexcept;

  // Whole samples for `seconds` (rounded to the nearest sample, never negative).
  static int SamplesFor(double seconds);
  // A clip of silence lasting `seconds`.
  static AudioClip Silence(std::string name, double seconds);

  enum class LoadState { Unloaded, Loading, Loaded, Failed };
  using Render = std::function<std::vector<float>()>;
  // A clip whose samples `render` makes on a worker thread when the clip is first loaded; empty
  // until then.
  static AudioClip Deferred(std::string name, Render render);
  // A clip whose samples `render` makes on the first thread that loads it, while that thread waits.
  static AudioClip Lazy(std::string name, Render render);
  // Loaded for an ordinary clip. A deferred or lazy one is Unloaded until asked for, then Loading
  // (deferred only), then Loaded, or Failed if its render threw (logged once, naming the clip).
  LoadState loadState() const;
  // Starts the render if nothing has asked for it yet; returns the state. Cheap every frame.
  LoadState LoadAudioData() const;
  // Loads and waits for the render to finish (tools and tests).
  LoadState LoadAudioDataNow() const;
  // While held, deferred clips asked for stay Loading without starting their worker; they start
  // when next asked after the hold ends (a playing source asks every Update). The game holds them
  // until its first frame is out, so no render competes with it. LoadAudioDataNow never waits.
  static void HoldWorkers(bool hold);

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  const std::vector<float>& samples() const { return loader_ ? Rendered() : samples_; }
  // Writable samples; a deferred clip is loaded (waiting for it) and becomes an ordinary one.
  std::vector<float>& samples() {
    if (loader_) Own();
    return samples_;
  }
  float& operator[](size_t i) { return samples()[i]; }
  float operator[](size_t i) const { return samples()[i]; }

  int frequency() const { return kSampleRate; }
  int channels() const { return kChannels; }
  int sampleCount() const { return static_cast<int>(samples().size()); }
  bool empty() const { return samples().empty(); }
  // Length in seconds.
  double length() const { return static_cast<double>(samples().size()) / kSampleRate; }
  // Largest absolute sample value.
  float Peak() const;
  // Root mean square over the whole clip (0 for an empty clip).
  float Rms() const;

  // Unique for the life of the process; never reused.
  uint64_t id() const { return id_; }

 private:
  static uint64_t NextId();
  struct Loader;
  // The rendered samples of a deferred clip, or no samples while it is not loaded.
  const std::vector<float>& Rendered() const;
  void Own();

  std::string name_;
  std::vector<float> samples_;
  std::shared_ptr<Loader> loader_;  // only on deferred clips
  uint64_t id_;
};

}  // namespace engine
