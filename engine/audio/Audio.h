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
};

}  // namespace engine
