#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace engine {

uint64_t AudioClip::NextId() {
  static std::atomic<uint64_t> next{1};
  return next.fetch_add(1, std::memory_order_relaxed);
}

AudioClip& AudioClip::operator=(const AudioClip& o) {
  if (this != &o) {
    name_ = o.name_;
    samples_ = o.samples_;
    id_ = NextId();
  }
  return *this;
}

AudioClip& AudioClip::operator=(AudioClip&& o) noexcept {
  if (this != &o) {
    name_ = std::move(o.name_);
    samples_ = std::move(o.samples_);
    id_ = NextId();
  }
  return *this;
}

int AudioClip::SamplesFor(double seconds) {
  if (!(seconds > 0.0)) return 0;
  return static_cast<int>(std::llround(seconds * kSampleRate));
}

AudioClip AudioClip::Silence(std::string name, double seconds) {
  return AudioClip(std::move(name), std::vector<float>(SamplesFor(seconds), 0.0f));
}

float AudioClip::Peak() const {
  float p = 0.0f;
  for (float s : samples_) p = std::max(p, std::fabs(s));
  return p;
}

float AudioClip::Rms() const {
  if (samples_.empty()) return 0.0f;
  double sum = 0.0;
  for (float s : samples_) sum += static_cast<double>(s) * s;
  return static_cast<float>(std::sqrt(sum / samples_.size()));
}

}  // namespace engine
