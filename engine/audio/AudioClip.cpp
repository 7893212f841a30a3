/*
 * Gives each clip its identity, its samples and two measurements of them, with samples either
 * stored directly or rendered on demand through a Loader that copies share. Loading goes through
 * Loader::Poll, which starts the render or checks on it, and Take, which stores the result or
 * records the failure. The Loader's mutex guards that state, so the game thread and a preparing
 * thread may ask for the same clip at once. Asking for writable samples ends the sharing for that
 * clip alone.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <exception>
#include <future>
#include <mutex>

#include "engine/core/Log.h"

namespace engine {

namespace {
std::atomic<bool> g_holdWorkers{false};
#ifdef __EMSCRIPTEN__
// No threads in the browser build: every clip is made on the game thread when first needed.
constexpr bool kWorkerThreads = false;
#else
constexpr bool kWorkerThreads = true;
#endif
}  // namespace

void AudioClip::HoldWorkers(bool hold) { g_holdWorkers = hold; }

uint64_t AudioClip::NextId() {
  static std::atomic<uint64_t> next{1};
  // Relaxed order is enough because ids need only be distinct; they order no other memory.
  // Counting starts at 1.
  return next.fetch_add(1, std::memory_order_relaxed);
}

// One render shared by a deferred clip and its copies. The worker only fills its future; the
// result is taken in, once, by whichever thread loads the clip, and never changes after that.
struct AudioClip::Loader {
  std::string name;
  Render render;
  std::mutex mutex;
  std::future<std::vector<float>> future;
  std::shared_ptr<const std::vector<float>> done;
  bool onWorker = true;
  bool started = false;
  bool asked = false;  // while workers are held
  bool failed = false;

  AudioClip::LoadState Poll(bool wait) {
    // A lazy clip renders under the lock: a second thread asking meanwhile waits for the one render.
    std::lock_guard lock(mutex);
    if (done) return LoadState::Loaded;
    if (failed) return LoadState::Failed;
    if (!started) {
      // Leaving started false lets a later call, after the hold ends, launch the worker. A waiting
      // caller skips the hold, since it would otherwise have no future to wait on.
      if (onWorker && !wait && g_holdWorkers) {
        asked = true;
        return LoadState::Loading;
      }
      started = true;
      if (!onWorker || !kWorkerThreads) return Take([this] { return render(); });
      future = std::async(std::launch::async, render);
    }
    if (wait) future.wait();
    // A zero timeout only tests readiness, so a caller that does not wait returns at once while
    // the worker runs.
    if (future.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return LoadState::Loading;
    // get() rethrows an exception from the worker here, inside Take's try block, so both kinds of
    // render fail the same way.
    return Take([this] { return future.get(); });
  }

  template <typename F>
  AudioClip::LoadState Take(F result) {
    try {
      done = std::make_shared<const std::vector<float>>(result());
      render = nullptr;  // whatever the render captured is no longer needed
      return LoadState::Loaded;
    } catch (const std::exception& e) {
      failed = true;
      render = nullptr;
      Log::Error("Audio: clip '{}' could not be made: {}", name, e.what());
      return LoadState::Failed;
    }
  }
};

AudioClip AudioClip::Deferred(std::string name, Render render) {
  // The name is copied here and moved only afterwards; the loader keeps its own for the error log,
  // so SetName does not alter it.
  AudioClip clip(name);
  clip.loader_ = std::make_shared<Loader>();
  clip.loader_->name = std::move(name);
  clip.loader_->render = std::move(render);
  return clip;
}

AudioClip AudioClip::Lazy(std::string name, Render render) {
  AudioClip clip = Deferred(std::move(name), std::move(render));
  clip.loader_->onWorker = false;
  return clip;
}

AudioClip::LoadState AudioClip::loadState() const {
  if (!loader_) return LoadState::Loaded;
  std::lock_guard lock(loader_->mutex);
  if (loader_->done) return LoadState::Loaded;
  if (loader_->failed) return LoadState::Failed;
  return loader_->started || loader_->asked ? LoadState::Loading : LoadState::Unloaded;
}

AudioClip::LoadState AudioClip::LoadAudioData() const { return loader_ ? loader_->Poll(false) : LoadState::Loaded; }

AudioClip::LoadState AudioClip::LoadAudioDataNow() const { return loader_ ? loader_->Poll(true) : LoadState::Loaded; }

const std::vector<float>& AudioClip::Rendered() const {
  std::lock_guard lock(loader_->mutex);
  return loader_->done ? *loader_->done : samples_;
}

void AudioClip::Own() {
  LoadAudioDataNow();
  // Copies the shared buffer, so writes stay invisible to other copies. After a failed render this
  // leaves the clip empty.
  samples_ = Rendered();
  loader_.reset();
}

AudioClip& AudioClip::operator=(const AudioClip& o) {
  if (this != &o) {
    name_ = o.name_;
    samples_ = o.samples_;
    loader_ = o.loader_;
    // The contents changed, so audio a backend cached under the old id must not match.
    // Self-assignment keeps the id.
    id_ = NextId();
  }
  return *this;
}

AudioClip& AudioClip::operator=(AudioClip&& o) noexcept {
  if (this != &o) {
    name_ = std::move(o.name_);
    samples_ = std::move(o.samples_);
    loader_ = std::move(o.loader_);
    id_ = NextId();
  }
  return *this;
}

int AudioClip::SamplesFor(double seconds) {
  // Written as a negation so NaN also gives 0. Half a second gives 22050 samples.
  if (!(seconds > 0.0)) return 0;
  return static_cast<int>(std::llround(seconds * kSampleRate));
}

AudioClip AudioClip::Silence(std::string name, double seconds) {
  return AudioClip(std::move(name), std::vector<float>(SamplesFor(seconds), 0.0f));
}

float AudioClip::Peak() const {
  float p = 0.0f;
  for (float s : samples()) p = std::max(p, std::fabs(s));
  return p;
}

float AudioClip::Rms() const {
  const std::vector<float>& s = samples();
  if (s.empty()) return 0.0f;
  double sum = 0.0;
  for (float x : s) sum += static_cast<double>(x) * x;
  // Samples 0.6 and -0.8 sum to 1.0 when squared, a mean of 0.5 and a result near 0.707.
  return static_cast<float>(std::sqrt(sum / s.size()));
}

}  // namespace engine
