#pragma once
// The process-wide audio backend that AudioSources play through. Until the app installs one it is
// a silent NullAudioBackend, so tests and headless runs need no setup.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

class AudioClip;

class Audio {
 public:
  // Replaces the backend (nullptr installs a fresh silent NullAudioBackend, which makes no clip
  // that is made on demand). Voices made on the old backend die with it; sources notice through
  // Generation() and make new ones. Clips still waiting in Prepare are left unmade.
  static void SetBackend(std::unique_ptr<AudioBackend> backend);
  // For a process about to end without destructors (std::_Exit): the backend stops calling into
  // the game and is never destroyed, and a clip render in progress is not waited for, so the end
  // does not wait out a sound buffer, a render or the sound driver's device-watching thread. A
  // silent backend takes its place.
  static void LeaveForExit();
  static AudioBackend& Backend();
  // Bumped by every SetBackend.
  static uint64_t Generation();

  // Makes clips made on demand one after another on a worker thread (or between frames, below),
  // so they are ready before anything plays them; a clip asked for meanwhile is made by whichever
  // thread reaches it first. Nothing happens when the backend needs no samples. A later call
  // replaces the list.
  static void Prepare(std::vector<std::shared_ptr<const AudioClip>> clips);
  // Waits until every clip given to Prepare is made (tools and tests).
  static void WaitPrepared();
  // Without threads (the browser build, or set here for tests) Prepare only queues the clips and
  // the game loop makes them between frames with PrepareSome.
  static void SetPrepareBetweenFrames(bool on);
  // Makes queued clips for about `seconds` (always one when any wait: a render cannot be cut);
  // true while some still wait.
  static bool PrepareSome(double seconds);
  // The stereo position (-1 left .. 1 right) of sounds started now; see PanScope.
  static float ScopedPan();
};

// Sounds started while one lives come from this stereo position: game code that plays a shared
// sound for something happening on one side of the screen wraps the call in one. Nested scopes
// restore the outer position when they end.
class PanScope {
 public:
  explicit PanScope(float pan);
  ~PanScope();
  PanScope(const PanScope&) = delete;
  PanScope& operator=(const PanScope&) = delete;

 private:
  float previous_;
};

}  // namespace engine
