#pragma once
// A named piece of sound: mono 32-bit float PCM at 44100 Hz, samples nominally in [-1, 1].
// Mono float keeps synthesis simple and lossless; backends convert to the device format once.
#include <cstdint>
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
  AudioClip(const AudioClip& o) : name_(o.name_), samples_(o.samples_), id_(NextId()) {}
  AudioClip(AudioClip&& o) noexcept : name_(std::move(o.name_)), samples_(std::move(o.samples_)), id_(NextId()) {}
  AudioClip& operator=(const AudioClip& o);
  AudioClip& operator=(AudioClip&& o) noexcept;

  // Whole samples for `seconds` (rounded to the nearest sample, never negative).
  static int SamplesFor(double seconds);
  // A clip of silence lasting `seconds`.
  static AudioClip Silence(std::string name, double seconds);

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  const std::vector<float>& samples() const { return samples_; }
  std::vector<float>& samples() { return samples_; }
  float& operator[](size_t i) { return samples_[i]; }
  float operator[](size_t i) const { return samples_[i]; }

  int frequency() const { return kSampleRate; }
  int channels() const { return kChannels; }
  int sampleCount() const { return static_cast<int>(samples_.size()); }
  bool empty() const { return samples_.empty(); }
  // Length in seconds.
  double length() const { return static_cast<double>(samples_.size()) / kSampleRate; }
  // Largest absolute sample value.
  float Peak() const;
  // Root mean square over the whole clip (0 for an empty clip).
  float Rms() const;

  // Unique for the life of the process; never reused.
  uint64_t id() const { return id_; }

 private:
  static uint64_t NextId();

  std::string name_;
  std::vector<float> samples_;
  uint64_t id_;
};

}  // namespace engine
