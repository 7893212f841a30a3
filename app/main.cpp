// brawlix: the game's executable. Opens a window, or runs headless and prints a JSON summary,
// or renders one moment of a headless run offscreen to a PNG.
#include <SDL.h>
#include <CLI/CLI.hpp>

#include <time.h>
#include <unistd.h>
#include <charconv>

#include <chrono>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include "app/AutoplayBot.h"
#include "app/ClipMaker.h"
#include "app/CommandLine.h"
#include "app/Driver.h"
#include "app/Recording.h"
#include "app/Replay.h"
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
#include "engine/platform/MemoryPrefsBackend.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Resources.h"
#include "engine/platform/SqlitePrefsBackend.h"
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
// own is final (a failed drive). Without `wall` (a recording's copy) there is no wall time.
std::string SummaryJson(const char* outcome, bool outcomeIsFinal, const double* wall) {
  const content::RunReport& report = content::Report();
  std::string extra = report.fields ? report.fields() : std::string();
  const engine::Scene* scene = engine::SceneManager::GetActiveScene();
  char wallText[48] = "";
  if (wall) std::snprintf(wallText, sizeof wallText, ",\"wallSeconds\":%.3f", *wall);
  char head[512];
  std::snprintf(head, sizeof head,
                "{\"scene\":\"%s\",\"outcome\":\"%s\",\"seconds\":%.3f,\"frames\":%lld,\"steps\":%lld%s",
                JsonEscape(scene ? scene->name() : std::string()).c_str(),
                outcomeIsFinal || report.outcome.empty() ? outcome : JsonEscape(report.outcome).c_str(),
                engine::Time::unscaledTime(), engine::Time::frameCount(), engine::Time::fixedStepCount(), wallText);
  return std::string(head) + (extra.empty() ? "" : ",") + extra + "}";
}

void PrintSummary(const char* outcome, bool outcomeIsFinal, double wall, const std::string& more = {}) {
  std::string line = SummaryJson(outcome, outcomeIsFinal, &wall);
  if (!more.empty()) line.insert(line.size() - 1, "," + more);
  std::printf("%s\n", line.c_str());
}

