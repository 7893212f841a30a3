#pragma once
// Sound through SDL's own audio device: opens the default output and feeds it the engine's own mix
// (SoftMixer: volumes, pans, a bus gain and a limiter), float stereo at the clips' rate, which SDL
// converts for the card; no clip is converted or copied. With no usable device it logs one line
// and carries on silently as a NullAudioBackend would. Only one may be open at a time; a second
// one runs silent. SDL headers stay in the .cpp.
#include <memory>

#include "engine/audio/AudioBackend.h"

namespace engine {

class SdlAudioBackend : public AudioBackend {
 public:
  SdlAudioBackend();
  ~SdlAudioBackend() override;
  SdlAudioBackend(const SdlAudioBackend&) = delete;
  SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

  // True when a device was opened; false means every call is handled silently.
  bool DeviceOpen() const;
  // Clips converted to the device format and kept: none, the mix is converted as one stream.
  int CachedClipCount() const;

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
  void LeaveForExit() override;
  void SetMasterVolume(float volume) override;
  float MasterVolume() const override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
