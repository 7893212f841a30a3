#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

AudioSource::~AudioSource() { ReleaseVoice(); }

VoiceId AudioSource::LiveVoice() const { return generation_ == Audio::Generation() ? voice_ : kNoVoice; }

VoiceId AudioSource::EnsureVoice() {
  if (VoiceId v = LiveVoice()) return v;
  // The old voice, if any, died with its backend.
  voice_ = Audio::Backend().CreateVoice();
  generation_ = Audio::Generation();
  sentVolume_ = -1.0f;
  return voice_;
}

void AudioSource::ReleaseVoice() {
  if (VoiceId v = LiveVoice()) Audio::Backend().DestroyVoice(v);
  voice_ = kNoVoice;
}

float AudioSource::EffectiveVolume() const { return mute ? 0.0f : std::clamp(volume, 0.0f, 1.0f); }

void AudioSource::Play() {
  if (!clip) return;
  if (gameObject() && !isActiveAndEnabled()) {
    Log::Warning("Can not play a disabled audio source on '{}'", gameObject()->name());
    return;
  }
  waitingForLoad_ = startPaused_ = false;
  startPan_ = std::clamp(panStereo + Audio::ScopedPan(), -1.0f, 1.0f);
  // A backend that reads no samples plays a clip made on demand without anybody making it.
  if (!Audio::Backend().NeedsSamples()) {
    StartVoice();
    return;
  }
  switch (clip->LoadAudioData()) {
    case AudioClip::LoadState::Loaded:
      StartVoice();
      return;
    case AudioClip::LoadState::Failed:
      Stop();
      return;
    default:
      // Whatever played before is cut off now, as a Play would; the clip starts when it is ready.
      Stop();
      waitingForLoad_ = true;
  }
}

void AudioSource::StartVoice() {
  VoiceId v = EnsureVoice();
  sentVolume_ = EffectiveVolume();
  // Before Play, so the mixer never renders the start of the sound from the old position.
  Audio::Backend().SetPan(v, startPan_);
  Audio::Backend().Play(v, clip, sentVolume_, loop);
  if (startPaused_) Audio::Backend().Pause(v);
  startPaused_ = false;
}

void AudioSource::Stop() {
  waitingForLoad_ = startPaused_ = false;
  if (VoiceId v = LiveVoice()) Audio::Backend().Stop(v);
}

void AudioSource::Pause() {
  if (waitingForLoad_) startPaused_ = true;
  if (VoiceId v = LiveVoice()) Audio::Backend().Pause(v);
}

void AudioSource::UnPause() {
  startPaused_ = false;
  if (VoiceId v = LiveVoice()) {
    Sync();
    Audio::Backend().UnPause(v);
  }
}

bool AudioSource::isPlaying() const {
  if (waitingForLoad_) return !startPaused_;
  VoiceId v = LiveVoice();
  return v && Audio::Backend().IsPlaying(v);
}

bool AudioSource::isPaused() const {
  if (waitingForLoad_) return startPaused_;
  VoiceId v = LiveVoice();
  return v && Audio::Backend().IsPaused(v);
}

void AudioSource::Sync() {
  VoiceId v = LiveVoice();
  if (!v) return;
  float target = EffectiveVolume();
  if (target == sentVolume_) return;
  sentVolume_ = target;
  Audio::Backend().SetVolume(v, target);
}

void AudioSource::OnEnable() {
  if (playOnAwake) Play();
}

void AudioSource::Update() {
  if (waitingForLoad_) {
    AudioClip::LoadState state = clip ? clip->LoadAudioData() : AudioClip::LoadState::Failed;
    if (state != AudioClip::LoadState::Loading) waitingForLoad_ = false;
    if (state == AudioClip::LoadState::Loaded) StartVoice();
  }
  Sync();
}

void AudioSource::OnDisable() { Stop(); }

// The channel goes back to the backend now rather than when the object is finally freed.
void AudioSource::OnDestroy() { ReleaseVoice(); }

}  // namespace engine
