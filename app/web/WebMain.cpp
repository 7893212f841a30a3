// brawlix in the browser. The page's canvas is the window and the browser calls one frame per
// animation frame; the profile lives in /profile, mirrored to IndexedDB after every change.
// The page may pass options in its query string (?scene=sandbox&enemies=3&autoplay&seed=2);
// the test script reads the UI and the frame counters through the exported brawlix_* calls.
#include <SDL.h>
#include <emscripten.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/AutoplayBot.h"
#include "app/Driver.h"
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
#include "engine/platform/Prefs.h"
#include "engine/platform/Resources.h"
#include "engine/render/InputSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlWindowRenderer.h"
#include "engine/render/TextCache.h"
#include "engine/ui/Joystick.h"
#include "fighters/Player.h"
#include "menus/AnimatedButton.h"
#include "services/ServiceHost.h"

namespace {

constexpr const char* kProfileDir = "/profile";

struct WebGame {
  std::string scene = "Menu";
  unsigned long long seed = 1;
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
  // The page went out of sight or the phone turned upright: pause the fight before the next frame.
  bool pauseAsked = false;
};

WebGame& Game() {
  static WebGame game;
  return game;
}

// Reads the page's query string: scene, seed, enemies, traps, autoplay, mode, chapter, level.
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
    else if (key == "seed")
      g.seed = std::strtoull(value.c_str(), nullptr, 10);
    else if (key == "enemies")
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
  }
}

// Everything main() does natively once the stored profile is back from IndexedDB.
bool Start(WebGame& g) {
  content::RunSettings& run = content::Settings();
  if (!engine::SceneManager::IsRegistered(g.scene)) {
    std::fprintf(stderr, "brawlix: unknown scene '%s'\n", g.scene.c_str());
    return false;
  }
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
  if (!engine::Prefs::Open(profile)) {
    std::fprintf(stderr, "brawlix: cannot open the profile '%s'\n", profile.c_str());
    return false;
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
  engine::RuntimeOptions ro;
  ro.headless = false;
  g.runtime = std::make_unique<engine::Runtime>(ro);
  engine::SdlWindowRenderer* w = g.window;
  g.runtime->AddSystem(std::make_unique<engine::InputSystem>([w](engine::Vec2 p) { return w->WindowToScreen(p); }));
  engine::Audio::SetBackend(std::make_unique<engine::SdlAudioBackend>());
  g.render = g.runtime->AddSystem(std::make_unique<engine::RenderSystem>(std::move(window)));
  brawlix::ServiceHost::Ensure();
  content::HoldSoundWork();  // until the first frame is out, as natively
  engine::SceneManager::LoadScene(g.scene);
  if (run.autoplay) {
    auto* bot = engine::GameObject::Create("Autoplay");
    engine::DontDestroyOnLoad(bot);
    bot->AddComponent<brawlix::AutoplayBot>()->seed = g.seed;
  }
  g.hooks = app::MakeHooks(*g.runtime, g.render, nullptr, g.window->height());
  return true;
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
  const double start = emscripten_get_now();
  g.runtime->Frame();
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

// A one-line JSON summary of the run so far (outcome, waves, health...), as headless runs print.
EMSCRIPTEN_KEEPALIVE const char* brawlix_report() {
  WebGame& g = Game();
  const content::RunReport& r = content::Report();
  std::string extra = r.fields ? r.fields() : std::string();
  g.text = "{\"outcome\":\"" + (r.outcome.empty() ? std::string("running") : r.outcome) +
           "\",\"seconds\":" + std::to_string(engine::Time::unscaledTime()) + (extra.empty() ? "" : ",") + extra + "}";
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