std::string ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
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
  int width = o.width, height = o.height;
  if (!o.icon.empty()) return DrawIcon(o.icon, width);
  // A replay takes its whole set-up from the recording.
  std::unique_ptr<app::RunReplayer> replayer;
  std::string replayServices;
  if (!o.replay.empty()) {
    if (!o.drive.empty() || !o.record.empty() || !o.screenshot.empty() || o.dumpUi || !run.mode.empty() ||
        !o.now.empty()) {
      std::fprintf(stderr,
                   "brawlix: --replay plays the recorded set-up; it takes no --drive, --record, --screenshot, "
                   "--dump-ui, --mode or --now\n");
      return brawlix::kExitBadOption;
    }
    std::string why;
    auto recording = app::ReadRecording(o.replay, &why);
    if (!recording) {
      std::fprintf(stderr, "brawlix: %s\n", why.c_str());
      return brawlix::kExitBadData;
    }
    o.seed = recording->seed;
    o.scene = recording->scene;
    width = recording->width;
    height = recording->height;
    run.weapons = recording->weapons;
    run.enemies = recording->enemies;
    run.traps = recording->traps;
    run.autoplay = recording->autoplay;
    if (recording->tutorialDone) o.tutorial = "done";
    run.mode = recording->mode;
    run.chapter = recording->chapter;
    run.level = recording->level;
    replayServices = recording->services;
    if (!o.clip.empty()) o.headless = true;
    replayer = std::make_unique<app::RunReplayer>(std::move(*recording));
  } else if (!o.record.empty() && !o.drive.empty()) {
    std::fprintf(stderr, "brawlix: --record keeps a player's input; a --drive script taps the UI directly\n");
    return brawlix::kExitBadOption;
  }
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
  run.headless = replayer ? !replayer->recording().windowed : o.headless;
  // A fight started from the command line skips the tutorial as it skips the menu.
  run.tutorialDone = o.tutorial == "done" || !run.mode.empty();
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

  // Window runs always record (each fight's recording is kept beside the profile); others when asked.
  std::unique_ptr<app::RunRecorder> recorder;
  if (!replayer && !screenshot && o.drive.empty() && !o.dumpUi && !o.firstFrame && (!o.record.empty() || !o.headless)) {
    app::Recording setUp = app::SetUpOf(o.seed, o.scene, run);
    setUp.windowed = !o.headless;
    setUp.width = width;
    setUp.height = height;
    if (!o.services.empty()) setUp.services = ReadWholeFile(o.services);
    recorder = std::make_unique<app::RunRecorder>(std::move(setUp));
  }
  // A headless run without --profile (bots, benchmarks) plays on a throw-away profile so it never
  // touches the player's progress; a replay on the recorded values.
  if (replayer) {
    engine::Prefs::UseBackend(replayer->Profile());
  } else if (o.headless && o.profile.empty()) {
    engine::Prefs::UseMemory();
    if (recorder) engine::Prefs::UseBackend(recorder->WrapProfile(std::make_unique<engine::MemoryPrefsBackend>()));
  } else {
    std::string profile = o.profile.empty() ? engine::Prefs::DefaultPath() : o.profile;
    // The engine log lives beside the profile; a throw-away headless run keeps none. Only beside
    // something that can be a profile: "--profile /dev/null" must not leave a log in /dev.
    std::error_code ec;
    if (!std::filesystem::exists(profile, ec) || std::filesystem::is_regular_file(profile, ec))
      engine::Log::OpenFile((std::filesystem::path(profile).parent_path() / "brawlix.log").string());
    auto store = engine::SqlitePrefsBackend::Open(profile);
    if (!store) {
      std::fprintf(stderr, "brawlix: cannot open the profile '%s'; pass --profile PATH\n", profile.c_str());
      return 1;
    }
    if (recorder) {
      engine::Prefs::UseBackend(recorder->WrapProfile(std::move(store)));
      recorder->fightFolder = (std::filesystem::path(profile).parent_path() / "replays").string();
    } else {
      engine::Prefs::UseBackend(std::move(store));
    }
  }
  engine::Random::InitState(o.seed);
  std::string servicesError;
  const std::string defaultProfile = o.headless && o.profile.empty() ? "" : engine::Prefs::DefaultPath();
  std::string servicesFile = o.services;
  if (replayer && !replayServices.empty()) {
    servicesFile =
        (std::filesystem::temp_directory_path() / ("brawlix-replay-services-" + std::to_string(::getpid()))).string();
    std::ofstream(servicesFile, std::ios::binary) << replayServices;
  }
  const bool installed = replayer
                             ? app::InstallServices(servicesFile, replayer->recording().windowed, "", "", servicesError)
                             : app::InstallServices(o.services, !o.headless, defaultProfile, o.profile, servicesError);
  if (servicesFile != o.services) std::filesystem::remove(servicesFile);
  if (!installed) {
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
    // A replay's clock counts as the recorded run's did.
    ro.headless = replayer ? !replayer->recording().windowed : o.headless;
    engine::Runtime rt(ro);
    // The recorded input comes first, where a window run's input system was: the UI takes a frame's
    // taps at its start, so a replay whose UI came first would see each tap a frame late.
    if (replayer) replayer->Install(rt);
    engine::RenderSystem* render = nullptr;
    engine::OffscreenRenderer* offscreen = nullptr;
    if (window) {
      engine::SdlWindowRenderer* w = window.get();
      auto input = std::make_unique<engine::InputSystem>([w](engine::Vec2 p) { return w->WindowToScreen(p); });
      // Escape is the game's back action (BackAction), not the window's. A replay brings its own input.
      if (!replayer) rt.AddSystem(std::move(input));
      engine::Audio::SetBackend(std::make_unique<engine::SdlAudioBackend>());
      render = rt.AddSystem(std::make_unique<engine::RenderSystem>(std::move(window)));
    } else if (screenshot || !o.drive.empty() || !o.clip.empty()) {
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
      // Nothing draws this run's UI, and unless it is dumped or a window's taps are replayed nothing
      // reads its layout either.
      if (!o.dumpUi && !(replayer && replayer->recording().windowed)) engine::UiSystem::Ensure().SetFrameLayout(false);
    }
    // "Save clip" on the end screens of a window run: its clip is made from the fight's recording.
    if (recorder && !o.headless) {
      app::RunRecorder* rec = recorder.get();
      run.saveClip = [rec, assets] {
        return rec->WhenFightSaved([assets](const std::string& fight) {
          std::string clip;
          if (app::StartClip(fight, assets, &clip))
            engine::Log::Info("Saving a clip of the fight to {}", clip);
          else
            engine::Log::Warning("Could not start making a clip of {}", fight);
        });
      };
    } else if (replayer && replayer->recording().windowed) {
      // The button is there as it was; only a replay in a window makes a clip with it.
      run.saveClip = [window = !o.headless, file = o.replay, assets] {
        std::string clip;
        if (!window || !app::StartClip(file, assets, &clip)) return false;
        engine::Log::Info("Saving a clip of the replay to {}", clip);
        return true;
      };
    }
    if (recorder) {
      recorder->summary = [] { return SummaryJson("fight-end", false, nullptr); };
      recorder->Install(rt);
    }
    // The wall clock runs on with the run's clock, which headless runs simulate: a scripted run
    // lives through a day in a second. A recorded run starts it too, so its replay sees the same
    // dates and times.
    if (replayer && !replayer->recording().clock.empty())
      engine::Clock::Start(*engine::DateTime::Parse(replayer->recording().clock));
    else if (startClock)
      engine::Clock::Start(*startClock);
    else if (o.headless || recorder)
      engine::Clock::Start(engine::Clock::Now());
    if (recorder) recorder->SetClockStart(engine::Clock::Now().ToString());
    brawlix::ServiceHost::Ensure();
    content::HoldSoundWork();
    engine::SceneManager::LoadScene(o.scene);
    if (replayer ? replayer->recording().windowed : !o.headless) {
      // A game controller plays the menus: a focus ring moved by the d-pad, pressed by A.
      auto* pad = engine::GameObject::Create("Gamepad Focus");
      engine::DontDestroyOnLoad(pad);
      pad->AddComponent<engine::GamepadFocus>();
    }
    engine::Ref<brawlix::AutoplayBot> bot;
    if (run.autoplay) {
      // The bot outlives scene loads and takes over each new scene's player.
      auto* botObject = engine::GameObject::Create("Autoplay");
      engine::DontDestroyOnLoad(botObject);
      bot = botObject->AddComponent<brawlix::AutoplayBot>();
      bot->seed = o.seed;
      bot->SetSkill(o.botSkill);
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
    } else if (replayer && !o.clip.empty()) {
      content::StartSoundWork();
      status = app::RenderClip(rt, *render, *offscreen, *replayer, o.clip);
      outcome = replayer->recording().runnerOutcome.c_str();
    } else if (replayer) {
      content::StartSoundWork();
      // The recorded frames one by one; a window shows them at the pace they were played.
      auto next = std::chrono::steady_clock::now();
      for (size_t i = 0; !rt.quitRequested() && !replayer->done(); ++i) {
        if (!o.headless) {
          std::this_thread::sleep_until(next);
          next += std::chrono::duration_cast<std::chrono::steady_clock::duration>(
              std::chrono::duration<double>(replayer->recording().frames[i].delta));
        }
        rt.Frame(0.0);  // the recording gives the frame its time
      }
      outcome = rt.quitRequested() ? "quit" : replayer->recording().runnerOutcome.c_str();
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
    std::string runnerFields;
    if (bot)
      runnerFields = "\"botSkill\":\"" + o.botSkill + "\",\"botRewardedAds\":" + std::to_string(bot->rewardedAdsTaken);
    if (replayer) {
      // The summary says whether the replay reached the recorded end.
      const std::string difference =
          replayer->done() ? app::SummaryDifference(replayer->recording().summary, SummaryJson(outcome, false, nullptr))
                           : "stopped at frame " + std::to_string(replayer->framesPlayed());
      std::string more = std::string("\"replayMatches\":") + (difference.empty() ? "true" : "false");
      if (!difference.empty()) more += ",\"replayDifference\":\"" + JsonEscape(difference) + "\"";
      if (!runnerFields.empty()) more += "," + runnerFields;
      PrintSummary(outcome, outcomeIsFinal, wall, more);
    } else if (o.headless) {
      PrintSummary(outcome, outcomeIsFinal, wall, runnerFields);
    }
    if (recorder && !o.record.empty()) {
      std::string why;
      if (!recorder->Save(o.record, outcome, SummaryJson(outcome, outcomeIsFinal, nullptr), &why)) {
        std::fprintf(stderr, "brawlix: cannot write the recording: %s\n", why.c_str());
        if (status == 0) status = brawlix::kExitBadData;
      }
    }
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
  run.saveClip = nullptr;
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
