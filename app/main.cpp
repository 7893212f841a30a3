// brawlix: the game's executable. Opens a window, or runs headless and prints a JSON summary,
// or renders one moment of a headless run offscreen to a PNG.
#include <SDL.h>
#include <CLI/CLI.hpp>

#include <time.h>
#include <charconv>

#include <chrono>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/AutoplayBot.h"
#include "app/CommandLine.h"
#include "app/Driver.h"
#include "app/ScriptFile.h"
#include "app/ServicesOption.h"
#include "content/AppIcon.h"
#include "content/Ingame.h"
#include "content/JsonFields.h"
#include "content/RunSettings.h"
#include "content/Scenes.h"
#include "content/ShopCatalog.h"
#include "content/Skins.h"
#include "content/Sounds.h"
#include "content/Tuning.h"
#include "content/Weapons.h"
#include "engine/audio/Audio.h"
#include "engine/audio/SdlAudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/InputSystem.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlWindowRenderer.h"
#include "engine/render/TextCache.h"
#include "engine/ui/GamepadFocus.h"
#include "engine/ui/UiSystem.h"
#include "services/ServiceHost.h"

namespace {

using brawlix::Options;

std::string JsonEscape(const std::string& s) {
  std::string out;
  for (char c : s) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out;
}

// The scene is the one the run ended in; the outcome is the scene's report unless the runner's
// own is final (a failed drive).
void PrintSummary(const char* outcome, bool outcomeIsFinal, double wall) {
  const content::RunReport& report = content::Report();
  std::string extra = report.fields ? report.fields() : std::string();
  const engine::Scene* scene = engine::SceneManager::GetActiveScene();
  std::printf(
      "{\"scene\":\"%s\",\"outcome\":\"%s\",\"seconds\":%.3f,\"frames\":%lld,\"steps\":%lld,\"wallSeconds\":%.3f%s%s}"
      "\n",
      JsonEscape(scene ? scene->name() : std::string()).c_str(),
      outcomeIsFinal || report.outcome.empty() ? outcome : JsonEscape(report.outcome).c_str(),
      engine::Time::unscaledTime(), engine::Time::frameCount(), engine::Time::fixedStepCount(), wall,
      extra.empty() ? "" : ",", extra.c_str());
}

// The start-up benchmark's stamp: wall clock and the process's CPU time once the first frame is out.
void PrintFirstFrame() {
  timespec wall{}, cpu{};
  clock_gettime(CLOCK_REALTIME, &wall);
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
  std::printf("first frame: %lld %lld\n", wall.tv_sec * 1000000000LL + wall.tv_nsec,
              cpu.tv_sec * 1000000000LL + cpu.tv_nsec);
  std::fflush(stdout);
}

// The home-screen and tab icon as a square PNG, drawn by the offscreen renderer.
int DrawIcon(const std::string& file, int size) {
  engine::OffscreenRenderer out(size, size);
  if (!out.valid()) return 1;
  engine::DrawList dl;
  dl.Reset(size, size);
  content::DrawAppIcon(dl, size);
  out.BeginFrame(content::kAppIconBackground);
  out.Submit(dl);
  out.EndFrame();
  std::string why;
  if (!out.SavePng(file, &why)) {
    std::fprintf(stderr, "brawlix: cannot write the icon '%s': %s\n", file.c_str(), why.c_str());
    return 1;
  }
  return 0;
}

}  // namespace

