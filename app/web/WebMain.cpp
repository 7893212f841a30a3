// brawlix in the browser. The page's canvas is the window and the browser calls one frame per
// animation frame; the profile lives in /profile, mirrored to IndexedDB after every change.
// The page may pass options in its query string (?scene=sandbox&enemies=3&autoplay&seed=2);
// the test script reads the UI and the frame counters through the exported brawlix_* calls.
// Each fight is recorded as natively (the newest five kept in /profile/replays, so in IndexedDB);
// "Save clip" hands the fight's recording to a Web Worker (clip-worker.js) that plays it headless
// in another instance of the game (brawlix-clip.js) and gives back the clip as a download.
#include <SDL.h>
#include <emscripten.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/AutoplayBot.h"
#include "app/Driver.h"
#include "app/Replay.h"
#include "app/ServicesOption.h"
#include "content/Ingame.h"
#include "content/RunSettings.h"
#include "content/Scenes.h"
#include "content/Sounds.h"
#include "engine/audio/Audio.h"
#include "engine/audio/SdlAudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/BrowserStorage.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Resources.h"
#include "engine/platform/SqlitePrefsBackend.h"
#include "engine/render/InputSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlWindowRenderer.h"
#include "engine/render/TextCache.h"
#include "engine/ui/GamepadFocus.h"
#include "engine/ui/Joystick.h"
#include "fighters/Player.h"
#include "menus/AnimatedButton.h"
#include "menus/BackAction.h"
#include "services/ServiceHost.h"

namespace {

constexpr const char* kProfileDir = "/profile";

struct WebGame {
  std::string scene = "Menu";
  unsigned long long seed = 1;
  // A seeded run (?seed=) steps the fixed frames of a headless run whatever the display's rate,
  // so it plays out as the node build's run of the same seed.
  bool fixedFrames = false;
  double lastNowMs = -1, owedMs = 0;
  std::unique_ptr<engine::Runtime> runtime;
  engine::RenderSystem* render = nullptr;
  engine::SdlWindowRenderer* window = nullptr;
  app::DriverHooks hooks;
  bool started = false;
  bool failed = false;
  double firstFrameMs = -1;
  // Work per frame since the page last asked (the browser's own frame rate hides spare time).
  double workMs = 0, worstMs = 0;
  int workFrames = 0;
  std::string text;  // the last string handed to the page
  // The summary at the frame a headless run would have stopped at (the fight decided and over).
  std::string endReport;
  // The page went out of sight or the phone turned upright: pause the fight before the next frame.
  bool pauseAsked = false;
  // Steps the check hands over (waits and expectations between its own touches), run after each frame.
  std::unique_ptr<app::Driver> driver;
  std::string driverError;
  bool backAsked = false;
  // Records the run; a seeded page steps headless frames and is compared with the node build instead.
  std::unique_ptr<app::RunRecorder> recorder;
};

WebGame& Game() {
  static WebGame game;
  return game;
}

// Reads the page's query string: scene, seed, enemies, traps, autoplay, mode, chapter, level,
// tutorial (=done: play past the first-run tutorial).
void ReadQuery(WebGame& g) {
  content::RunSettings& run = content::Settings();
  const char* raw = emscripten_run_script_string("location.search || ''");
  std::string query = raw ? raw : "";
  if (!query.empty() && query[0] == '?') query.erase(0, 1);
  size_t at = 0;
  while (at < query.size()) {
    size_t end = query.find('&', at);
    if (end == std::string::npos) end = query.size();
    std::string item = query.substr(at, end - at);
    at = end + 1;
    size_t eq = item.find('=');
    std::string key = item.substr(0, eq), value = eq == std::string::npos ? "" : item.substr(eq + 1);
    if (key == "scene")
      g.scene = value;
    else if (key == "seed") {
      g.seed = std::strtoull(value.c_str(), nullptr, 10);
      g.fixedFrames = true;
    } else if (key == "enemies")
      run.enemies = std::atoi(value.c_str());
    else if (key == "traps")
      run.traps = true;
    else if (key == "autoplay")
      run.autoplay = true;
    else if (key == "mode")
      run.mode = value;
    else if (key == "chapter")
      run.chapter = std::atoi(value.c_str());
    else if (key == "level")
      run.level = std::atoi(value.c_str());
    else if (key == "tutorial")
      run.tutorialDone = value == "done";
  }
}

// The summary a fight's recording keeps, as the command line's replay makes it.
std::string RecordedSummary() {
  const content::RunReport& r = content::Report();
  std::string extra = r.fields ? r.fields() : std::string();
  const engine::Scene* scene = engine::SceneManager::GetActiveScene();
  char head[200];
  std::snprintf(head, sizeof head, "\",\"outcome\":\"%s\",\"seconds\":%.3f,\"frames\":%lld,\"steps\":%lld",
                r.outcome.empty() ? "fight-end" : r.outcome.c_str(), engine::Time::unscaledTime(),
                engine::Time::frameCount(), engine::Time::fixedStepCount());
  return "{\"scene\":\"" + (scene ? scene->name() : std::string()) + head + (extra.empty() ? "" : ",") + extra + "}";
}

// Everything main() does natively once the stored profile is back from IndexedDB.
bool Start(WebGame& g) {
  content::RunSettings& run = content::Settings();
  if (!engine::SceneManager::IsRegistered(g.scene)) {
    std::fprintf(stderr, "brawlix: unknown scene '%s'\n", g.scene.c_str());
    return false;
  }
  if (!run.mode.empty()) run.tutorialDone = true;
  if (!run.mode.empty()) {
    try {
      content::ChooseRunFight(run);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "brawlix: %s\n", e.what());
      return false;
    }
    g.scene = "Ingame";
  }
  const std::string profile = std::string(kProfileDir) + "/profile.db";
  auto store = engine::SqlitePrefsBackend::Open(profile);
  if (!store) {
    std::fprintf(stderr, "brawlix: cannot open the profile '%s'\n", profile.c_str());
    return false;
  }
  if (!g.fixedFrames) {
    app::Recording setUp = app::SetUpOf(g.seed, g.scene, run);
    setUp.windowed = true;
    g.recorder = std::make_unique<app::RunRecorder>(std::move(setUp));
    g.recorder->fightFolder = std::string(kProfileDir) + "/replays";
    engine::Prefs::UseBackend(g.recorder->WrapProfile(std::move(store)));
  } else {
    engine::Prefs::UseBackend(std::move(store));
  }
  engine::Random::InitState(g.seed);
  std::string why;
  if (!app::InstallServices("", true, profile, profile, why)) {
    std::fprintf(stderr, "brawlix: %s\n", why.c_str());
    return false;
  }

