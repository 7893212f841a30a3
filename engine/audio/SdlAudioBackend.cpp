#include "engine/audio/SdlAudioBackend.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <unistd.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/SoftMixer.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr int kChunkFrames = 1024;  // ~23 ms: low enough latency for hit sounds
bool g_deviceInUse = false;

// Sound libraries below SDL (ALSA above all) print their complaints straight to stderr when
// there is no sound card: a dozen lines for one missing device. While one lives, stderr goes to
// a scratch file whose lines then go to the engine log at info level.
class StderrToLog {
 public:
  StderrToLog() {
    std::fflush(stderr);
    scratch_ = std::tmpfile();
    saved_ = scratch_ ? dup(STDERR_FILENO) : -1;
    if (saved_ >= 0 && dup2(fileno(scratch_), STDERR_FILENO) < 0) {
      close(saved_);
      saved_ = -1;
    }
  }
  ~StderrToLog() {
    if (saved_ >= 0) {
      std::fflush(stderr);
      dup2(saved_, STDERR_FILENO);
      close(saved_);
    }
    if (!scratch_) return;
    std::rewind(scratch_);
    char line[512];
    while (std::fgets(line, sizeof line, scratch_)) {
      std::string_view l(line);
      while (!l.empty() && (l.back() == '\n' || l.back() == '\r')) l.remove_suffix(1);
      if (!l.empty()) Log::Info("Audio: {}", l);
    }
    std::fclose(scratch_);
  }
  StderrToLog(const StderrToLog&) = delete;
  StderrToLog& operator=(const StderrToLog&) = delete;

 private:
  std::FILE* scratch_ = nullptr;
  int saved_ = -1;
};

}  // namespace

struct SdlAudioBackend::Impl {
  bool open = false;
  bool quitSdlAudio = false;  // SDL audio is up although no device opened
  bool leftForExit = false;   // the process ends without closing anything
  SDL_AudioDeviceID device = 0;
  // Without a device, voices still start and finish on the wall clock, as if played silently,
  // so game code waiting for a sound to end does not wait forever.
  mutable NullAudioBackend fallback{false};
  mutable std::chrono::steady_clock::time_point lastTick = std::chrono::steady_clock::now();
  // With one, the engine's mixer makes the sound and SDL only carries it to the card.
  SoftMixer mixer;

  NullAudioBackend& Fallback() const {
    auto now = std::chrono::steady_clock::now();
    fallback.Advance(std::chrono::duration<double>(now - lastTick).count());
    lastTick = now;
    return fallback;
  }
  AudioBackend& Out() { return open ? static_cast<AudioBackend&>(mixer) : Fallback(); }
  const AudioBackend& Out() const { return open ? static_cast<const AudioBackend&>(mixer) : Fallback(); }

  // The device asks for float stereo at the clips' rate (SDL converts to what the card wants).
  static void Feed(void* self, Uint8* stream, int bytes) {
    auto* impl = static_cast<Impl*>(self);
    impl->mixer.Render(reinterpret_cast<float*>(stream),
                       bytes / static_cast<int>(sizeof(float) * SoftMixer::kChannels));
  }
};

SdlAudioBackend::SdlAudioBackend() : impl_(std::make_unique<Impl>()) {
  if (g_deviceInUse) {
    Log::Warning("Audio: a sound device is already open by another backend; this one stays silent");
    return;
  }
  std::string failure;
  {
    StderrToLog quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      failure = SDL_GetError();
    } else {
      // Float stereo at the clips' rate whatever the card takes: SDL converts the one stream.
      SDL_AudioSpec want{};
      want.freq = AudioClip::kSampleRate;
      want.format = AUDIO_F32SYS;
      want.channels = SoftMixer::kChannels;
      want.samples = kChunkFrames;
      want.callback = &Impl::Feed;
      want.userdata = impl_.get();
      SDL_AudioSpec have{};
      impl_->device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
      if (impl_->device == 0) {
        failure = SDL_GetError();
        // Shutting SDL's audio down waits out its device-watching thread (100 ms with ALSA): that
        // wait belongs to the end of the run, not in front of the first frame.
        impl_->quitSdlAudio = true;
      }
    }
  }
  if (!failure.empty()) {
    Log::Warning("Audio: no sound device available ({}); sounds will be silent", failure);
    return;
  }
  SDL_PauseAudioDevice(impl_->device, 0);
  impl_->open = true;
  g_deviceInUse = true;
  Log::Info("Audio: {} at {} Hz, {} channels", SDL_GetCurrentAudioDriver(), AudioClip::kSampleRate,
            SoftMixer::kChannels);
}

SdlAudioBackend::~SdlAudioBackend() {
  if (impl_->leftForExit) return;
  if (impl_->quitSdlAudio) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  if (!impl_->open) return;
  {
    StderrToLog quiet;
    SDL_CloseAudioDevice(impl_->device);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  g_deviceInUse = false;
}

void SdlAudioBackend::LeaveForExit() {
  // Pausing takes the device's lock, so once it returns the mix is never called again; closing
  // would also wait for the device thread to finish its buffer, which the process need not.
  if (impl_->open) SDL_PauseAudioDevice(impl_->device, 1);
  impl_->leftForExit = true;
}

bool SdlAudioBackend::DeviceOpen() const { return impl_->open; }

int SdlAudioBackend::CachedClipCount() const { return 0; }

VoiceId SdlAudioBackend::CreateVoice() { return impl_->Out().CreateVoice(); }
void SdlAudioBackend::DestroyVoice(VoiceId voice) { impl_->Out().DestroyVoice(voice); }
void SdlAudioBackend::Play(VoiceId voice, std::shared_ptr<const AudioClip> clip, float volume, bool loop) {
  impl_->Out().Play(voice, std::move(clip), volume, loop);
}
void SdlAudioBackend::Stop(VoiceId voice) { impl_->Out().Stop(voice); }
void SdlAudioBackend::Pause(VoiceId voice) { impl_->Out().Pause(voice); }
void SdlAudioBackend::UnPause(VoiceId voice) { impl_->Out().UnPause(voice); }
void SdlAudioBackend::SetVolume(VoiceId voice, float volume) { impl_->Out().SetVolume(voice, volume); }
void SdlAudioBackend::SetPan(VoiceId voice, float pan) { impl_->Out().SetPan(voice, pan); }
bool SdlAudioBackend::IsPlaying(VoiceId voice) const { return impl_->Out().IsPlaying(voice); }
bool SdlAudioBackend::IsPaused(VoiceId voice) const { return impl_->Out().IsPaused(voice); }

void SdlAudioBackend::SetMasterVolume(float volume) {
  impl_->mixer.SetMasterVolume(volume);
  impl_->fallback.SetMasterVolume(volume);
}

float SdlAudioBackend::MasterVolume() const { return impl_->mixer.MasterVolume(); }

}  // namespace engine
