/*
 * Records a run as it is played and plays a recording back into the same engine. Recorder and
 * replayer each share one RecorderState among a frame time filter, an input system and a wrapper
 * around the player's stick source. The filter starts a frame and sets its index, and the system's
 * BeginFrame then stores or feeds that frame's input, so the filter has to run first. Stick values
 * go a separate way, keyed by the number of the call that asked for them. While recording, a
 * profile wrapper also notes what the run reads, and the end of a fight can write a file of its
 * own.
 */
#include "app/Replay.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <unordered_set>

#include "content/RunSettings.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/platform/BrowserStorage.h"
#include "engine/platform/MemoryPrefsBackend.h"
#include "engine/platform/PrefsBackend.h"
#include "engine/render/Input.h"
#include "engine/ui/Joystick.h"
#include "fighters/Player.h"

namespace app {

// Copies just what RunSettings knows. The window flag and the services text keep their defaults
// here, while SetViewSize and SetClockStart fill in the size and the clock later; the window flag
// must be right by the time Install reads it.
Recording SetUpOf(std::uint64_t seed, const std::string& scene, const content::RunSettings& run) {
  Recording setUp;
  setUp.seed = seed;
  setUp.scene = scene;
  setUp.mode = run.mode;
  setUp.chapter = run.chapter;
  setUp.level = run.level;
  setUp.enemies = run.enemies;
  setUp.traps = run.traps;
  setUp.autoplay = run.autoplay;
  setUp.tutorialDone = run.tutorialDone;
  setUp.weapons = run.weapons;
  return setUp;
}

using engine::Input;
using engine::Vec2;
using Kind = RecordedEvent::Kind;

// Held through shared pointers by the filter, the system, the stick wrapper and the profile
// wrapper, so it lives until the last of them is gone, whatever order they are destroyed in.
struct RecorderState {
  Recording recording;
  bool replaying = false;
  // The frame running now (the last one recorded, or the one being replayed).
  size_t frame = 0;
  // One more than `frame` once a frame has begun. In a replay it goes on counting past the last
  // recorded frame.
  size_t framesStarted = 0;
  // Stick source calls so far, and in a replay the next change to give.
  std::uint64_t stickCalls = 0;
  size_t nextStick = 0;
  Vec2 stick{};
  // Makes the first call record its value even when that is zero, the value `stick` starts with.
  bool stickKnown = false;
  // Fight ends already saved: a new report (a new fight) starts with no outcome.
  bool outcomeSeen = false;
  // Empty from the end of a fight until its file is written, and still empty if the writing fails;
  // WhenFightSaved tells the cases apart by this.
  std::string lastFightFile;
  // A clip asked for before this fight's recording was written, and what makes it.
  std::function<void(const std::string&)> whenSaved;
  std::function<std::string()> summary;
  std::string fightFolder;

  // Counts calls in both modes, so a replay has to ask for the stick exactly as often as the
  // recorded run did. With changes at calls 0 and 40, calls 0 to 39 get the first value and call
  // 40 the second. A replay ignores `live`.
  Vec2 StickValue(Vec2 live) {
    const std::uint64_t call = stickCalls++;
    if (replaying) {
      while (nextStick < recording.stick.size() && recording.stick[nextStick].call <= call) {
        stick = {recording.stick[nextStick].x, recording.stick[nextStick].y};
        ++nextStick;
      }
      return stick;
    }
    // Compared bit by bit, so that -0 after 0 counts as a change and the replay gets the exact
    // value back.
    if (!stickKnown || std::memcmp(&live, &stick, sizeof live) != 0) {
      recording.stick.push_back({call, live.x, live.y});
      stick = live;
      stickKnown = true;
    }
    return live;
  }
};

namespace {

// The player's stick source once wrapped; a named type, so a wrapped source is told from a new one.
struct StickTap {
  // std::function copies its target, so the call count cannot live in this struct; the copies
  // share it through the state.
  std::shared_ptr<RecorderState> state;
  std::function<Vec2()> inner;
  engine::Ref<brawlix::Player> player;
  Vec2 operator()() const {
    Vec2 live{};
    if (!state->replaying) {
      // Once wrapped, the player's source is no longer empty, so a player that had none gets its
      // on-screen joystick read here.
      if (inner)
        live = inner();
      else if (brawlix::Player* p = player.Get(); p && p->joystick)
        live = p->joystick->Direction();
    }
    return state->StickValue(live);
  }
};

// Wraps each new player's stick source; called at every frame's start.
void TapPlayer(const std::shared_ptr<RecorderState>& state) {
  brawlix::Player* p = brawlix::Player::instance.Get();
  // A second wrap around the first would count each call twice and shift every later call number.
  if (!p || p->inputSource.target<StickTap>()) return;
  p->inputSource = StickTap{state, p->inputSource, engine::Ref<brawlix::Player>(p)};
}

// RightShift bounds the keys the recorder looks at; a key numbered above it would not be recorded.
constexpr int kKeyCount = static_cast<int>(engine::Key::RightShift) + 1;
constexpr int kPadButtons = static_cast<int>(engine::GamepadButton::Count);

class InputRecorder : public engine::System {
 public:
  explicit InputRecorder(std::shared_ptr<RecorderState> state) : state_(std::move(state)) {}

