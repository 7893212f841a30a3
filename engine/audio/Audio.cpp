#include "engine/audio/Audio.h"

#include <algorithm>

#include "engine/audio/NullAudioBackend.h"

namespace engine {
namespace {

struct State {
  std::unique_ptr<AudioBackend> backend = std::make_unique<NullAudioBackend>();
  uint64_t generation = 1;
};

State& Global() {
  static State s;
  return s;
}

}  // namespace

void Audio::SetBackend(std::unique_ptr<AudioBackend> backend) {
  State& s = Global();
  // Bump first so nothing reads a stale voice id while the old backend shuts down.
  ++s.generation;
  s.backend = backend ? std::move(backend) : std::make_unique<NullAudioBackend>();
}

AudioBackend& Audio::Backend() { return *Global().backend; }

uint64_t Audio::Generation() { return Global().generation; }

namespace {
float g_scopedPan = 0;
}

float Audio::ScopedPan() { return g_scopedPan; }

PanScope::PanScope(float pan) : previous_(g_scopedPan) { g_scopedPan = std::clamp(pan, -1.0f, 1.0f); }
PanScope::~PanScope() { g_scopedPan = previous_; }

}  // namespace engine