static int Run(int argc, char** argv) {
#if defined(__GLIBC__)
  // Synthesis at start-up makes many large short-lived buffers. glibc raises its mmap threshold
  // after each one is freed, so the next ones land in the heap and stay resident; a fixed threshold
  // keeps them mapped and gives them back when they are freed (several MB less at peak).
  mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
  CLI::App cli{"Brawlix: a ragdoll stickman fighting game"};
  Options o;
  content::RunSettings& run = content::Settings();
  brawlix::AddOptions(cli, o, run);
  if (auto code = brawlix::ParseCommandLine(cli, argc, argv)) return *code;
  if (auto problem = brawlix::FinishOptions(cli, o, run)) {
    std::fprintf(stderr, "brawlix: %s\n", problem->c_str());
    return brawlix::kExitBadOption;
  }
  std::optional<engine::DateTime> startClock;
  if (!o.now.empty() && !(startClock = engine::DateTime::Parse(o.now))) {
    std::fprintf(stderr, "brawlix: --now must be a local time like 2027-01-04T23:59:00, not '%s'\n", o.now.c_str());
    return brawlix::kExitBadOption;
  }
  const int width = o.width, height = o.height;
  if (!o.icon.empty()) return DrawIcon(o.icon, width);
  const bool screenshot = !o.screenshot.empty();
  if (screenshot) o.headless = true;
  const bool windowed = !o.headless;

  engine::Log::UseStderr(true);
  engine::Log::SetTerminalLevel(o.verbose ? engine::LogLevel::Info : engine::LogLevel::Warning);
  content::RegisterAll();
  if (!engine::SceneManager::IsRegistered(o.scene)) {
    std::fprintf(stderr, "brawlix: unknown scene '%s'\n", o.scene.c_str());
    return brawlix::kExitBadOption;
  }
  if (!o.assets.empty())
    if (auto problem = brawlix::AssetsFolderProblem(o.assets)) {
      std::fprintf(stderr, "brawlix: --assets '%s' %s; it must be a folder of the game's assets\n", o.assets.c_str(),
                   problem->c_str());
      return brawlix::kExitBadOption;
    }
  std::string assets = o.assets;
  if (assets.empty())
    if (auto found = engine::Resources::FindAssetsRoot(argv[0])) assets = *found;
  if (assets.empty()) {
    std::fprintf(stderr, "brawlix: no assets folder found beside the executable; pass --assets PATH\n");
    return 1;
  }
  engine::Resources::SetAssetsRoot(assets);
  engine::TextCache::SetFontDirectory(assets + "/fonts");
  // Every shipped data file is read and checked before anything else happens, so a bad one
  // stops the start with its name and field rather than a fight a few seconds in.
  content::GetTuning();
  content::SkinSchemes();
  content::EnsureShopCatalog();
  run.headless = o.headless;
  if (!run.mode.empty()) {
    // The level files are read now: a bad one stops the start with its file and field named.
    try {
      content::ChooseRunFight(run);
    } catch (const content::DataError& e) {
      std::fprintf(stderr, "brawlix: %s\n", e.what());
      return brawlix::kExitBadData;  // the level file is bad, not the option
    } catch (const std::exception& e) {
      std::fprintf(stderr, "brawlix: %s\n", e.what());
      return brawlix::kExitBadOption;
    }
    o.scene = "Ingame";
  }

  // A headless run without --profile (bots, benchmarks) plays on a throw-away profile so it never
  // touches the player's progress.
  if (o.headless && o.profile.empty()) {
    engine::Prefs::UseMemory();
  } else {
    std::string profile = o.profile.empty() ? engine::Prefs::DefaultPath() : o.profile;
    // The engine log lives beside the profile; a throw-away headless run keeps none. Only beside
    // something that can be a profile: "--profile /dev/null" must not leave a log in /dev.
    std::error_code ec;
    if (!std::filesystem::exists(profile, ec) || std::filesystem::is_regular_file(profile, ec))
      engine::Log::OpenFile((std::filesystem::path(profile).parent_path() / "brawlix.log").string());
    if (!engine::Prefs::Open(profile)) {
      std::fprintf(stderr, "brawlix: cannot open the profile '%s'; pass --profile PATH\n", profile.c_str());
      return 1;
    }
  }
  engine::Random::InitState(o.seed);
  std::string servicesError;
  const std::string defaultProfile = o.headless && o.profile.empty() ? "" : engine::Prefs::DefaultPath();
  if (!app::InstallServices(o.services, !o.headless, defaultProfile, o.profile, servicesError)) {
    std::fprintf(stderr, "brawlix: %s\n", servicesError.c_str());
    return brawlix::kExitBadOption;
  }
  std::unique_ptr<app::Driver> driver;
  app::DriverHooks driverHooks;
  if (!o.drive.empty()) {
    // What cannot be a script is a bad option; a script with a wrong step is bad data.
    std::string text, why;
    if (!app::ReadScriptFile(o.drive, app::kMaxScriptBytes, text, why)) {
      std::fprintf(stderr, "brawlix: %s\n", why.c_str());
      return brawlix::kExitBadOption;
    }
    if (!(driver = app::Driver::FromText(o.drive, text, &why))) {
      std::fprintf(stderr, "brawlix: %s\n", why.c_str());
      return brawlix::kExitBadData;
    }
  }

  // The window comes first: without a display there is nothing else to set up.
  std::unique_ptr<engine::SdlWindowRenderer> window;
  if (!o.headless) {
    engine::WindowOptions wo;
    wo.width = width;
    wo.height = height;
    engine::SdlWindowRenderer::Failure failure{};
    std::string why;
    window = engine::SdlWindowRenderer::Create(wo, &failure, &why);
    if (!window) {
      if (failure == engine::SdlWindowRenderer::Failure::NoDisplay)
        std::fprintf(stderr, "brawlix: no display available; run with --headless (or set DISPLAY)\n");
      else
        std::fprintf(stderr, "brawlix: %s\n", why.c_str());
      SDL_Quit();
      return 1;
    }
  }

  int status = 0;
  {
    engine::RuntimeOptions ro;
    ro.headless = o.headless;
    engine::Runtime rt(ro);
    engine::RenderSystem* render = nullptr;
    engine::OffscreenRenderer* offscreen = nullptr;
    if (window) {
      engine::SdlWindowRenderer* w = window.get();
      auto input = std::make_unique<engine::InputSystem>([w](engine::Vec2 p) { return w->WindowToScreen(p); });
      // Escape is the game's back action (BackAction), not the window's.
      rt.AddSystem(std::move(input));
      engine::Audio::SetBackend(std::make_unique<engine::SdlAudioBackend>());
      render = rt.AddSystem(std::make_unique<engine::RenderSystem>(std::move(window)));
    } else if (screenshot || !o.drive.empty()) {
      auto off = std::make_unique<engine::OffscreenRenderer>(width, height);
      if (!off->valid()) {
        std::fprintf(stderr, "brawlix: cannot render offscreen at %dx%d\n", width, height);
        return 1;
      }
      offscreen = off.get();
      render = rt.AddSystem(std::make_unique<engine::RenderSystem>(std::move(off)));
      render->SetRenderingEnabled(false);  // only the moment of the picture is drawn
    } else {
      // Headless: animations and particles still advance and fire their events, and screen
      // projections use the size a window would have had.
      render = rt.AddSystem(std::make_unique<engine::RenderSystem>());
      engine::Camera::SetViewSize(width, height);
      // Nothing draws this run's UI, and unless it is dumped nothing reads its layout either.
      if (!o.dumpUi) engine::UiSystem::Ensure().SetFrameLayout(false);
    }
    // The wall clock runs on with the run's clock, which headless runs simulate: a scripted run
    // lives through a day in a second.
    if (startClock)
      engine::Clock::Start(*startClock);
    else if (o.headless)
      engine::Clock::Start(engine::Clock::Now());
    brawlix::ServiceHost::Ensure();
    content::HoldSoundWork();
    engine::SceneManager::LoadScene(o.scene);
    if (!o.headless) {
      // A game controller plays the menus: a focus ring moved by the d-pad, pressed by A.
      auto* pad = engine::GameObject::Create("Gamepad Focus");
      engine::DontDestroyOnLoad(pad);
      pad->AddComponent<engine::GamepadFocus>();
    }
    if (run.autoplay) {
      // The bot outlives scene loads and takes over each new scene's player.
      auto* botObject = engine::GameObject::Create("Autoplay");
      engine::DontDestroyOnLoad(botObject);
      botObject->AddComponent<brawlix::AutoplayBot>()->seed = o.seed;
    }

    if (driver || o.dumpUi)
      driverHooks = app::MakeHooks(rt, render, offscreen && !screenshot ? offscreen : nullptr, height);
    auto wallStart = std::chrono::steady_clock::now();
    const char* outcome = "timeout";
    bool outcomeIsFinal = false;
    if (driver || o.dumpUi) {
      content::StartSoundWork();  // a driven run is no start-up measurement
      app::DrivenRun run = app::RunDriven(rt, driver.get(), o.dumpUi, o.headless, o.seconds, driverHooks);
      outcome = run.outcome;
      outcomeIsFinal = run.outcomeIsFinal;
      status = run.status;
      if (o.dumpUi && !driver) o.headless = false;  // the dump is the whole output
    } else if (screenshot) {
      const double dt = ro.headlessFrameDelta;
      while (!rt.quitRequested() && engine::Time::unscaledTime() + dt < o.at - 1e-9) rt.Frame();
      render->SetRenderingEnabled(true);
      rt.Frame();
      std::string why;
      if (!offscreen->SavePng(o.screenshot, &why)) {
        std::fprintf(stderr, "brawlix: cannot write the screenshot '%s': %s\n", o.screenshot.c_str(), why.c_str());
        status = brawlix::kExitBadData;
      }
      outcome = status == 0 ? "screenshot" : "screenshot-failed";
    } else {
      double limit = o.seconds >= 0 ? o.seconds : (o.headless ? 10.0 : 1e18);
      while (!rt.quitRequested() && !content::Report().ended && engine::Time::unscaledTime() < limit - 1e-9) {
        rt.Frame();
        if (o.firstFrame) {
          PrintFirstFrame();
          break;
        }
        // The sounds are made once the first frame is out, so they never hold it up.
        if (engine::Time::frameCount() == 1) content::StartSoundWork();
      }
      if (rt.quitRequested()) outcome = "quit";
    }
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    if (o.headless) PrintSummary(outcome, outcomeIsFinal, wall);
    if (windowed) render->LeaveForExit();  // see below
  }
  if (windowed) {
    // A window's run ends here, its progress stored: the sound device, SDL's device-watching
    // thread and the window go with the process. Shutting them down first would wait out a
    // sound buffer and the watcher's 100 ms poll after the player closed the window.
    engine::Audio::LeaveForExit();
    engine::Prefs::Close();
    engine::Log::CloseFile();
    std::fflush(nullptr);
    std::_Exit(status);
  }
  engine::Audio::SetBackend(nullptr);
  engine::Prefs::Close();
  SDL_Quit();
  engine::Log::CloseFile();
  return status;
}

int main(int argc, char** argv) {
  // Bad data surfaces as an exception; it ends the run with one line instead of an abort.
  try {
    return Run(argc, argv);
  } catch (const content::DataError& e) {
    std::fprintf(stderr, "brawlix: %s\n", e.what());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "brawlix: %s\n", e.what());
  }
  engine::Audio::SetBackend(nullptr);
  engine::Prefs::Close();
  SDL_Quit();
  engine::Log::CloseFile();
  return brawlix::kExitBadData;
}