  void BeginFrame() override {
    // The frame the delta filter has just added. Without the filter having run there is no such
    // element.
    std::vector<RecordedEvent>& out = state_->recording.frames.back().events;
    for (const engine::PointerEvent& e : Input::pointerEvents()) {
      using T = engine::PointerEvent::Type;
      RecordedEvent r;
      const bool mouse = e.pointerId < 0;
      r.kind = e.type == T::Down ? (mouse ? Kind::MouseDown : Kind::FingerDown)
               : e.type == T::Up ? (mouse ? Kind::MouseUp : Kind::FingerUp)
                                 : (mouse ? Kind::MouseMove : Kind::FingerMove);
      // Mouse pointers have negative ids: -1 becomes button code 0 and -2 becomes 1. Fingers keep
      // their own id.
      r.code = static_cast<std::uint8_t>(mouse ? -1 - e.pointerId : e.pointerId);
      r.x = e.position.x;
      r.y = e.position.y;
      out.push_back(r);
    }
    for (int k = 1; k < kKeyCount; ++k) {
      const auto key = static_cast<engine::Key>(k);
      const bool down = Input::GetKeyDown(key), up = Input::GetKeyUp(key), held = Input::GetKey(key);
      const auto code = static_cast<std::uint8_t>(k);
      // Both in one frame: the order that leaves the key as it is now.
      if (down && up && held) out.push_back({Kind::KeyUp, code});
      if (down) out.push_back({Kind::KeyDown, code});
      // A key pressed and let go within the frame gives KeyDown, then KeyUp. When it is held at
      // the end, its KeyUp already went out before the KeyDown and must not follow again.
      if (up && !(down && held)) out.push_back({Kind::KeyUp, code});
    }
    for (int b = 0; b < kPadButtons; ++b) {
      const auto button = static_cast<engine::GamepadButton>(b);
      const bool pressed = Input::GetGamepadButtonDown(button), held = Input::GetGamepadButton(button);
      const auto code = static_cast<std::uint8_t>(b);
      // Releases are worked out from last frame's state. Held before and pressed again now means a
      // release in between, so PadUp comes before PadDown; a press no longer held gives PadDown,
      // then PadUp.
      if (padHeld_[b] && (!held || pressed)) out.push_back({Kind::PadUp, code});
      if (pressed) out.push_back({Kind::PadDown, code});
      if (pressed && !held) out.push_back({Kind::PadUp, code});
      padHeld_[b] = held;
    }
    const Vec2 pad = Input::GamepadStick();
    // Only changes are stored, starting from a centred stick.
    if (pad.x != padStick_.x || pad.y != padStick_.y) {
      out.push_back({Kind::PadStick, 0, pad.x, pad.y});
      padStick_ = pad;
    }
    // Done every frame, since a new scene can bring a new player with an unwrapped source.
    TapPlayer(state_);
  }

  void EndFrame() override {
    // A fight's end writes its recording beside the profile.
    const content::RunReport& report = content::Report();
    // An empty outcome means a fight is still open or a new one has begun, which makes the next
    // outcome count again.
    if (report.outcome.empty()) {
      state_->outcomeSeen = false;
      return;
    }
    // The outcome stays in the report for many frames; only the first of them is the deciding one.
    if (state_->outcomeSeen) return;
    state_->outcomeSeen = true;
    state_->lastFightFile.clear();  // this fight's, once written
    // Set before SaveFight copies the recording, so the fight's file carries it as well.
    state_->recording.decidedFrame = static_cast<long long>(state_->frame);
    if (!state_->fightFolder.empty()) SaveFight();
  }

