#include "engine/audio/MixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr int kChunkFrames = 1024;  // ~23 ms: low enough latency for hit sounds
constexpr int kChannelStep = 16;
// Set only by the backend that opened the device and cleared only by that one's destructor, so a
// silent second backend cannot release the claim.
bool g_deviceInUse = false;

// Maps 0 to 1 onto the mixer's integer scale, whose maximum is 128: a voice at 0.5 under a master
// of 0.5 arrives as 0.25 and gives 32. Clamping comes after the two are multiplied.
int MixerVolume(float volume) {
  return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

struct MixerAudioBackend::Impl {
  struct Voice {
    int channel = -1;
    std::shared_ptr<const AudioClip> clip;  // keeps the cached chunk alive while it plays
    float volume = 1.0f;
    bool paused = false;
  };
  struct Cached {
    // Weak, so the cache does not prolong the life of a clip; expiry is the signal that the chunk
    // can go.
    std::weak_ptr<const AudioClip> clip;
    Mix_Chunk* chunk = nullptr;
  };

  bool open = false;
  bool quitSdlAudio = false;  // SDL audio is up although no device opened
  // Without a device, voices still start and finish on the wall clock, as if played silently,
  // so game code waiting for a sound to end does not wait forever.
  mutable NullAudioBackend fallback{false};
  mutable std::chrono::steady_clock::time_point lastTick = std::chrono::steady_clock::now();
  // The format the device really runs at, which may differ from the one requested; Convert targets
  // these values.
  int frequency = 0;
  Uint16 format = 0;
  int channels = 0;
  float master = 1.0f;
  VoiceId nextVoice = 1;
  int allocatedChannels = 0;
  // Allocated channels that no voice owns, used as a stack.
  std::vector<int> freeChannels;
  std::unordered_map<VoiceId, Voice> voices;
  std::unordered_map<uint64_t, Cached> cache;

  // Every forwarded call passes through here, so the time since the previous call is applied
  // before the new one acts. A half-second clip asked about 0.6 s after it was played therefore
  // reports that it has ended. The clock fields are mutable because const queries advance them
  // too.
  NullAudioBackend& Fallback() const {
    auto now = std::chrono::steady_clock::now();
    fallback.Advance(std::chrono::duration<double>(now - lastTick).count());
    lastTick = now;
    return fallback;
  }

  Voice* Find(VoiceId id) {
    auto it = voices.find(id);
    return it == voices.end() ? nullptr : &it->second;
  }
  const Voice* Find(VoiceId id) const {
    auto it = voices.find(id);
    return it == voices.end() ? nullptr : &it->second;
  }

  void ApplyVolume(const Voice& v) const { Mix_Volume(v.channel, MixerVolume(v.volume * master)); }

  // Frees chunks whose clip is gone; a clip that is playing is held by its voice, so this never
  // pulls audio out from under a channel.
  void Sweep() {
    for (auto it = cache.begin(); it != cache.end();) {
      if (it->second.clip.expired()) {
        Mix_FreeChunk(it->second.chunk);
        it = cache.erase(it);
      } else {
        ++it;
      }
    }
  }

  // Clip ids are not reused, so a hit cannot belong to another clip. Dead entries are swept only
  // on a miss, which means a released clip's chunk stays until the next new clip is converted. A
  // failed conversion is not cached and is tried again at the next play.
  Mix_Chunk* ChunkFor(const std::shared_ptr<const AudioClip>& clip) {
    auto it = cache.find(clip->id());
    if (it != cache.end()) return it->second.chunk;
    Sweep();
    Mix_Chunk* chunk = Convert(*clip);
    if (chunk) cache.emplace(clip->id(), Cached{clip, chunk});
    return chunk;
  }

  Mix_Chunk* Convert(const AudioClip& clip) const {
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_F32SYS, AudioClip::kChannels, AudioClip::kSampleRate, format, channels,
                          frequency) < 0) {
      Log::Error("Audio: cannot convert clip '{}' to the device format: {}", clip.name(), SDL_GetError());
      return nullptr;
    }
    const auto& s = clip.samples();
    cvt.len = static_cast<int>(s.size() * sizeof(float));
    // SDL converts in place, so the buffer must hold the largest intermediate size, not just the
    // input. For 1000 mono float samples the input is 4000 bytes, multiplied by len_mult.
    cvt.buf = static_cast<Uint8*>(SDL_malloc(static_cast<size_t>(cvt.len) * cvt.len_mult));
    if (!cvt.buf) {
      Log::Error("Audio: out of memory converting clip '{}'", clip.name());
      return nullptr;
    }
    float* out = reinterpret_cast<float*>(cvt.buf);
    for (size_t i = 0; i < s.size(); ++i) out[i] = std::clamp(s[i], -1.0f, 1.0f);
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
      Log::Error("Audio: converting clip '{}' failed: {}", clip.name(), SDL_GetError());
      SDL_free(cvt.buf);
      return nullptr;
    }
    // Built by hand rather than with Mix_QuickLoad_RAW so Mix_FreeChunk owns the buffer.
    auto* chunk = static_cast<Mix_Chunk*>(SDL_malloc(sizeof(Mix_Chunk)));
    if (!chunk) {
      SDL_free(cvt.buf);
      return nullptr;
    }
    // Tells Mix_FreeChunk to free the sample buffer along with the chunk; both come from
    // SDL_malloc to match.
    chunk->allocated = 1;
    chunk->abuf = cvt.buf;
    // len_cvt holds the converted size only when a conversion ran; otherwise the input length is
    // already the final one.
    chunk->alen = static_cast<Uint32>(cvt.needed ? cvt.len_cvt : cvt.len);
    chunk->volume = MIX_MAX_VOLUME;
    return chunk;
  }
};

