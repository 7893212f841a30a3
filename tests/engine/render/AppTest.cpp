// The executable's window and screenshot paths, run as a player would start them.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <sys/wait.h>
#include <unistd.h>
#include <array>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>

namespace {

// Output holds stdout and stderr together. A status of -1 means the program did not exit normally
// or was not started.
struct RunResult {
  int status = -1;
  std::string output;
};

// Builds one shell command around the env utility, so the first argument may hold both NAME=value
// pairs and "-u NAME" removals. Both arguments are pasted in unquoted for the shell to split, so a
// path containing spaces would fall apart.
RunResult Brawlix(const std::string& env, const std::string& args) {
  const std::string exe = std::string(BRAWLIX_BUILD_DIR) + "/brawlix";
  if (!std::filesystem::exists(exe)) {
    ADD_FAILURE() << exe << " is not built (build the brawlix target)";
    return {};
  }
  std::string cmd = "env " + env + " " + exe + " " + args + " 2>&1";
  RunResult r;
  FILE* p = popen(cmd.c_str(), "r");
  std::array<char, 512> buf{};
  while (p && fgets(buf.data(), buf.size(), p)) r.output += buf.data();
  // Waits for the program to end and collects its wait status. If popen failed, st is -1, which
  // WIFEXITED does not take for a normal exit, so the status stays -1.
  int st = p ? pclose(p) : -1;
  r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  return r;
}

TEST(AppTest, WithoutADisplayAWindowedRunSaysSoInItsOwnWordsAloneAndFails) {
  // SDL would fall back to its invisible offscreen driver here; without XDG_RUNTIME_DIR the
  // Wayland library would print its own complaint first. A profile of its own: another run may
  // hold the default one.
  auto profile = std::filesystem::temp_directory_path() / ("brawlix_no_display_" + std::to_string(::getpid()) + ".db");
  // Covers the variable unset, pointing at a missing folder, and as inherited from the caller. The
  // message must be the same in all three.
  for (const char* xdg : {"-u XDG_RUNTIME_DIR", "XDG_RUNTIME_DIR=/nonexistent", ""}) {
    RunResult r = Brawlix(std::string("-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER ") + xdg,
                          "--scene empty --seconds 1 --profile " + profile.string());
    EXPECT_NE(r.status, 0) << xdg;
    // Compares the whole output, so an extra line from a library fails the test too.
    EXPECT_EQ(r.output, "brawlix: no display available; run with --headless (or set DISPLAY)\n") << xdg;
  }
  std::filesystem::remove(profile);
}

TEST(AppTest, AnExplicitDummyDriverRunsTheWindowedLoop) {
  // A windowed run keeps a profile; point it away from the player's own.
  auto profile = std::filesystem::temp_directory_path() / ("brawlix_app_profile_" + std::to_string(::getpid()) + ".db");
  RunResult r = Brawlix("SDL_VIDEODRIVER=dummy", "--scene render-demo --seconds 0.2 --profile " + profile.string());
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_TRUE(std::filesystem::exists(profile));
  // SQLite may leave its side files next to the database; removing one that does not exist is not
  // an error.
  for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(profile.string() + suffix);
}

// Counts occurrences that do not overlap, so a part found twice in one line counts twice, and "\n"
// gives the number of line ends. The part must not be empty, or the position would never advance.
int CountLines(const std::string& text, const std::string& part) {
  int n = 0;
  size_t at = 0;
  while ((at = text.find(part, at)) != std::string::npos) {
    ++n;
    at += part.size();
  }
  return n;
}

// A normal run shows warnings and errors only, a missing sound device as one line (the sound
// library's own complaints silenced); the engine log beside the profile keeps every line, and
// --verbose shows the info lines on the terminal too.
TEST(AppTest, TheTerminalShowsWarningsAndTheEngineLogKeepsEveryLine) {
  auto dir = std::filesystem::temp_directory_path() / ("brawlix_app_log_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  // Naming a device that does not exist makes opening sound fail on any machine, whatever hardware
  // it has.
  const std::string env = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=alsa AUDIODEV=brawlix_no_such_device";
  const std::string args = "--scene sandbox --seconds 0.5 --profile " + (dir / "profile.db").string();
  RunResult quiet = Brawlix(env, args);
  ASSERT_EQ(quiet.status, 0) << quiet.output;
  EXPECT_EQ(CountLines(quiet.output, "[info]"), 0) << quiet.output;
  EXPECT_EQ(CountLines(quiet.output, "ALSA lib"), 0) << quiet.output;
  // One line end in all, and the next check finds the sound message once, so that message is the
  // entire output.
  EXPECT_EQ(CountLines(quiet.output, "\n"), 1) << quiet.output;
  EXPECT_EQ(CountLines(quiet.output, "no sound device available"), 1) << quiet.output;

  std::string log;
  {
    // Read before the verbose run, so the log holds what the quiet run left there: info lines that
    // its terminal did not show.
    FILE* f = std::fopen((dir / "brawlix.log").c_str(), "r");
    ASSERT_NE(f, nullptr) << "the engine log beside the profile";
    std::array<char, 512> buf{};
    while (fgets(buf.data(), buf.size(), f)) log += buf.data();
    std::fclose(f);
  }
  EXPECT_GT(CountLines(log, "[info]"), 0) << log;
  EXPECT_EQ(CountLines(log, "no sound device available"), 1) << log;

  RunResult verbose = Brawlix(env, args + " --verbose");
  ASSERT_EQ(verbose.status, 0) << verbose.output;
  EXPECT_GT(CountLines(verbose.output, "[info]"), 0) << verbose.output;
  std::filesystem::remove_all(dir);
}

TEST(AppTest, ScreenshotRendersTheSceneAtThatMoment) {
  std::string path =
      (std::filesystem::temp_directory_path() / ("brawlix_app_shot_" + std::to_string(::getpid()) + ".png")).string();
  std::filesystem::remove(path);
  // DISPLAY is removed because taking a screenshot must work without a screen.
  RunResult r = Brawlix("-u DISPLAY", "--scene render-demo --screenshot " + path + " --at 0.5 --size 320x180");
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_NE(r.output.find("\"outcome\":\"screenshot\""), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("\"seconds\":0.500"), std::string::npos) << r.output;
  SDL_Surface* s = IMG_Load(path.c_str());
  ASSERT_NE(s, nullptr) << IMG_GetError();
  EXPECT_EQ(s->w, 320);
  EXPECT_EQ(s->h, 180);
  // Converted to four bytes per pixel, so that a pixel can be read as one Uint32 whatever format
  // the PNG was loaded in.
  SDL_Surface* rgb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGB888, 0);
  std::set<Uint32> colours;
  // Samples every fourth pixel both ways, 80 by 45 points at this size. Rows are stepped in bytes
  // because pitch may include padding, and the mask drops the unused top byte so it cannot make
  // equal colours differ.
  for (int y = 0; y < rgb->h; y += 4)
    for (int x = 0; x < rgb->w; x += 4)
      colours.insert(reinterpret_cast<Uint32*>(static_cast<Uint8*>(rgb->pixels) + y * rgb->pitch)[x] & 0xffffff);
  EXPECT_GT(colours.size(), 20u) << "a scene, not a blank frame";
  SDL_FreeSurface(rgb);
  SDL_FreeSurface(s);
  std::filesystem::remove(path);
}

TEST(AppTest, BadSizeOrUnwritableScreenshotFailsClearly) {
  // "12" has no "x" and no height. Status 2 is expected exactly, while the unwritable path below
  // only has to give some failure that names the path.
  RunResult bad = Brawlix("", "--scene empty --screenshot /tmp/x.png --size 12");
  EXPECT_EQ(bad.status, 2);
  EXPECT_NE(bad.output.find("--size must look like 1280x720"), std::string::npos) << bad.output;
  RunResult unwritable = Brawlix("", "--scene empty --screenshot /nonexistent-dir/x.png");
  EXPECT_NE(unwritable.status, 0);
  EXPECT_NE(unwritable.output.find("/nonexistent-dir/x.png"), std::string::npos) << unwritable.output;
}

}  // namespace