 private:
  // Writes the run from its very start up to this frame, not just the fight, since a replay has to
  // begin where the recording does. A failed write leaves older fights' files alone, because the
  // clean-up comes after it.
  void SaveFight() {
    namespace fs = std::filesystem;
    // Named by the wall clock to the millisecond, so the names sort oldest first.
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    char stamp[48];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&seconds));
    char name[80];
    std::snprintf(name, sizeof name, "fight-%s-%03d.brec", stamp, static_cast<int>(millis));
    fs::path folder(state_->fightFolder);
    fs::path file = folder / name;
    std::error_code ec;
    // A second fight in the same millisecond gets a number: "fight-...-007.brec" becomes
    // "fight-...-007-1.brec". The five characters cut off are ".brec".
    for (int again = 1; fs::exists(file, ec); ++again)
      file = folder / (std::string(name, std::strlen(name) - 5) + "-" + std::to_string(again) + ".brec");
    // The summary first: the profile values it reads for the first time join the recording.
    std::string summary = state_->summary ? state_->summary() : std::string();
    // A copy, because the live recording goes on growing and keeps its own outcome and summary.
    Recording copy = state_->recording;
    copy.runnerOutcome = "fight-end";
    copy.summary = std::move(summary);
    std::string why;
    if (!WriteRecording(copy, file.string(), &why)) {
      engine::Log::Warning("The fight's recording was not kept: {}", why);
      return;
    }
    // In the browser the folder lives in IndexedDB: written back at once, as the profile is.
    struct FlushAtEnd {
      // Runs as SaveFight returns, hence after the callback and after the old files below are
      // removed.
      ~FlushAtEnd() { engine::BrowserStorage::Flush(); }
    } flush;
    state_->lastFightFile = file.string();
    // The slot is emptied before the call, so the callback runs once and a new wish it makes is
    // not wiped out. A moved-from std::function need not be empty, hence the explicit null.
    if (auto then = std::move(state_->whenSaved)) {
      state_->whenSaved = nullptr;
      then(state_->lastFightFile);
    }
    std::vector<fs::path> kept;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
      const std::string name = entry.path().filename().string();
      if (name.rfind("fight-", 0) == 0 && entry.path().extension() == ".brec") kept.push_back(entry.path());
    }
    std::sort(kept.begin(), kept.end());
    // Adding on the left avoids an unsigned subtraction that would wrap with few files. Were the
    // limit 3, five files would lose the first two and two files none.
    for (size_t i = 0; i + RunRecorder::kFightsKept < kept.size(); ++i) fs::remove(kept[i], ec);
  }

  std::shared_ptr<RecorderState> state_;
  bool padHeld_[kPadButtons] = {};
  Vec2 padStick_{};
};

class ReplayInput : public engine::System {
 public:
  explicit ReplayInput(std::shared_ptr<RecorderState> state) : state_(std::move(state)) {}
  // Input is static and outlives this system, so what the recording still held down must not carry
  // over.
  ~ReplayInput() override { Input::Reset(); }

  void BeginFrame() override {
    // Without SDL video there is no event queue to read. With it, polling also drains the live
    // keyboard and mouse events, which are dropped.
    if (SDL_WasInit(SDL_INIT_VIDEO)) {
      // The window only closes; the input is the recording's.
      SDL_Event e;
      while (SDL_PollEvent(&e))
        if (e.type == SDL_QUIT || (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE))
          engine::Runtime::Get().Quit();
    }
    Input::BeginFrame();
    const auto& frames = state_->recording.frames;
    // Past the last recorded frame nothing more is fed in, and the run can go on.
    if (state_->frame < frames.size())
      for (const RecordedEvent& e : frames[state_->frame].events) Apply(e);
    TapPlayer(state_);
  }

