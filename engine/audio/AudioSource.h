#pragma once
// Plays one clip at a time through the global audio backend. Volume and mute are plain fields so
// tweens can drive them; each Update pushes their current values to the playing voice. Disabling
// or destroying the source stops it. The voice is made on first use and remade if the backend is
// replaced. Also usable detached from any object (tests, tools): then it is always playable.
#include <cstdint>
#include <memory>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Component.h"

namespace engine {

class AudioClip;

class AudioSource : public Component {
 public:
  AudioSource() = default;
  ~AudioSource() override;

  std::shared_ptr<const AudioClip> clip;
  float volume = 1.0f;       // clamped to [0, 1] when applied
  bool loop = false;         // read when playback starts
  bool mute = false;         // silences without stopping, like turning the volume to 0
  bool playOnAwake = false;  // play `clip` whenever the source becomes active and enabled
  float panStereo = 0.0f;    // -1 left .. 1 right, added to the PanScope in force at Play

  // Starts `clip` from the beginning, cutting off whatever this source was playing.
  // Does nothing without a clip, and warns if the source is disabled or its object inactive.
  // A deferred clip that is not loaded yet starts loading and plays from Update once it is.
  void Play();
  void Stop();
  // Holds the current position; UnPause continues from it. Ignored when nothing is playing.
  void Pause();
  void UnPause();
  // False once the clip ended, was stopped or is paused. True while waiting for a clip to load.
  bool isPlaying() const;
  bool isPaused() const;

  // Sends volume and mute changes to the voice; cheap when nothing changed. Update calls it.
  void Sync();

  void OnEnable() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  // The voice on the current backend, or kNoVoice if this source has none there.
  VoiceId LiveVoice() const;
  VoiceId EnsureVoice();
  void ReleaseVoice();
  float EffectiveVolume() const;
  // Hands the clip to the voice. Not named Start: that would be the component's first-frame hook,
  // and every source would play its clip when its scene starts.
  void StartVoice();

  VoiceId voice_ = kNoVoice;
  uint64_t generation_ = 0;
  float sentVolume_ = -1.0f;
  bool waitingForLoad_ = false;  // Play was asked for while the clip loads
  bool startPaused_ = false;     // ... and Pause after it
  float startPan_ = 0.0f;        // the pan asked for at Play
};

}  // namespace engine
