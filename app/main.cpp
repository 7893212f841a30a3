// brawlix: the game's executable. Opens a window, or runs headless and prints a JSON summary.
#include <CLI/CLI.hpp>

#include <chrono>
#include <cstdio>
#include <string>

#include "content/Scenes.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace {

struct Options {
  bool headless = false;
  double seconds = -1;
  unsigned long long seed = 1;
  std::string profile;
  std::string assets;
  std::string scene = "empty";
};

std::string JsonEscape(const std::string& s) {
  std::string out;
  for (char c : s) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App cli{"Brawlix: a ragdoll stickman fighting game"};
  Options o;
  cli.add_flag("--headless", o.headless, "Run without a window and print a JSON summary");
  cli.add_option("--seconds", o.seconds, "Stop after this many seconds of real (headless: simulated) time");
  cli.add_option("--seed", o.seed, "Seed of the game's random numbers");
  cli.add_option("--profile", o.profile, "Profile database file (default: the user's data directory)");
  cli.add_option("--assets", o.assets, "Folder of the shipped assets");
  cli.add_option("--scene", o.scene, "Scene to start in");
  CLI11_PARSE(cli, argc, argv);

  engine::Log::UseStderr(true);
  content::RegisterAll();
  if (!engine::SceneManager::IsRegistered(o.scene)) {
    std::fprintf(stderr, "brawlix: unknown scene '%s'\n", o.scene.c_str());
    return 2;
  }
  engine::Random::InitState(o.seed);

  engine::RuntimeOptions ro;
  ro.headless = o.headless;
  engine::Runtime rt(ro);
  engine::SceneManager::LoadScene(o.scene);

  auto wallStart = std::chrono::steady_clock::now();
  double limit = o.seconds >= 0 ? o.seconds : (o.headless ? 10.0 : 1e18);
  while (!rt.quitRequested() && engine::Time::unscaledTime() < limit - 1e-9) rt.Frame();
  double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();

  if (o.headless)
    std::printf("{\"scene\":\"%s\",\"outcome\":\"%s\",\"seconds\":%.3f,\"frames\":%lld,\"steps\":%lld,\"wallSeconds\":%.3f}\n",
                JsonEscape(o.scene).c_str(), rt.quitRequested() ? "quit" : "timeout", engine::Time::unscaledTime(),
                engine::Time::frameCount(), engine::Time::fixedStepCount(), wall);
  return 0;
}
