#pragma once
// Sound through SDL2_mixer: opens the default output device, gives each voice its own mixer
// channel and converts each clip to the device format once, caching it while the clip lives.
// With no usable device it logs one line and carries on silently as a NullAudioBackend would.
// Only one may be open at a time (SDL_mixer's channels are process-wide); a second one runs
// silent. SDL headers stay in the .cpp.
#include <memory>

#include "engine/audio/AudioBackend.h"

namespace engine {

class MixerAudioBackend : public AudioBackend {
 public:
  MixerAudioBackend();
  ~MixerAudioBackend() override;
  MixerAudioBackend(const MixerAudioBackend&) = delete;
  MixerAudioBackend& operator=(const MixerAudioBackend&) = delete;

  // True when a device was opened; false means every call is handled silently.
  bool DeviceOpen() const;
  // Clips converted to the device format and still cached.
  int CachedClipCount() const;

  VoiceId CreateVoice() override;
  void DestroyVoice(VoiceId voice) override;
  void Play(VoiceId voice, std::shared_ptr<const AudioClip> clip, float volume, bool loop) override;
  void Stop(VoiceId voice) override;
  void Pause(VoiceId voice) override;
  void UnPause(VoiceId voice) override;
  void SetVolume(VoiceId voice, float volume) override;
  bool IsPlaying(VoiceId voice) const override;
  bool IsPaused(VoiceId voice) const override;
  void SetMasterVolume(float volume) override;
  float MasterVolume() const override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
