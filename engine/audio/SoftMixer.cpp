/*
 * Mixes playing voices into interleaved stereo. The control calls edit a voice's entry under the
 * mutex, and Render takes the same mutex to read those entries, move their positions on and mark
 * finished ones as stopped. In Render each voice is scaled by pan, volume, bus gain and master
 * volume and summed; the limiter then runs over the finished sum, carrying its gain from one call
 * to the next.
 */
#include "engine/audio/SoftMixer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"

namespace engine {
namespace {

// Equal power around the middle, no boost at the sides: the centre keeps full level in both ears.
void PanGains(float pan, float& left, float& right) {
  // Maps pan -1..1 to an angle of 0 to 90 degrees. Pan 0 gives 45 degrees and 0.7071 * 1.4142 = 1
  // on both sides; pan 0.5 gives 67.5 degrees, so left is about 0.54 and right is capped at 1.
  float theta = (std::clamp(pan, -1.0f, 1.0f) + 1) * 0.25f * 3.14159265f;
  left = std::min(1.0f, std::cos(theta) * 1.41421356f);
  right = std::min(1.0f, std::sin(theta) * 1.41421356f);
}

}  // namespace

// After `release` seconds about 37% of the gap to full gain is left. A release of zero or less
// makes the step 1, which undoes the reduction by the next sample.
SoftMixer::SoftMixer(MixSettings settings) : settings_(settings) {
  // The gain climbs back with this time constant, per sample.
  releaseStep_ = settings_.release > 0 ? 1 - std::exp(-1.0f / (settings_.release * AudioClip::kSampleRate)) : 1;
}

SoftMixer::~SoftMixer() = default;

VoiceId SoftMixer::CreateVoice() {
  std::lock_guard lock(mutex_);
  VoiceId id = next_++;
  voices_.emplace(id, Voice{});
  return id;
}

void SoftMixer::DestroyVoice(VoiceId voice) {
  // Locals are destroyed in reverse order, so this must be declared before the lock; otherwise
  // freeing a large clip could hold up Render.
  std::shared_ptr<const AudioClip> last;  // freed outside the lock
  std::lock_guard lock(mutex_);
  auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  last = std::move(it->second.clip);
  voices_.erase(it);
}

void SoftMixer::Play(VoiceId voice, std::shared_ptr<const AudioClip> clip, float volume, bool loop) {
  std::lock_guard lock(mutex_);
  auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  Voice& v = it->second;
  // The swap leaves the old clip in the parameter, which outlives the lock, so it too is released
  // after the unlock.
  v.clip.swap(clip);
  v.volume = std::clamp(volume, 0.0f, 1.0f);
  v.loop = loop;
  v.position = 0;
  v.paused = false;
  v.playing = v.clip && !v.clip->empty();
}

void SoftMixer::Stop(VoiceId voice) {
  std::lock_guard lock(mutex_);
  if (auto it = voices_.find(voice); it != voices_.end()) it->second.playing = it->second.paused = false;
}

void SoftMixer::Pause(VoiceId voice) {
  std::lock_guard lock(mutex_);
  if (auto it = voices_.find(voice); it != voices_.end() && it->second.playing) it->second.paused = true;
}

void SoftMixer::UnPause(VoiceId voice) {
  std::lock_guard lock(mutex_);
  if (auto it = voices_.find(voice); it != voices_.end()) it->second.paused = false;
}

void SoftMixer::SetVolume(VoiceId voice, float volume) {
  std::lock_guard lock(mutex_);
  if (auto it = voices_.find(voice); it != voices_.end()) it->second.volume = std::clamp(volume, 0.0f, 1.0f);
}

void SoftMixer::SetPan(VoiceId voice, float pan) {
  std::lock_guard lock(mutex_);
  if (auto it = voices_.find(voice); it != voices_.end()) it->second.pan = std::clamp(pan, -1.0f, 1.0f);
}

bool SoftMixer::IsPlaying(VoiceId voice) const {
  std::lock_guard lock(mutex_);
  auto it = voices_.find(voice);
  return it != voices_.end() && it->second.playing && !it->second.paused;
}

bool SoftMixer::IsPaused(VoiceId voice) const {
  std::lock_guard lock(mutex_);
  auto it = voices_.find(voice);
  return it != voices_.end() && it->second.playing && it->second.paused;
}

void SoftMixer::SetMasterVolume(float volume) {
  std::lock_guard lock(mutex_);
  master_ = std::clamp(volume, 0.0f, 1.0f);
}

float SoftMixer::MasterVolume() const {
  std::lock_guard lock(mutex_);
  return master_;
}

float SoftMixer::LimiterGain() const {
  std::lock_guard lock(mutex_);
  return limiterGain_;
}

void SoftMixer::Render(float* out, int frames) {
  if (frames <= 0) return;
  std::fill(out, out + static_cast<size_t>(frames) * kChannels, 0.0f);
  std::lock_guard lock(mutex_);
  const float bus = settings_.busGain * master_;
  for (auto& [id, v] : voices_) {
    if (!v.playing || v.paused || !v.clip) continue;
    const std::vector<float>& s = v.clip->samples();
    // Without this a looping voice would reset its position to 0 and read from an empty vector.
    if (s.empty()) {
      v.playing = false;
      continue;
    }
    float gl = 0, gr = 0;
    PanGains(v.pan, gl, gr);
    gl *= v.volume * bus;
    gr *= v.volume * bus;
    for (int f = 0; f < frames; ++f) {
      // Tested before the read, so a 4-sample clip rendered in 4 frames still counts as playing
      // until the next call.
      if (v.position >= s.size()) {
        if (!v.loop) {
          v.playing = false;
          break;
        }
        v.position = 0;
      }
      float x = s[v.position++];
      out[2 * f] += x * gl;
      out[2 * f + 1] += x * gr;
    }
  }
  // Peak limiter: the gain drops at once to hold a peak at the ceiling and climbs back slowly, so
  // a pile of hits is turned down as a whole instead of being clipped.
  const float ceiling = settings_.ceiling;
  for (int f = 0; f < frames; ++f) {
    float& l = out[2 * f];
    float& r = out[2 * f + 1];
    // One gain for both sides, taken from the louder, keeps the stereo balance while limiting.
    float peak = std::max(std::abs(l), std::abs(r));
    limiterGain_ += (1 - limiterGain_) * releaseStep_;
    // With a ceiling of 0.89, a peak of 2.0 sets the gain to 0.445. Recovery runs first, so this
    // check has the last word on each frame.
    if (peak * limiterGain_ > ceiling) limiterGain_ = ceiling / peak;
    l = std::clamp(l * limiterGain_, -ceiling, ceiling);
    r = std::clamp(r * limiterGain_, -ceiling, ceiling);
  }
}

}  // namespace engine
