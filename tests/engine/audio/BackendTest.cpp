/*
 * Checks how audio sources, clips and output backends work together: what a source asks of its
 * backend, when a clip's samples get made, and that the SDL backend behaves the same way in real
 * time. Most tests install a recording backend whose clock moves when Advance is called, so
 * positions and endings are exact; the SDL tests poll the real clock instead. A source's Play goes
 * to a voice of the global backend, while later volume changes and clips still loading are picked
 * up by Sync or Update. The backend, the prepare queue and the hold on workers are global, so a
 * test that changes one has to put it back.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <future>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/SdlAudioBackend.h"
#include "engine/audio/Synth.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {
namespace {

using Type = AudioEvent::Type;

// Builds a clip whose samples already exist, so a play starts without any loading. The name
// matters because the recorded events and PlayCount identify clips by it.
std::shared_ptr<const AudioClip> MakeClip(const char* name, float seconds) {
  AudioClip c = Synth::Tone(Synth::Wave::Sine, 440, seconds, 0.2f);
  c.SetName(name);
  return std::make_shared<const AudioClip>(std::move(c));
}

// Installs a recording backend for one test and puts a fresh default back afterwards.
class WithNullBackend : public ::testing::Test {
 protected:
  // The raw pointer is taken before the move, since Audio owns the backend from then on. It
  // dangles once another backend is installed, so a test that swaps backends must repoint it
  // before using it again.
  void SetUp() override {
    auto b = std::make_unique<NullAudioBackend>();
    backend = b.get();
    Audio::SetBackend(std::move(b));
  }
  // Sources local to a test body are already destroyed here, so they give back their voices while
  // the recording backend still exists.
  void TearDown() override { Audio::SetBackend(nullptr); }
  // Reduces the recording to the order of commands, for tests where the clip and volume don't
  // matter.
  std::vector<Type> Types() const {
    std::vector<Type> t;
    for (const auto& e : backend->Events()) t.push_back(e.type);
    return t;
  }
  NullAudioBackend* backend = nullptr;
};

TEST_F(WithNullBackend, RecordsPlaysAndOnlyTheStopsAndPausesThatChangedSomething) {
  AudioSource s;
  s.clip = MakeClip("hit", 0.5f);
  s.volume = 0.7f;
  s.loop = true;
  s.Play();
  ASSERT_EQ(backend->Events().size(), 1u);
  const AudioEvent& e = backend->Events()[0];
  EXPECT_EQ(e.type, Type::Play);
  EXPECT_EQ(e.clip, "hit");
  EXPECT_FLOAT_EQ(e.volume, 0.7f);
  EXPECT_TRUE(e.loop);
  EXPECT_TRUE(s.isPlaying());

  s.Pause();
  EXPECT_FALSE(s.isPlaying());
  EXPECT_TRUE(s.isPaused());
  s.Pause();  // already paused
  s.UnPause();
  EXPECT_TRUE(s.isPlaying());
  s.Stop();
  s.Stop();     // already stopped
  s.Pause();    // nothing to pause
  s.UnPause();  // nothing paused
  EXPECT_FALSE(s.isPlaying());
  // Eight calls leave four events: the second Pause, the second Stop, and the Pause and UnPause
  // after the stop changed nothing and so were not passed on.
  EXPECT_EQ(Types(), (std::vector<Type>{Type::Play, Type::Pause, Type::UnPause, Type::Stop}));
}

TEST_F(WithNullBackend, PlayRestartsTheClipOnTheSameVoice) {
  AudioSource s;
  s.clip = MakeClip("swing", 1.0f);
  s.Play();
  backend->Advance(0.6);
  EXPECT_NEAR(backend->Position(backend->Events()[0].voice), 0.6, 1e-9);
  s.Play();
  EXPECT_EQ(backend->PlayCount("swing"), 2);
  EXPECT_EQ(backend->VoiceCount(), 1) << "one clip at a time per source";
  EXPECT_EQ(backend->Events()[1].voice, backend->Events()[0].voice);
  EXPECT_DOUBLE_EQ(backend->Position(backend->Events()[1].voice), 0.0);
  // The restart plays the whole clip again: still going 0.6 s later, over after the full second.
  backend->Advance(0.6);
  // Had the restart kept the old position, the voice would stand at 0.6 + 0.6 = 1.2 s and be over
  // by now. Counted from zero it is at 0.6 s, and the next step takes it to 1.1 s, past the clip's
  // one second.
  EXPECT_TRUE(s.isPlaying());
  backend->Advance(0.5);
  EXPECT_FALSE(s.isPlaying());

  s.clip = MakeClip("block", 0.2f);
  s.Play();
  EXPECT_EQ(backend->PlayedClips(), (std::vector<std::string>{"swing", "swing", "block"}));
}

TEST_F(WithNullBackend, LoopsWrapAndOneShotsEnd) {
  AudioSource music, shot;
  music.clip = MakeClip("menu", 2.0f);
  music.loop = true;
  shot.clip = MakeClip("beep", 0.1f);
  music.Play();
  shot.Play();
  backend->Advance(5.0);
  EXPECT_TRUE(music.isPlaying());
  EXPECT_FALSE(shot.isPlaying());
  // Five seconds into a two-second loop is two full rounds plus one second, so the position wraps
  // to 1.0 rather than growing.
  EXPECT_NEAR(backend->Position(backend->Events()[0].voice), 1.0, 1e-6);
}

TEST_F(WithNullBackend, VolumeAndMuteReachThePlayingVoice) {
  AudioSource s;
  s.clip = MakeClip("music", 1.0f);
  s.volume = 0.5f;
  s.Play();
  VoiceId v = backend->Events()[0].voice;
  s.volume = 0.25f;
  // Setting the field alone is not enough for a voice that is already playing; Sync carries the
  // current volume and mute over to it.
  s.Sync();
  EXPECT_FLOAT_EQ(backend->Volume(v), 0.25f);
  s.mute = true;
  s.Sync();
  EXPECT_FLOAT_EQ(backend->Volume(v), 0.0f);
  EXPECT_TRUE(s.isPlaying()) << "mute keeps playing";
  s.mute = false;
  s.volume = 3.0f;
  s.Sync();
  // The requested 3.0 arrives as 1.0, because the volume is clamped on its way to the voice.
  EXPECT_FLOAT_EQ(backend->Volume(v), 1.0f);
  // A muted source starts silent.
  s.mute = true;
  s.Play();
  EXPECT_FLOAT_EQ(backend->Events().back().volume, 0.0f);
}

TEST_F(WithNullBackend, NoClipPlaysNothingAndSourcesFreeTheirVoice) {
  {
    // The inner scope ends the source's life while the backend is still there to be asked how many
    // voices remain.
    AudioSource s;
    s.Play();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_TRUE(backend->Events().empty());
    s.clip = MakeClip("x", 0.1f);
    s.Play();
    EXPECT_EQ(backend->VoiceCount(), 1);
  }
  EXPECT_EQ(backend->VoiceCount(), 0);
}

TEST_F(WithNullBackend, ASourceSurvivesTheBackendBeingReplaced) {
  AudioSource s;
  s.clip = MakeClip("theme", 1.0f);
  s.Play();
  auto fresh = std::make_unique<NullAudioBackend>();
  NullAudioBackend* second = fresh.get();
  Audio::SetBackend(std::move(fresh));
  // Installing the new backend destroyed the first one, so the fixture's pointer has to follow.
  backend = second;
  EXPECT_FALSE(s.isPlaying()) << "the old voice died with its backend";
  s.Stop();  // must not touch an id from the old backend
  EXPECT_TRUE(second->Events().empty());
  // After the swap the source takes a voice from the new backend, so it stays usable without being
  // recreated.
  s.Play();
  EXPECT_EQ(second->PlayCount("theme"), 1);
  EXPECT_TRUE(s.isPlaying());
}

TEST_F(WithNullBackend, AsAComponentItStopsWhenDisabledOrDestroyed) {
  Runtime rt;
  GameObject* go = GameObject::Create("Speaker");
  auto* s = go->AddComponent<AudioSource>();
  s->clip = MakeClip("loop", 1.0f);
  s->loop = true;
  s->Play();
  rt.Frame();
  // Volume changes made between frames (a tween) reach the voice on Update.
  s->volume = 0.4f;
  // Running a frame calls the component's Update, which does the same job as the explicit Sync
  // calls in the tests without a Runtime.
  rt.Frame();
  EXPECT_FLOAT_EQ(backend->Volume(backend->Events()[0].voice), 0.4f);

  go->SetActive(false);
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(backend->Events().back().type, Type::Stop);
  {
    LogCapture log;
    s->Play();
    EXPECT_TRUE(log.Contains("Can not play a disabled audio source on 'Speaker'"));
    EXPECT_FALSE(s->isPlaying());
  }
  // Reactivating does not resume the stopped clip, as playOnAwake is not set, so the test plays it
  // again before trying the next way of stopping.
  go->SetActive(true);
  s->Play();
  // Disabling the component alone, with its object still active, must stop the sound as well.
  s->SetEnabled(false);
  EXPECT_FALSE(s->isPlaying());
  s->SetEnabled(true);

  s->Play();
  Destroy(go);
  // A frame runs after Destroy before the result is checked. Neither go nor s may be used from
  // here on.
  rt.Frame();
  EXPECT_EQ(backend->Events().back().type, Type::Stop);
  EXPECT_EQ(backend->VoiceCount(), 0);
}

TEST_F(WithNullBackend, ASourceStaysSilentUntilToldToPlay) {
  Runtime rt;
  GameObject* go = GameObject::Create("Jingle");
  auto* s = go->AddComponent<AudioSource>();
  s->clip = MakeClip("endgame", 1.0f);
  // playOnAwake keeps its default here, so neither activation nor several updates may start the
  // clip.
  rt.RunFrames(3);
  EXPECT_TRUE(backend->Events().empty()) << "a clip on a source is only the sound it will make";
  EXPECT_FALSE(s->isPlaying());
}

// A deferred clip whose render waits for the test's go-ahead, counting how often it runs.
struct GatedRender {
  // The render copies these shared pointers and the future instead of pointing at this struct,
  // because it may run on a worker thread.
  std::shared_ptr<std::atomic<int>> calls = std::make_shared<std::atomic<int>>(0);
  std::shared_ptr<std::promise<void>> gate = std::make_shared<std::promise<void>>();
  // A shared future can be copied into several renders that all wait on the one gate. It is
  // initialised from gate, so it must stay declared after it.
  std::shared_future<void> open = gate->get_future().share();
  // Copied into the render when Clip is called, so it has to be set before that; a later change
  // has no effect on clips already handed out.
  bool fail = false;

  std::shared_ptr<const AudioClip> Clip(const char* name) {
    return std::make_shared<const AudioClip>(AudioClip::Deferred(name, [c = calls, o = open, f = fail] {
      ++*c;
      o.wait();
      if (f) throw std::runtime_error("out of voices");
      // 4410 samples are a tenth of a second at 44100 samples per second.
      return std::vector<float>(4410, 0.25f);
    }));
  }
  // Opens the gate for every clip of this struct. A promise can be fulfilled once, so a second
  // call would throw.
  void Release() { gate->set_value(); }
};

// Polls for about two seconds at most (2000 waits of 1 ms) and returns as soon as the clip is
// loaded or has failed. On a timeout it just returns, so the expectations after it fail instead of
// the test hanging. LoadAudioData also starts the load if nobody has yet.
void WaitUntilLoaded(const AudioClip& clip) {
  for (int i = 0; i < 2000 && clip.LoadAudioData() == AudioClip::LoadState::Loading; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

TEST(DeferredClip, RendersOnceOnFirstLoadAndCopiesShareTheResult) {
  GatedRender r;
  auto clip = r.Clip("menu");
  EXPECT_EQ(clip->loadState(), AudioClip::LoadState::Unloaded);
  EXPECT_TRUE(clip->empty());
  EXPECT_EQ(*r.calls, 0) << "nothing is made until somebody asks";

  // Copied before anything is loaded, to show that copies share the pending load and not just
  // finished samples.
  AudioClip copy = *clip;
  // Certain to be Loading and not yet Loaded, because the render is blocked on the closed gate.
  EXPECT_EQ(clip->LoadAudioData(), AudioClip::LoadState::Loading);
  EXPECT_EQ(copy.loadState(), AudioClip::LoadState::Loading);
  EXPECT_TRUE(clip->empty());
  r.Release();
  // This call blocks until the render is done, so the gate must be opened first or the test would
  // wait forever.
  EXPECT_EQ(copy.LoadAudioDataNow(), AudioClip::LoadState::Loaded);
  EXPECT_EQ(clip->LoadAudioData(), AudioClip::LoadState::Loaded);
  EXPECT_EQ(clip->sampleCount(), 4410);
  // The copy is read through as_const because the non-const samples() is the writing access that
  // separates it from the shared buffer, which would make the addresses differ.
  EXPECT_EQ(&clip->samples(), &std::as_const(copy).samples()) << "one buffer for both";
  EXPECT_EQ(*r.calls, 1);

  copy.samples()[0] = 1.0f;  // writing makes the copy its own clip
  EXPECT_FLOAT_EQ(copy[0], 1.0f);
  EXPECT_FLOAT_EQ((*clip)[0], 0.25f);
}

TEST_F(WithNullBackend, APlayWaitsForADeferredClipThenStarts) {
  GatedRender r;
  AudioSource s;
  s.clip = MakeClip("old", 5.0f);
  s.Play();
  s.clip = r.Clip("fight");
  s.loop = true;
  s.Play();
  // The second Play is missing from the recording on purpose: the source remembers the request,
  // and the backend hears of it when the clip is ready.
  EXPECT_EQ(Types(), (std::vector<Type>{Type::Play, Type::Stop})) << "the old clip is cut off at once";
  EXPECT_TRUE(s.isPlaying()) << "a source told to play counts as playing while it waits";
  s.Update();
  EXPECT_EQ(backend->PlayCount("fight"), 0);

  r.Release();
  // Loading finishes on another thread, but the start itself happens in Update, so the test waits
  // for the clip first and then updates.
  WaitUntilLoaded(*s.clip);
  s.Update();
  EXPECT_EQ(backend->PlayCount("fight"), 1);
  EXPECT_TRUE(backend->Events().back().loop);
  s.Update();
  EXPECT_EQ(backend->PlayCount("fight"), 1) << "started once";
}

TEST_F(WithNullBackend, StopOrPauseWhileLoadingAreKept) {
  GatedRender r;
  AudioSource stopped, paused;
  // Both sources wait for the same render, so the one release below settles both and any
  // difference comes from Stop against Pause.
  stopped.clip = paused.clip = r.Clip("fight");
  stopped.Play();
  paused.Play();
  stopped.Stop();
  paused.Pause();
  EXPECT_FALSE(stopped.isPlaying());
  EXPECT_TRUE(paused.isPaused());
  r.Release();
  WaitUntilLoaded(*paused.clip);
  stopped.Update();
  paused.Update();
  // Stop dropped the waiting request altogether. Pause kept it, so that voice gets its Play but is
  // held at once, ready for UnPause.
  EXPECT_EQ(backend->PlayCount("fight"), 1) << "only the paused source starts";
  EXPECT_TRUE(paused.isPaused());
  paused.UnPause();
  EXPECT_TRUE(paused.isPlaying());
}

TEST_F(WithNullBackend, AFailedRenderIsLoggedOnceAndPlaysNothing) {
  LogCapture log;
  GatedRender r;
  r.fail = true;
  AudioSource a, b;
  a.clip = b.clip = r.Clip("broken loop");
  a.Play();
  b.Play();
  r.Release();
  WaitUntilLoaded(*a.clip);
  a.Update();
  b.Update();
  EXPECT_EQ(a.clip->loadState(), AudioClip::LoadState::Failed);
  EXPECT_FALSE(a.isPlaying());
  EXPECT_FALSE(b.isPlaying());
  EXPECT_EQ(backend->PlayCount("broken loop"), 0);
  // Two sources noticed the failure, yet the message appears once because the failure belongs to
  // the clip they share.
  EXPECT_EQ(log.Count("clip 'broken loop' could not be made: out of voices"), 1);
  a.Play();  // asking again neither retries nor logs again
  EXPECT_EQ(log.Count("could not be made"), 1);
}

// A clip made on demand that counts its renders and the threads they ran on.
struct CountedRender {
  std::shared_ptr<std::atomic<int>> calls = std::make_shared<std::atomic<int>>(0);
  std::shared_ptr<std::atomic<bool>> offThread = std::make_shared<std::atomic<bool>>(false);

  // A lazy clip is rendered by the thread that first plays it; a deferred one is handed to a
  // worker and the source waits for it.
  std::shared_ptr<const AudioClip> Clip(const char* name, bool lazy = true) {
    // The calling thread is remembered when the clip is created, so Clip must be called on the
    // test's own thread for offThread to mean anything.
    auto render = [c = calls, off = offThread, caller = std::this_thread::get_id()] {
      ++*c;
      if (std::this_thread::get_id() != caller) *off = true;
      return std::vector<float>(22050, 0.25f);  // half a second
    };
    return std::make_shared<const AudioClip>(lazy ? AudioClip::Lazy(name, render) : AudioClip::Deferred(name, render));
  }
};

TEST_F(WithNullBackend, ALazyClipIsMadeByItsFirstPlayAndStartsAtOnce) {
  CountedRender r;
  AudioSource a, b;
  a.clip = b.clip = r.Clip("punch");
  EXPECT_EQ(a.clip->loadState(), AudioClip::LoadState::Unloaded);
  a.Play();
  EXPECT_EQ(backend->PlayCount("punch"), 1) << "no waiting for a later Update";
  EXPECT_EQ(a.clip->sampleCount(), 22050);
  b.Play();
  // The second source finds the samples already made by the first, so the render count stays at
  // one.
  EXPECT_EQ(*r.calls, 1);
  EXPECT_FALSE(*r.offThread);
}

TEST_F(WithNullBackend, HeldWorkersStartWhatWasAskedForOnceReleased) {
  CountedRender r;
  AudioSource music;
  music.clip = r.Clip("menu", false);
  auto now = r.Clip("tool", false);
  // While held, workers start no queued renders, so the music stays Loading for as long as the
  // test needs.
  AudioClip::HoldWorkers(true);
  music.Play();
  music.Update();
  EXPECT_EQ(music.clip->loadState(), AudioClip::LoadState::Loading);
  EXPECT_TRUE(music.isPlaying());
  EXPECT_EQ(now->LoadAudioDataNow(), AudioClip::LoadState::Loaded) << "a caller that waits is never held";
  // The single render is the "tool" clip made for the waiting caller; "menu" is still queued.
  EXPECT_EQ(*r.calls, 1);
  // The hold is global, so without this release deferred clips in later tests would never finish
  // loading.
  AudioClip::HoldWorkers(false);
  music.Update();
  WaitUntilLoaded(*music.clip);
  music.Update();
  EXPECT_EQ(*r.calls, 2);
  EXPECT_EQ(backend->PlayCount("menu"), 1);
}

TEST(SilentDefaultBackend, PlaysClipsMadeOnDemandWithoutMakingThemUntilTimeMatters) {
  // Passing null installs the default silent backend, which reports that it needs no samples.
  Audio::SetBackend(nullptr);
  EXPECT_FALSE(Audio::Backend().NeedsSamples());
  CountedRender r;
  AudioSource effect, music;
  effect.clip = r.Clip("punch");
  music.clip = r.Clip("fight", false);
  music.loop = true;
  effect.Play();
  music.Play();
  music.Update();
  Audio::Prepare({effect.clip, music.clip});
  Audio::WaitPrepared();
  EXPECT_EQ(*r.calls, 0) << "a backend that plays nothing needs nothing made";
  EXPECT_TRUE(effect.isPlaying());
  EXPECT_TRUE(music.isPlaying());

  // A test that moves a silent backend's time on needs the lengths, so the clips are made then.
  NullAudioBackend silent(true, false);
  VoiceId v = silent.CreateVoice();
  silent.Play(v, r.Clip("swipe"), 1, false);
  EXPECT_TRUE(silent.IsPlaying(v));
  // The clip lasts half a second: at 0.4 s it is still playing, and the next 0.2 s bring it to 0.6
  // s and end it. Both steps share one render.
  silent.Advance(0.4);
  EXPECT_TRUE(silent.IsPlaying(v));
  silent.Advance(0.2);
  EXPECT_FALSE(silent.IsPlaying(v));
  EXPECT_EQ(*r.calls, 1);
}

TEST_F(WithNullBackend, PrepareMakesClipsOnAWorkerBeforeAnybodyPlaysThem) {
  CountedRender r;
  std::vector<std::shared_ptr<const AudioClip>> clips{r.Clip("a"), r.Clip("b"), MakeClip("made", 0.1f)};
  Audio::Prepare(clips);
  Audio::WaitPrepared();
  for (const auto& c : clips) EXPECT_EQ(c->loadState(), AudioClip::LoadState::Loaded) << c->name();
  // Two renders for three clips, because "made" already had its samples.
  EXPECT_EQ(*r.calls, 2);
  // Lazy clips, which a play would render on the calling thread, are made on a worker when they
  // are prepared ahead.
  EXPECT_TRUE(*r.offThread);
  AudioSource s;
  s.clip = clips[0];
  s.Play();
  EXPECT_EQ(*r.calls, 2) << "made once";
}

TEST_F(WithNullBackend, WithoutThreadsPrepareMakesClipsBetweenFramesWithinTheirTime) {
  // A global switch, turned off again at the end of the test so that later Prepare calls use
  // workers as usual.
  Audio::SetPrepareBetweenFrames(true);
  CountedRender r;
  // The null entry checks that a source without a clip can be passed along; it is skipped and
  // counts as no render.
  std::vector<std::shared_ptr<const AudioClip>> clips{r.Clip("a"), nullptr, r.Clip("b"), r.Clip("c"), r.Clip("d")};
  Audio::Prepare(clips);
  EXPECT_EQ(*r.calls, 0) << "only queued";
  // Returns true while clips are left in the queue. With a budget of zero it still makes "a", so
  // the queue moves forward on every call.
  EXPECT_TRUE(Audio::PrepareSome(0));
  EXPECT_EQ(*r.calls, 1) << "one clip even with no time left";
  EXPECT_FALSE(*r.offThread);

  AudioSource s;  // a clip played before its turn is made then, and not again
  s.clip = clips[3];
  s.Play();
  // The play made "c" on the spot, which together with "a" gives two.
  EXPECT_EQ(*r.calls, 2);
  EXPECT_FALSE(Audio::PrepareSome(1.0));
  // The remaining "b" and "d" bring the total to four; "c" is still in the queue but already
  // loaded, so it is not rendered again.
  EXPECT_EQ(*r.calls, 4);
  EXPECT_FALSE(Audio::PrepareSome(1.0)) << "nothing left";

  // A new backend leaves the queue unmade.
  Audio::Prepare({r.Clip("e")});
  // The fixture's backend pointer is stale from here on and must not be used in the rest of this
  // test.
  Audio::SetBackend(std::make_unique<NullAudioBackend>());
  EXPECT_FALSE(Audio::PrepareSome(1.0));
  EXPECT_EQ(*r.calls, 4);
  Audio::SetPrepareBetweenFrames(false);
}

TEST_F(WithNullBackend, PlayOnAwakeStartsWhenTheObjectActivates) {
  Runtime rt;
  GameObject* go = GameObject::Create("Music");
  // The object is inactive while the component is added, so clip and playOnAwake are in place
  // before activation looks at them.
  go->SetActive(false);
  auto* s = go->AddComponent<AudioSource>();
  s->clip = MakeClip("menu", 1.0f);
  s->playOnAwake = true;
  EXPECT_TRUE(backend->Events().empty());
  go->SetActive(true);
  EXPECT_TRUE(s->isPlaying());
  go->SetActive(false);
  go->SetActive(true);
  // Every activation plays anew, so switching the object off and on gives a second play.
  EXPECT_EQ(backend->PlayCount("menu"), 2);
}

// Sets an environment variable for one scope.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // The old value is copied into a string, since the pointer from getenv may not survive the
    // setenv that follows.
    if (const char* old = std::getenv(name)) old_ = old;
    setenv(name, value, 1);
  }
  ~ScopedEnv() {
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  // Only the pointer is kept, so the name must outlive this object; string literals do.
  const char* name_;
  // Empty optional means the variable was not set before, which the destructor restores by
  // unsetting it and not by setting an empty value.
  std::optional<std::string> old_;
};

// Polls every 5 ms for up to five seconds and returns false on a timeout. Needed where a sound
// ends by the real clock and cannot be advanced by hand.
bool WaitUntil(const std::function<bool()>& done) {
  for (auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5); std::chrono::steady_clock::now() < end;) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return false;
}

// The end of a windowed run: the backend is told, then never destroyed (the process ends under it).
TEST(AudioLeaveForExit, TellsTheBackendAndNeverDestroysIt) {
  // The flags live in the test, not in the object, so they can still be read if the backend has
  // been destroyed.
  struct Watched : NullAudioBackend {
    bool* told;
    bool* destroyed;
    Watched(bool* t, bool* d) : told(t), destroyed(d) {}
    ~Watched() override { *destroyed = true; }
    void LeaveForExit() override { *told = true; }
  };
  bool told = false, destroyed = false;
  auto owned = std::make_unique<Watched>(&told, &destroyed);
  // After LeaveForExit nobody owns the backend any more, so this pointer is the test's one way to
  // free it.
  Watched* left = owned.get();
  Audio::SetBackend(std::move(owned));
  const uint64_t generation = Audio::Generation();
  Audio::LeaveForExit();
  EXPECT_TRUE(told);
  EXPECT_NE(&Audio::Backend(), left);
  EXPECT_FALSE(Audio::Backend().NeedsSamples()) << "a silent backend takes its place";
  EXPECT_GT(Audio::Generation(), generation) << "sources must not use the old voices";
  // Replacing the silent backend must not reach back to the one that was left, which the next line
  // confirms.
  Audio::SetBackend(nullptr);
  EXPECT_FALSE(destroyed);
  delete left;  // the process would end here; the test frees it itself
}

TEST(SdlAudioBackend, PlaysThroughTheDummyDriver) {
  // Has to be set before the mixer is constructed, as that is when SDL picks its driver.
  ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
  SdlAudioBackend mixer;
  ASSERT_TRUE(mixer.DeviceOpen());
  auto clip = MakeClip("beep", 0.05f);
  auto music = MakeClip("music", 2.0f);
  VoiceId a = mixer.CreateVoice(), b = mixer.CreateVoice();
  ASSERT_NE(a, b);
  mixer.Play(a, clip, 1.0f, false);
  mixer.Play(b, music, 0.5f, true);
  mixer.Play(a, clip, 1.0f, false);  // restart
  EXPECT_EQ(mixer.CachedClipCount(), 0) << "the mix is converted as one stream: no clip is copied";
  EXPECT_TRUE(mixer.IsPlaying(b));
  mixer.Pause(b);
  EXPECT_TRUE(mixer.IsPaused(b));
  EXPECT_FALSE(mixer.IsPlaying(b));
  mixer.UnPause(b);
  EXPECT_TRUE(mixer.IsPlaying(b));
  EXPECT_TRUE(WaitUntil([&] { return !mixer.IsPlaying(a); })) << "a one-shot ends on its own";
  EXPECT_TRUE(mixer.IsPlaying(b)) << "a loop does not";
  mixer.Stop(b);
  EXPECT_FALSE(mixer.IsPlaying(b));

  // More voices than the mixer starts with channels for.
  std::vector<VoiceId> many;
  for (int i = 0; i < 40; ++i) many.push_back(mixer.CreateVoice());
  // Playing on the last of the forty voices shows that the mixer made room for all of them.
  mixer.Play(many.back(), clip, 1.0f, true);
  EXPECT_TRUE(mixer.IsPlaying(many.back()));
  for (VoiceId v : many) mixer.DestroyVoice(v);

  // A voice lets go of its old clip when it plays another: nothing is kept for a clip nobody holds.
  std::weak_ptr<const AudioClip> other;
  {
    auto o = MakeClip("other", 0.05f);
    // A weak pointer watches the clip without keeping it alive; once the scope ends, the mixer
    // alone can still be holding it.
    other = o;
    mixer.Play(a, o, 1.0f, false);
  }
  mixer.Stop(a);
  mixer.Play(a, MakeClip("third", 0.05f), 1.0f, false);
  EXPECT_TRUE(other.expired());
  EXPECT_EQ(mixer.CachedClipCount(), 0);
}

TEST(SdlAudioBackend, ABogusDriverFallsBackToSilentPlaybackWithOneLogLine) {
  ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
  // Must exist before the mixer, because the line about the missing device is logged during
  // construction.
  LogCapture log;
  SdlAudioBackend mixer;
  EXPECT_FALSE(mixer.DeviceOpen());
  EXPECT_EQ(log.Count("no sound device"), 1) << (log.Lines().empty() ? "" : log.Lines()[0]);
  // Everything keeps working, and sounds still end on time.
  VoiceId v = mixer.CreateVoice();
  mixer.Play(v, MakeClip("beep", 0.05f), 1.0f, false);
  EXPECT_TRUE(mixer.IsPlaying(v));
  mixer.Pause(v);
  EXPECT_TRUE(mixer.IsPaused(v));
  mixer.UnPause(v);
  EXPECT_TRUE(WaitUntil([&] { return !mixer.IsPlaying(v); }));
  mixer.DestroyVoice(v);
  // Playing, pausing and finishing a sound without a device adds nothing to the single line logged
  // at the start.
  EXPECT_EQ(log.Lines().size(), 1u);
}

TEST(SdlAudioBackend, AudioSourcesPlayThroughItAsTheGlobalBackend) {
  ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
  Audio::SetBackend(std::make_unique<SdlAudioBackend>());
  {
    // The source goes out of scope before the backend is replaced, so its voice is freed on the
    // mixer that created it.
    AudioSource s;
    s.clip = MakeClip("hit", 0.05f);
    s.Play();
    EXPECT_TRUE(s.isPlaying());
    EXPECT_TRUE(WaitUntil([&] { return !s.isPlaying(); }));
  }
  Audio::SetBackend(nullptr);
  // A second device can be opened once the first is closed.
  SdlAudioBackend again;
  EXPECT_TRUE(again.DeviceOpen());
}

}  // namespace
}  // namespace engine
