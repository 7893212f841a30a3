#include "engine/audio/Audio.h"

#include <algorithm>
#include <atomic>
#include <thread>

#include "engine/audio/AudioClip.h"
#include "engine/audio/NullAudioBackend.h"

namespace engine {
namespace {

// The default plays nothing, so it makes no clip that is made on demand (headless runs synthesise
// nothing); a test that wants the sounds installs a NullAudioBackend of its own.
std::unique_ptr<AudioBackend> Silent() { return std::make_unique<NullAudioBackend>(true, false); }

// One worker making clips in order. Stopping lets the clip in hand finish: a render cannot be cut.
struct Preparer {
  std::thread worker;
  std::shared_ptr<std::atomic<bool>> stop;

  void Start(std::vector<std::shared_ptr<const AudioClip>> clips) {
    Stop();
    stop = std::make_shared<std::atomic<bool>>(false);
    worker = std::thread([clips = std::move(clips), stop = stop] {
      for (const auto& c : clips) {
        if (*stop) return;
        if (c) c->LoadAudioDataNow();
      }
    });
  }
  void Wait() {
    if (worker.joinable()) worker.join();
  }
  void Stop() {
    if (stop) *stop = true;
    Wait();
  }
  ~Preparer() { Stop(); }
};

struct State {
  std::unique_ptr<AudioBackend> backend = Silent();
  uint64_t generation = 1;
  Preparer preparer;
};

State& Global() {
  static State s;
  return s;
}

}  // namespace

void Audio::SetBackend(std::unique_ptr<AudioBackend> backend) {
  State& s = Global();
  s.preparer.Stop();
  // Bump first so nothing reads a stale voice id while the old backend shuts down.
  ++s.generation;
  s.backend = backend ? std::move(backend) : Silent();
}

AudioBackend& Audio::Backend() { return *Global().backend; }

uint64_t Audio::Generation() { return Global().generation; }

void Audio::Prepare(std::vector<std::shared_ptr<const AudioClip>> clips) {
  State& s = Global();
#ifdef __EMSCRIPTEN__
  // No threads in the browser build: each clip is made on the game thread when first played.
  return;
#endif
  if (!s.backend->NeedsSamples()) return;
  s.preparer.Start(std::move(clips));
}

void Audio::WaitPrepared() { Global().preparer.Wait(); }
namespace {
float g_scopedPan = 0;
}

float Audio::ScopedPan() { return g_scopedPan; }

PanScope::PanScope(float pan) : previous_(g_scopedPan) { g_scopedPan = std::clamp(pan, -1.0f, 1.0f); }
PanScope::~PanScope() { g_scopedPan = previous_; }

}  // namespace engine
