#pragma once
// The engine's own mixer: sums every playing voice into a stereo float stream with its volume and
// pan, through a bus gain and a peak limiter, so many hits at once never clip. The device backend
// feeds a sound card from it; offline, Render pulls the same mix into a buffer (tests, benchmarks).
// Every call may come from the game thread while Render runs on the audio thread: one mutex.
#include <memory>
#include <mutex>
#include <unordered_map>

#include "engine/audio/AudioBackend.h"

namespace engine {

struct MixSettings {
  // Headroom before the limiter: several loud voices sum to well under full scale.
  float busGain = 0.55f;
  // The limiter never lets a sample past this (about -1 dBFS).
  float ceiling = 0.89f;
  // Seconds the limiter takes to let the gain climb most of the way back after a peak.
  float release = 0.25f;
};

class SoftMixer : public AudioBackend {
 public:
  static constexpr int kChannels = 2;

  explicit SoftMixer(MixSettings settings = {});
  ~SoftMixer() override;

  VoiceId CreateVoice() override;
  void DestroyVoice(VoiceId voice) override;
  void Play(VoiceId voice, std::shared_ptr<const AudioClip> clip, float volume, bool loop) override;
  void Stop(VoiceId voice) override;
  void Pause(VoiceId voice) override;
  void UnPause(VoiceId voice) override;
  void SetVolume(VoiceId voice, float volume) override;
  void SetPan(VoiceId voice, float pan) override;
  bool IsPlaying(VoiceId voice) const override;
  bool IsPaused(VoiceId voice) const override;
  void SetMasterVolume(float volume) override;
  float MasterVolume() const override;

  // Writes `frames` stereo frames (left, right interleaved, at AudioClip::kSampleRate) of the mix
  // and moves playback on by that much.
  void Render(float* out, int frames);

  const MixSettings& settings() const { return settings_; }
  // The limiter's gain now (1 when it is not holding anything down).
  float LimiterGain() const;

 private:
  struct Voice {
    std::shared_ptr<const AudioClip> clip;
    float volume = 1.0f;
    float pan = 0.0f;
    bool loop = false;
    bool playing = false;
    bool paused = false;
    size_t position = 0;
  };

  MixSettings settings_;
  mutable std::mutex mutex_;
  std::unordered_map<VoiceId, Voice> voices_;
  VoiceId next_ = 1;
  float master_ = 1.0f;
  float limiterGain_ = 1.0f;
  float releaseStep_ = 0;
};

}  // namespace engine
