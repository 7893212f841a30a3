#pragma once
// What the engine needs from a sound output. A voice is one playback slot (an AudioSource owns
// one); it plays a single clip at a time, and playing again restarts it.
#include <cstdint>
#include <memory>

namespace engine {

class AudioClip;

using VoiceId = uint32_t;
inline constexpr VoiceId kNoVoice = 0;

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;

  // False for a backend that never reads samples (a silent one that keeps no time): sources then
  // hand it clips made on demand without making them.
  virtual bool NeedsSamples() const { return true; }

  virtual VoiceId CreateVoice() = 0;
  // Stops the voice and frees its slot. Unknown ids are ignored.
  virtual void DestroyVoice(VoiceId voice) = 0;

  // Starts `clip` from its beginning on `voice`, replacing whatever it was playing.
  // The backend keeps the clip alive while it plays.
  virtual void Play(VoiceId voice, std::shared_ptr<const AudioClip> clip, float volume, bool loop) = 0;
  virtual void Stop(VoiceId voice) = 0;
  virtual void Pause(VoiceId voice) = 0;
  virtual void UnPause(VoiceId voice) = 0;
  // Volume in [0, 1]; applies immediately, also to a paused voice.
  virtual void SetVolume(VoiceId voice, float volume) = 0;
  // Stereo position, -1 left to 1 right; kept across plays. Backends without stereo ignore it.
  virtual void SetPan(VoiceId /*voice*/, float /*pan*/) {}
  // True while the voice has a clip that is neither finished, stopped nor paused.
  virtual bool IsPlaying(VoiceId voice) const = 0;
  virtual bool IsPaused(VoiceId voice) const = 0;

  // The process ends right after this without destroying anything: stop using the game's memory
  // (no more calls into the mix) but do not wait for devices or threads. See Audio::LeaveForExit.
  virtual void LeaveForExit() {}

  // Scales every voice; the game's sound on/off switch.
  virtual void SetMasterVolume(float volume) = 0;
  virtual float MasterVolume() const = 0;
};

}  // namespace engine