  engine::WindowOptions wo;  // the page's CSS sizes the canvas; SDL follows it
  wo.highDpi = true;         // a phone's screen has two or three pixels to a CSS pixel: text stays sharp
  engine::SdlWindowRenderer::Failure failure{};
  auto window = engine::SdlWindowRenderer::Create(wo, &failure, &why);
  if (!window) {
    std::fprintf(stderr, "brawlix: %s\n", why.c_str());
    return false;
  }
  g.window = window.get();
  // The replay's screen is the view this run starts with (the page does not resize it mid-fight).
  if (g.recorder) g.recorder->SetViewSize(g.window->width(), g.window->height());
  engine::RuntimeOptions ro;
  ro.headless = false;
  g.runtime = std::make_unique<engine::Runtime>(ro);
  engine::SdlWindowRenderer* w = g.window;
  g.runtime->AddSystem(std::make_unique<engine::InputSystem>([w](engine::Vec2 p) { return w->WindowToScreen(p); }));
  engine::Audio::SetBackend(std::make_unique<engine::SdlAudioBackend>());
  g.render = g.runtime->AddSystem(std::make_unique<engine::RenderSystem>(std::move(window)));
  if (g.recorder) {
    app::RunRecorder* recorder = g.recorder.get();
    // "Save clip" on the end screens: the page hands the fight's recording to the clip worker.
    run.saveClip = [recorder] {
      return recorder->WhenFightSaved([](const std::string& fight) {
        if (!EM_ASM_INT({ return Module.brawlixSaveClip ? Module.brawlixSaveClip(UTF8ToString($0)) : 0; },
                        fight.c_str()))
          engine::Log::Warning("Could not start making a clip of {}", fight);
      });
    };
    recorder->summary = [] { return RecordedSummary(); };
    recorder->Install(*g.runtime);
    // The wall clock runs on with the run's clock, so the replay sees the same dates and times.
    engine::Clock::Start(engine::Clock::Now());
    recorder->SetClockStart(engine::Clock::Now().ToString());
  }
  brawlix::ServiceHost::Ensure();
  content::HoldSoundWork();  // until the first frame is out, as natively
  engine::SceneManager::LoadScene(g.scene);
  // A game controller plays the menus: a focus ring moved by the d-pad, pressed by A.
  auto* pad = engine::GameObject::Create("Gamepad Focus");
  engine::DontDestroyOnLoad(pad);
  pad->AddComponent<engine::GamepadFocus>();
  if (run.autoplay) {
    auto* bot = engine::GameObject::Create("Autoplay");
    engine::DontDestroyOnLoad(bot);
    bot->AddComponent<brawlix::AutoplayBot>()->seed = g.seed;
  }
  g.hooks = app::MakeHooks(*g.runtime, g.render, nullptr, g.window->height());
  return true;
}