MixerAudioBackend::MixerAudioBackend() : impl_(std::make_unique<Impl>()) {
  if (g_deviceInUse) {
    Log::Warning("Audio: a sound device is already open by another backend; this one stays silent");
    return;
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Warning("Audio: no sound device available ({}); sounds will be silent", SDL_GetError());
    return;
  }
  if (Mix_OpenAudio(AudioClip::kSampleRate, AUDIO_S16SYS, 2, kChunkFrames) != 0) {
    Log::Warning("Audio: no sound device available ({}); sounds will be silent", Mix_GetError());
    // Shutting SDL's audio down waits out its device-watching thread (100 ms with ALSA): that
    // wait belongs to the end of the run, not in front of the first frame.
    impl_->quitSdlAudio = true;
    return;
  }
  Mix_QuerySpec(&impl_->frequency, &impl_->format, &impl_->channels);
  impl_->open = true;
  g_deviceInUse = true;
  Log::Info("Audio: {} at {} Hz, {} channels", SDL_GetCurrentAudioDriver(), impl_->frequency, impl_->channels);
}

MixerAudioBackend::~MixerAudioBackend() {
  if (impl_->quitSdlAudio) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  if (!impl_->open) return;
  // Silence all channels before the chunks they read from are freed, and free the chunks before
  // the mixer closes.
  Mix_HaltChannel(-1);
  for (auto& [id, c] : impl_->cache) Mix_FreeChunk(c.chunk);
  impl_->cache.clear();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  g_deviceInUse = false;
}

bool MixerAudioBackend::DeviceOpen() const { return impl_->open; }

int MixerAudioBackend::CachedClipCount() const { return static_cast<int>(impl_->cache.size()); }

VoiceId MixerAudioBackend::CreateVoice() {
  if (!impl_->open) return impl_->Fallback().CreateVoice();
  Impl& m = *impl_;
  if (m.freeChannels.empty()) {
    int grown = Mix_AllocateChannels(m.allocatedChannels + kChannelStep);
    // Pushed from high to low so the lowest new channel is handed out first: the first growth adds
    // 15 down to 0 and the first voice gets 0.
    for (int c = grown - 1; c >= m.allocatedChannels; --c) m.freeChannels.push_back(c);
    m.allocatedChannels = grown;
  }
  Impl::Voice v;
  v.channel = m.freeChannels.back();
  m.freeChannels.pop_back();
  // A channel keeps its volume from its previous owner, so it is reset here.
  m.ApplyVolume(v);
  VoiceId id = m.nextVoice++;
  m.voices.emplace(id, std::move(v));
  return id;
}

