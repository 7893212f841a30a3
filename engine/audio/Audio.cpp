#include "engine/audio/Audio.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <limits>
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
  // Asks the worker to stop but does not wait: the process ends under it.
  void Abandon() {
    if (stop) *stop = true;
    if (worker.joinable()) worker.detach();
  }
  ~Preparer() { Stop(); }
};

struct State {
  std::unique_ptr<AudioBackend> backend = Silent();
  uint64_t generation = 1;
  Preparer preparer;
#ifdef __EMSCRIPTEN__
  bool betweenFrames = true;  // no threads in the browser build
#else
  bool betweenFrames = false;
#endif
  std::vector<std::shared_ptr<const AudioClip>> queue;
  size_t next = 0;
};

State& Global() {
  static State s;
  return s;
}

}  // namespace

void Audio::SetBackend(std::unique_ptr<AudioBackend> backend) {
  State& s = Global();
  s.preparer.Stop();
  s.queue.clear();
  s.next = 0;
  // Bump first so nothing reads a stale voice id while the old backend shuts down.
  ++s.generation;
  s.backend = backend ? std::move(backend) : Silent();
}

void Audio::LeaveForExit() {
  State& s = Global();
  s.preparer.Abandon();
  s.queue.clear();
  s.next = 0;
  ++s.generation;
  if (s.backend) {
    s.backend->LeaveForExit();
    (void)s.backend.release();  // left to the operating system with the process
  }
  s.backend = Silent();
}

AudioBackend& Audio::Backend() { return *Global().backend; }

uint64_t Audio::Generation() { return Global().generation; }

void Audio::Prepare(std::vector<std::shared_ptr<const AudioClip>> clips) {
  State& s = Global();
  if (!s.backend->NeedsSamples()) return;
  if (s.betweenFrames) {
    s.queue = std::move(clips);
    s.next = 0;
    return;
  }
  s.preparer.Start(std::move(clips));
}

void Audio::WaitPrepared() {
  Global().preparer.Wait();
  PrepareSome(std::numeric_limits<double>::infinity());
}

void Audio::SetPrepareBetweenFrames(bool on) {
  State& s = Global();
  s.preparer.Stop();
  s.betweenFrames = on;
}

bool Audio::PrepareSome(double seconds) {
  State& s = Global();
  const auto start = std::chrono::steady_clock::now();
  const size_t first = s.next;
  while (s.next < s.queue.size()) {
    const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
    if (s.next > first && spent.count() >= seconds) break;
    if (const auto& clip = s.queue[s.next++]) clip->LoadAudioDataNow();
  }
  if (s.next >= s.queue.size()) {
    s.queue.clear();
    s.next = 0;
  }
  return !s.queue.empty();
}
namespace {
float g_scopedPan = 0;
}

float Audio::ScopedPan() { return g_scopedPan; }

PanScope::PanScope(float pan) : previous_(g_scopedPan) { g_scopedPan = std::clamp(pan, -1.0f, 1.0f); }
PanScope::~PanScope() { g_scopedPan = previous_; }

}  // namespace engine