// The run's summary line, as a headless run prints it (without the wall clock).
std::string Summary(const WebGame& g) {
  const content::RunReport& r = content::Report();
  std::string extra = r.fields ? r.fields() : std::string();
  char head[200];
  std::snprintf(head, sizeof head, "\",\"seconds\":%.3f,\"frames\":%lld,\"steps\":%lld", engine::Time::unscaledTime(),
                engine::Time::frameCount(), engine::Time::fixedStepCount());
  return "{\"scene\":\"" + g.scene + "\",\"outcome\":\"" + (r.outcome.empty() ? std::string("running") : r.outcome) +
         head + (extra.empty() ? "" : ",") + extra + "}";
}

// After each frame: the driver's steps, and the summary kept once the fight is over.
void AfterFrame(WebGame& g) {
  if (g.driver) g.driver->Update();
  if (g.endReport.empty() && content::Report().ended) g.endReport = Summary(g);
}

// What a tap on the fight's pause button does, when one would reach it (a fight under way, not
// already paused, no end or revive screen over it).
void PauseFight(WebGame& g) {
  for (const app::UiEntry& e : app::CollectTappables(g.hooks.screenToWindow)) {
    if (e.path.size() < 14 || e.path.compare(e.path.size() - 14, 14, "/Hud/Top/Pause") != 0) continue;
    if (auto* go = app::FindByPath(e.path))
      if (auto* button = go->GetComponent<brawlix::AnimatedButton>()) button->clickEvent.Invoke();
    return;
  }
}

void Frame() {
  WebGame& g = Game();
  if (g.failed) return;
  if (!g.started) {
    if (!engine::BrowserStorage::Ready()) return;  // the stored profile is still loading
    g.started = true;
    if (!Start(g)) {
      g.failed = true;
      emscripten_cancel_main_loop();
      emscripten_run_script("if (Module.onBrawlixFailed) Module.onBrawlixFailed();");
      return;
    }
  }
  if (g.pauseAsked) {
    g.pauseAsked = false;
    PauseFight(g);
  }
  if (g.backAsked) {
    g.backAsked = false;
    if (auto* back = brawlix::BackAction::Instance()) back->Back();
  }
  const double start = emscripten_get_now();
  if (g.fixedFrames) {
    // As many headless frames as the page's clock has room for: one per animation frame at 60 Hz,
    // every other one at 120 Hz, two now and then at 40. A machine too slow for four a frame
    // slows the run down instead of falling ever further behind.
    const double frameMs = g.runtime->options().headlessFrameDelta * 1000;
    g.owedMs = g.lastNowMs < 0 ? frameMs : g.owedMs + (start - g.lastNowMs);
    g.lastNowMs = start;
    int frames = 0;
    while (g.owedMs >= frameMs / 2 && frames < 4) {
      g.runtime->Frame(g.runtime->options().headlessFrameDelta);
      AfterFrame(g);
      g.owedMs -= frameMs;
      ++frames;
    }
    if (frames == 4) g.owedMs = 0;
    if (frames == 0) return;
  } else {
    g.runtime->Frame();
    AfterFrame(g);
  }
  const double drawn = emscripten_get_now();
  if (g.firstFrameMs < 0) {
    g.firstFrameMs = drawn;
    content::StartSoundWork();
  }
  // Sounds not made yet are made in the frame's spare time (no worker threads here), so the first
  // hit of a fight never waits for its sound.
  constexpr double kBusyMs = 8;
  if (drawn - start < kBusyMs) engine::Audio::PrepareSome((kBusyMs - (drawn - start)) / 1000.0);
  const double end = emscripten_get_now();
  g.workMs += end - start;
  g.worstMs = std::max(g.worstMs, end - start);
  ++g.workFrames;
}

}  // namespace