void MixerAudioBackend::DestroyVoice(VoiceId voice) {
  if (!impl_->open) return impl_->Fallback().DestroyVoice(voice);
  auto it = impl_->voices.find(voice);
  if (it == impl_->voices.end()) return;
  // Halted before it returns to the free list, so the next voice receives an idle channel.
  Mix_HaltChannel(it->second.channel);
  impl_->freeChannels.push_back(it->second.channel);
  impl_->voices.erase(it);
}

void MixerAudioBackend::Play(VoiceId voice, std::shared_ptr<const AudioClip> clip, float volume, bool loop) {
  if (!impl_->open) return impl_->Fallback().Play(voice, std::move(clip), volume, loop);
  Impl::Voice* v = impl_->Find(voice);
  if (!v) return;
  // Must come before the clip is replaced: dropping the old clip may let Sweep free the chunk this
  // channel was reading.
  Mix_HaltChannel(v->channel);
  v->paused = false;
  v->volume = volume;
  v->clip = std::move(clip);
  // A deferred clip that is not loaded yet also reads as empty; leaving here keeps an empty
  // conversion out of the cache.
  if (!v->clip || v->clip->empty()) return;
  Mix_Chunk* chunk = impl_->ChunkFor(v->clip);
  if (!chunk) return;
  impl_->ApplyVolume(*v);
  if (Mix_PlayChannel(v->channel, chunk, loop ? -1 : 0) < 0)
    Log::Warning("Audio: cannot play clip '{}': {}", v->clip->name(), Mix_GetError());
}

void MixerAudioBackend::Stop(VoiceId voice) {
  if (!impl_->open) return impl_->Fallback().Stop(voice);
  Impl::Voice* v = impl_->Find(voice);
  if (!v) return;
  Mix_HaltChannel(v->channel);
  v->paused = false;
}

void MixerAudioBackend::Pause(VoiceId voice) {
  if (!impl_->open) return impl_->Fallback().Pause(voice);
  Impl::Voice* v = impl_->Find(voice);
  // A finished or stopped voice is left alone, so it cannot become paused with nothing to resume.
  if (!v || v->paused || !Mix_Playing(v->channel)) return;
  Mix_Pause(v->channel);
  v->paused = true;
}

void MixerAudioBackend::UnPause(VoiceId voice) {
  if (!impl_->open) return impl_->Fallback().UnPause(voice);
  Impl::Voice* v = impl_->Find(voice);
  if (!v || !v->paused) return;
  Mix_Resume(v->channel);
  v->paused = false;
}

void MixerAudioBackend::SetVolume(VoiceId voice, float volume) {
  if (!impl_->open) return impl_->Fallback().SetVolume(voice, volume);
  Impl::Voice* v = impl_->Find(voice);
  if (!v) return;
  v->volume = volume;
  impl_->ApplyVolume(*v);
}

bool MixerAudioBackend::IsPlaying(VoiceId voice) const {
  if (!impl_->open) return impl_->Fallback().IsPlaying(voice);
  const Impl::Voice* v = impl_->Find(voice);
  // Mix_Playing also counts paused channels as playing, hence the separate flag.
  return v && !v->paused && Mix_Playing(v->channel) != 0;
}

bool MixerAudioBackend::IsPaused(VoiceId voice) const {
  if (!impl_->open) return impl_->Fallback().IsPaused(voice);
  const Impl::Voice* v = impl_->Find(voice);
  return v && v->paused && Mix_Playing(v->channel) != 0;
}

void MixerAudioBackend::SetMasterVolume(float volume) {
  // Stored before the device check so MasterVolume answers the same in both modes.
  impl_->master = volume;
  if (!impl_->open) return impl_->Fallback().SetMasterVolume(volume);
  // Each voice keeps its own unscaled volume, so raising the master again restores the original
  // balance.
  for (const auto& [id, v] : impl_->voices) impl_->ApplyVolume(v);
}

float MixerAudioBackend::MasterVolume() const { return impl_->master; }

}  // namespace engine
