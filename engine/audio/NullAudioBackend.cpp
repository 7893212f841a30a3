/*
 * Plays sounds without a device: each voice is a set of flags and a time position in a map, and
 * calls only change that entry. Play, Stop, Pause and UnPause go through Record, which copies the
 * voice's state into the event list that PlayedClips and PlayCount read later. Only Advance moves
 * positions forward, so its owner decides how fast time passes. An id that is not in the map is
 * ignored by the setters and gets a neutral answer from the queries.
 */
#include "engine/audio/NullAudioBackend.h"

#include <cmath>

#include "engine/audio/AudioClip.h"

namespace engine {

// Ids count up from 1 and are not handed out again, so an id kept after DestroyVoice finds nothing
// rather than a newer voice.
VoiceId NullAudioBackend::CreateVoice() {
  VoiceId id = next_++;
  voices_.emplace(id, Voice{});
  return id;
}

void NullAudioBackend::DestroyVoice(VoiceId voice) { voices_.erase(voice); }

void NullAudioBackend::Record(AudioEvent::Type type, VoiceId id, const Voice& v) {
  if (!record_) return;
  // A long headless run must not grow without end: keep the newest half when full.
  constexpr size_t kMaxEvents = 1 << 16;
  // At 65536 events the oldest 32768 go in one erase, so the cost of shifting is paid rarely, not
  // on each new event.
  if (events_.size() >= kMaxEvents) events_.erase(events_.begin(), events_.begin() + kMaxEvents / 2);
  events_.push_back(AudioEvent{type, id, v.clip ? v.clip->name() : std::string(), v.volume, v.loop, v.pan});
}

void NullAudioBackend::Play(VoiceId voice, std::shared_ptr<const AudioClip> clip, float volume, bool loop) {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  Voice& v = it->second;
  v.clip = std::move(clip);
  v.volume = volume;
  v.loop = loop;
  v.paused = false;
  v.position = 0.0;
  // An empty clip is over as soon as it starts, as on a real device; one not made yet has no
  // length to be over by.
  v.playing = v.clip && (!v.clip->empty() || v.clip->loadState() == AudioClip::LoadState::Unloaded);
  if (v.clip) Record(AudioEvent::Type::Play, voice, v);
}

void NullAudioBackend::Stop(VoiceId voice) {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  Voice& v = it->second;
  // A paused voice still has its playing flag set, so stopping it passes this check and is
  // recorded.
  if (!v.playing) return;  // already silent: nothing happened
  v.playing = false;
  v.paused = false;
  v.position = 0.0;
  Record(AudioEvent::Type::Stop, voice, v);
}

void NullAudioBackend::Pause(VoiceId voice) {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  Voice& v = it->second;
  if (!v.playing || v.paused) return;  // nothing to hold, or already held
  v.paused = true;
  Record(AudioEvent::Type::Pause, voice, v);
}

void NullAudioBackend::UnPause(VoiceId voice) {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  Voice& v = it->second;
  if (!v.paused) return;
  v.paused = false;
  Record(AudioEvent::Type::UnPause, voice, v);
}

void NullAudioBackend::SetPan(VoiceId voice, float pan) {
  if (auto it = voices_.find(voice); it != voices_.end()) it->second.pan = pan;
}

void NullAudioBackend::SetVolume(VoiceId voice, float volume) {
  auto it = voices_.find(voice);
  if (it != voices_.end()) it->second.volume = volume;
}

bool NullAudioBackend::IsPlaying(VoiceId voice) const {
  auto it = voices_.find(voice);
  return it != voices_.end() && it->second.playing && !it->second.paused;
}

bool NullAudioBackend::IsPaused(VoiceId voice) const {
  auto it = voices_.find(voice);
  return it != voices_.end() && it->second.paused;
}

void NullAudioBackend::Advance(double seconds) {
  for (auto& [id, v] : voices_) {
    if (!v.playing || v.paused) continue;
    // The clip is not null here, because Play sets the playing flag only when there is one.
    v.clip->LoadAudioDataNow();  // only the length is needed, but a clip made on demand must be made for it
    double length = v.clip->length();
    v.position += seconds;
    if (v.position < length) continue;
    if (v.loop && length > 0) {
      // A 2 s loop at 1.5 s moved on by 5 s reaches 6.5 and lands at 0.5. The length test above
      // keeps a zero length out of fmod.
      v.position = std::fmod(v.position, length);
    } else {
      v.playing = false;
      v.position = 0.0;
    }
  }
}

std::vector<std::string> NullAudioBackend::PlayedClips() const {
  std::vector<std::string> out;
  for (const auto& e : events_)
    if (e.type == AudioEvent::Type::Play) out.push_back(e.clip);
  return out;
}

int NullAudioBackend::PlayCount(std::string_view clip) const {
  int n = 0;
  for (const auto& e : events_)
    if (e.type == AudioEvent::Type::Play && e.clip == clip) ++n;
  return n;
}

// The voice keeps its clip after it stops or ends, so this still names the last one played. The
// pointer is borrowed.
const AudioClip* NullAudioBackend::CurrentClip(VoiceId voice) const {
  auto it = voices_.find(voice);
  return it == voices_.end() ? nullptr : it->second.clip.get();
}

float NullAudioBackend::Volume(VoiceId voice) const {
  auto it = voices_.find(voice);
  return it == voices_.end() ? 0.0f : it->second.volume;
}

double NullAudioBackend::Position(VoiceId voice) const {
  auto it = voices_.find(voice);
  return it == voices_.end() ? 0.0 : it->second.position;
}

}  // namespace engine