extern "C" {

// Milliseconds from navigation to the end of the first drawn frame (-1 before it).
EMSCRIPTEN_KEEPALIVE double brawlix_first_frame_ms() { return Game().firstFrameMs; }
EMSCRIPTEN_KEEPALIVE double brawlix_frames() { return static_cast<double>(engine::Time::frameCount()); }
// {"frames":N,"meanMs":M,"worstMs":W} of frame work since the last call.
EMSCRIPTEN_KEEPALIVE const char* brawlix_frame_work() {
  WebGame& g = Game();
  g.text = "{\"frames\":" + std::to_string(g.workFrames) +
           ",\"meanMs\":" + std::to_string(g.workFrames ? g.workMs / g.workFrames : 0.0) +
           ",\"worstMs\":" + std::to_string(g.worstMs) + "}";
  g.workMs = g.worstMs = 0;
  g.workFrames = 0;
  return g.text.c_str();
}
EMSCRIPTEN_KEEPALIVE int brawlix_failed() { return Game().failed ? 1 : 0; }

// The visible tappable objects, as the native --dump-ui prints them (CSS pixels of the canvas).
EMSCRIPTEN_KEEPALIVE const char* brawlix_ui() {
  WebGame& g = Game();
  g.text = g.runtime ? app::FormatUiDump(app::CollectTappables(g.hooks.screenToWindow)) : "";
  return g.text.c_str();
}

// The window rectangle ("x y width height", CSS pixels) of the object at a path once a tap at its
// middle would reach it, else "": the check touches it there with the browser's own touch input.
EMSCRIPTEN_KEEPALIVE const char* brawlix_rect(const char* path) {
  WebGame& g = Game();
  app::UiEntry e;
  g.text = g.runtime && app::TouchableRect(path, g.hooks.screenToWindow, &e)
               ? std::to_string(e.x) + " " + std::to_string(e.y) + " " + std::to_string(e.width) + " " +
                     std::to_string(e.height)
               : "";
  return g.text.c_str();
}

// Runs a driver script (the steps of app/Driver.h) from the next frame on; 0 when it does not read.
EMSCRIPTEN_KEEPALIVE int brawlix_drive(const char* text) {
  WebGame& g = Game();
  g.driverError.clear();
  g.driver = app::Driver::FromText("check", text, &g.driverError);
  if (g.driver) g.driver->SetHooks(g.hooks);
  return g.driver ? 1 : 0;
}
// "running", "passed", or "failed: " and why.
EMSCRIPTEN_KEEPALIVE const char* brawlix_drive_status() {
  WebGame& g = Game();
  if (!g.driver) {
    g.text = "failed: " + (g.driverError.empty() ? std::string("no script") : g.driverError);
  } else {
    switch (g.driver->status()) {
      case app::Driver::Status::Running:
        g.text = "running";
        break;
      case app::Driver::Status::Passed:
        g.text = "passed";
        break;
      case app::Driver::Status::Failed:
        g.text = "failed: " + g.driver->failure();
        break;
    }
  }
  return g.text.c_str();
}

// A one-line JSON summary of the run so far (outcome, waves, health...), as headless runs print;
// once the fight is over, the summary of the frame a headless run stops at.
EMSCRIPTEN_KEEPALIVE const char* brawlix_report() {
  WebGame& g = Game();
  g.text = g.endReport.empty() ? Summary(g) : g.endReport;
  return g.text.c_str();
}

EMSCRIPTEN_KEEPALIVE int brawlix_pref_set(const char* key, const char* value) {
  return engine::Prefs::SetString(key, value) ? 1 : 0;
}
EMSCRIPTEN_KEEPALIVE const char* brawlix_pref_get(const char* key) {
  Game().text = engine::Prefs::GetString(key, "");
  return Game().text.c_str();
}
// {"x":..,"y":..,"held":0|1,"stickX":..,"stickY":..} of the player's hip and stick, or "" with no
// player: lets the check see a touch on the stick move the fighter.
EMSCRIPTEN_KEEPALIVE const char* brawlix_player() {
  WebGame& g = Game();
  brawlix::Player* p = brawlix::Player::instance.Get();
  engine::Rigidbody2D* hip = p ? p->Hip() : nullptr;
  engine::Joystick* stick = p ? p->joystick.Get() : nullptr;
  if (!hip) {
    g.text.clear();
    return g.text.c_str();
  }
  const engine::Vec2 at = hip->position();
  const engine::Vec2 dir = stick ? stick->stickInput() : engine::Vec2{};
  char buf[160];
  std::snprintf(buf, sizeof buf, "{\"x\":%.3f,\"y\":%.3f,\"held\":%d,\"stickX\":%.3f,\"stickY\":%.3f}", at.x, at.y,
                stick && stick->pressed() ? 1 : 0, dir.x, dir.y);
  g.text = buf;
  return g.text.c_str();
}
// The page is hidden or the phone upright: the fight pauses as if its pause button were tapped.
EMSCRIPTEN_KEEPALIVE void brawlix_pause() { Game().pauseAsked = true; }
// The browser's back (or a phone's back gesture on the page): the game's back action.
EMSCRIPTEN_KEEPALIVE void brawlix_back() { Game().backAsked = true; }
// Writes to IndexedDB still under way (a page reloaded now could lose the last change).
EMSCRIPTEN_KEEPALIVE int brawlix_storage_busy() { return engine::BrowserStorage::Pending(); }

}  // extern "C"

int main() {
  WebGame& g = Game();
  engine::Log::UseStderr(true);
  engine::Log::SetTerminalLevel(engine::LogLevel::Warning);
  content::RegisterAll();
  ReadQuery(g);
  engine::Resources::SetAssetsRoot("/assets");
  engine::TextCache::SetFontDirectory("/assets/fonts");
  content::Settings().headless = false;
  engine::BrowserStorage::Mount(kProfileDir);
  // Frames at the browser's own rate (requestAnimationFrame); main returns and the page lives on.
  emscripten_set_main_loop(Frame, 0, false);
  return 0;
}