 private:
  static void Apply(const RecordedEvent& e) {
    const Vec2 at{e.x, e.y};
    switch (e.kind) {
      case Kind::KeyDown:
      case Kind::KeyUp:
        Input::OnKey(Input::ToKeycode(static_cast<engine::Key>(e.code)), e.kind == Kind::KeyDown, false);
        break;
      case Kind::MouseMove:
        Input::OnMouseMove(at);
        break;
      case Kind::MouseDown:
      case Kind::MouseUp:
        Input::OnMouseButton(e.code, e.kind == Kind::MouseDown, at);
        break;
      // Fingers come back under the ids they had (a negative key asks for its id).
      case Kind::FingerDown:
        // The reverse of the mouse's numbering: finger id 0 is passed as -1 and id 2 as -3.
        Input::OnFinger(-1 - e.code, engine::TouchPhase::Began, at);
        break;
      case Kind::FingerMove:
        Input::OnFinger(-1 - e.code, engine::TouchPhase::Moved, at);
        break;
      case Kind::FingerUp:
        Input::OnFinger(-1 - e.code, engine::TouchPhase::Ended, at);
        break;
      case Kind::PadDown:
      case Kind::PadUp:
        Input::OnGamepadButton(static_cast<engine::GamepadButton>(e.code), e.kind == Kind::PadDown);
        break;
      case Kind::PadStick: {
        // Back through the dead zone (the fight's stick itself is in the stick values).
        constexpr float kDeadZone = 0.2f;
        const float length = at.Magnitude();
        // The recorder stored the stick after the dead zone, but OnGamepadStick takes it from
        // before. A length of 0.5 goes back to 0.2 + 0.5 * 0.8 = 0.6, so the vector is scaled by
        // 1.2. kDeadZone has to match the one Input applies, and a zero length is kept from being
        // divided by.
        const float raw = length > 0 ? std::min(1.0f, kDeadZone + length * (1 - kDeadZone)) : 0;
        const Vec2 v = length > 0 ? at * (raw / length) : Vec2{};
        // y is turned round, since the recorded stick counts up as positive and this call takes
        // the opposite sign.
        Input::OnGamepadStick({v.x, -v.y});
        break;
      }
    }
  }
  std::shared_ptr<RecorderState> state_;
};

// Keeps the first value the run read of each key it had not written yet.
class ProfileReadRecorder : public engine::PrefsBackend {
 public:
  ProfileReadRecorder(std::unique_ptr<engine::PrefsBackend> inner, std::shared_ptr<RecorderState> state)
      : inner_(std::move(inner)), state_(std::move(state)) {}
  const engine::PrefValue* Find(std::string_view key) const override {
    const engine::PrefValue* v = inner_->Find(key);
    // The key is marked even when it has no value. If the run sets it later and reads it back,
    // that is the run's own value and must not enter the recording as one from the start.
    if (!allTouched_ && touched_.insert(std::string(key)).second && v)
      state_->recording.profile.emplace_back(std::string(key), *v);
    return v;
  }
  bool Set(std::string_view key, engine::PrefValue value) override {
    touched_.insert(std::string(key));
    return inner_->Set(key, std::move(value));
  }
  bool Delete(std::string_view key) override {
    touched_.insert(std::string(key));
    return inner_->Delete(key);
  }
  bool DeleteAll() override {
    // A flag stands for all keys, as those stored underneath are not listed here; from now on no
    // read can show a starting value.
    allTouched_ = true;
    return inner_->DeleteAll();
  }
  bool Apply(const std::vector<engine::PrefChange>& changes) override {
    for (const engine::PrefChange& c : changes) touched_.insert(c.key);
    return inner_->Apply(changes);
  }
  void Save() override { inner_->Save(); }

 private:
  std::unique_ptr<engine::PrefsBackend> inner_;
  std::shared_ptr<RecorderState> state_;
  mutable std::unordered_set<std::string> touched_;
  bool allTouched_ = false;
};

}  // namespace

// Frames and stick changes from the set-up are dropped, because the filter's frame index starts at
// 0 and has to match the place in the list.
RunRecorder::RunRecorder(Recording setUp) : state_(std::make_shared<RecorderState>()) {
  state_->recording = std::move(setUp);
  state_->recording.build = BuildId();
  state_->recording.frames.clear();
  state_->recording.stick.clear();
}

RunRecorder::~RunRecorder() = default;

// Has to be in place before the run reads its profile; earlier reads would be missing from the
// recording.
std::unique_ptr<engine::PrefsBackend> RunRecorder::WrapProfile(std::unique_ptr<engine::PrefsBackend> inner) {
  return std::make_unique<ProfileReadRecorder>(std::move(inner), state_);
}

// The summary function, the fight folder and the window flag are copied here, so they must be set
// beforehand; changing them later has no effect on this run.
void RunRecorder::Install(engine::Runtime& runtime) {
  state_->summary = summary;
  state_->fightFolder = fightFolder;
  std::shared_ptr<RecorderState> state = state_;
  const bool windowed = state_->recording.windowed;
  // The run gets the rounded time back, not the measured one, so it plays on the same number the
  // file holds: 1/60 s becomes 0.016667. In a window a frame lasts at least one microsecond.
  // Headless times pass unchanged.
  runtime.SetFrameDeltaFilter([state, windowed](double delta) {
    // A window's time to the microsecond: stored in a few bytes and replayed exactly.
    if (windowed) delta = std::max(1.0, std::round(delta * 1e6)) / 1e6;
    state->recording.frames.push_back({delta, {}});
    state->frame = state->framesStarted++;
    return delta;
  });
  runtime.AddSystem(std::make_unique<InputRecorder>(state_));
  // A wish for this fight's file ends with the fight's scene.
  std::weak_ptr<RecorderState> weak = state_;
  // The handler is not removed, so it holds the state weakly; a shared pointer would keep the
  // whole recording alive as long as the event.
  engine::SceneManager::sceneLoaded() += [weak](engine::Scene*) {
    if (auto s = weak.lock()) s->whenSaved = nullptr;
  };
}

