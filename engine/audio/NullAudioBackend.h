#pragma once
// Silent backend. It keeps each voice's state like a real device would and records every
// play and every stop/pause/unpause that changed a voice, so tests can assert on what the game
// played. Time only moves through Advance(), so a one-shot clip counts as playing until the
// test moves past its end.
//
// With `makeClips` false (the process-wide default, for headless runs) clips made on demand are not
// made when played: such a clip counts as playing until it is stopped, and Advance makes it then,
// as its length is needed.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

struct AudioEvent {
  enum class Type { Play, Stop, Pause, UnPause };
  Type type = Type::Play;
  VoiceId voice = kNoVoice;
  std::string clip;  // name of the clip the voice held at the time
  float volume = 0.0f;
  bool loop = false;
  float pan = 0.0f;
};

class NullAudioBackend : public AudioBackend {
 public:
  // `record` false keeps voice state but no history (the stand-in when a game has no device).
  explicit NullAudioBackend(bool record = true, bool makeClips = true) : record_(record), makeClips_(makeClips) {}

  bool NeedsSamples() const override { return makeClips_; }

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
  void SetMasterVolume(float volume) override { master_ = volume; }
  float MasterVolume() const override { return master_; }

  // Moves playback on by `seconds`: playing one-shots end after their length; loops wrap.
  void Advance(double seconds);

  const std::vector<AudioEvent>& Events() const { return events_; }
  void ClearEvents() { events_.clear(); }
  // Names of the clips started, in order.
  std::vector<std::string> PlayedClips() const;
  int PlayCount(std::string_view clip) const;

  int VoiceCount() const { return static_cast<int>(voices_.size()); }
  // Current state of a voice (nullptr clip / zeros for unknown ids).
  const AudioClip* CurrentClip(VoiceId voice) const;
  float Volume(VoiceId voice) const;
  // Seconds into the current clip.
  double Position(VoiceId voice) const;

 private:
  struct Voice {
    std::shared_ptr<const AudioClip> clip;
    float volume = 1.0f;
    float pan = 0.0f;
    bool loop = false;
    bool playing = false;
    bool paused = false;
    double position = 0.0;
  };
  void Record(AudioEvent::Type type, VoiceId id, const Voice& v);

  bool record_;
  bool makeClips_;
  float master_ = 1.0f;
  VoiceId next_ = 1;
  std::unordered_map<VoiceId, Voice> voices_;
  std::vector<AudioEvent> events_;
};

}  // namespace engine
