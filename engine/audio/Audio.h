#pragma once
// The process-wide audio backend that AudioSources play through. Until the app installs one it is
// a NullAudioBackend, so tests and headless runs need no setup.
#include <cstdint>
#include <memory>

#include "engine/audio/AudioBackend.h"

namespace engine {

class Audio {
 public:
  // Replaces the backend (nullptr installs a fresh NullAudioBackend). Voices made on the old
  // backend die with it; sources notice through Generation() and make new ones.
  static void SetBackend(std::unique_ptr<AudioBackend> backend);
  static AudioBackend& Backend();
  // Bumped by every SetBackend.
  static uint64_t Generation();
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