// Before the fight's end the wish is kept, replacing an earlier one, and SaveFight carries it out.
// After the end it is called at once with the file. False means `then` will not be called: there
// is no fight folder, or this fight's file was not written.
bool RunRecorder::WhenFightSaved(std::function<void(const std::string&)> then) {
  if (state_->fightFolder.empty()) return false;
  if (!state_->outcomeSeen) {
    state_->whenSaved = std::move(then);
    return true;
  }
  if (state_->lastFightFile.empty()) return false;
  then(state_->lastFightFile);
  return true;
}

bool RunRecorder::Save(const std::string& path, const std::string& runnerOutcome, const std::string& endSummary,
                       std::string* why) {
  // Works on a copy, so saving does not disturb a run that is still being recorded.
  Recording copy = state_->recording;
  copy.runnerOutcome = runnerOutcome;
  copy.summary = endSummary;
  return WriteRecording(copy, path, why);
}

void RunRecorder::SetClockStart(std::string localTime) { state_->recording.clock = std::move(localTime); }

void RunRecorder::SetViewSize(int width, int height) {
  state_->recording.width = width;
  state_->recording.height = height;
}

const std::string& RunRecorder::lastFightFile() const { return state_->lastFightFile; }
const Recording& RunRecorder::recording() const { return state_->recording; }

RunReplayer::RunReplayer(Recording recording) : state_(std::make_shared<RecorderState>()) {
  state_->recording = std::move(recording);
  state_->replaying = true;
}

RunReplayer::~RunReplayer() = default;

// A new store in memory on each call, holding what the recorded run found at its start. The
// replay's own writes land there and leave the player's profile alone.
std::unique_ptr<engine::PrefsBackend> RunReplayer::Profile() const {
  auto store = std::make_unique<engine::MemoryPrefsBackend>();
  for (const auto& [key, value] : state_->recording.profile) store->Set(key, value);
  return store;
}

void RunReplayer::Install(engine::Runtime& runtime) {
  std::shared_ptr<RecorderState> state = state_;
  runtime.SetFrameDeltaFilter([state](double) {
    const auto& frames = state->recording.frames;
    state->frame = state->framesStarted++;
    // The measured time is ignored. Frames past the end repeat the last recorded time, and a
    // recording without frames gives 0.
    return state->frame < frames.size() ? frames[state->frame].delta : frames.empty() ? 0.0 : frames.back().delta;
  });
  runtime.AddSystem(std::make_unique<ReplayInput>(state_));
}

// Can exceed frameCount, as frames started after the recording's end are counted too.
size_t RunReplayer::framesPlayed() const { return state_->framesStarted; }
size_t RunReplayer::frameCount() const { return state_->recording.frames.size(); }
const Recording& RunReplayer::recording() const { return state_->recording; }

// Names the first field that differs, or gives an empty text when the summaries agree. wallSeconds
// is left out because real time differs from run to run. Text that is not valid JSON is treated
// like a missing summary.
std::string SummaryDifference(const std::string& recorded, const std::string& replayed) {
  using nlohmann::json;
  json a = json::parse(recorded, nullptr, false), b = json::parse(replayed, nullptr, false);
  if (!a.is_object()) return "the recording holds no summary";
  if (!b.is_object()) return "the replay made no summary";
  for (const auto& [key, value] : a.items()) {
    if (key == "wallSeconds") continue;
    auto it = b.find(key);
    if (it == b.end()) return key + ": recorded " + value.dump() + ", missing in the replay";
    if (*it != value) return key + ": recorded " + value.dump() + ", replayed " + it->dump();
  }
  // The first pass goes over the recorded fields, so those found only in the replay need this
  // second one.
  for (const auto& [key, value] : b.items())
    if (key != "wallSeconds" && !a.contains(key)) return key + ": not recorded, replayed " + value.dump();
  return {};
}

}  // namespace app
