// The executable run headless the way scripts and benchmarks run it.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

struct RunResult {
  int status = -1;
  std::string out;
};

// Drops stderr, so the result holds only what a script reading stdout would get. The status stays
// -1 if the run did not exit normally.
RunResult Brawlix(const std::string& args) {
  std::string cmd = std::string(BRAWLIX_BUILD_DIR) + "/brawlix " + args + " 2>/dev/null";
  RunResult r;
  FILE* p = popen(cmd.c_str(), "r");
  std::array<char, 512> buf{};
  while (p && fgets(buf.data(), buf.size(), p)) r.out += buf.data();
  int st = p ? pclose(p) : -1;
  r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  return r;
}

TEST(HeadlessRun, PrintsOneJsonLineAndRepeatsWithTheSameSeed) {
  // The same command twice, with an enemy and autoplay, so that the fight and its random choices
  // are part of what has to repeat.
  RunResult a = Brawlix("--headless --scene sandbox --enemies 1 --autoplay --seconds 8 --seed 3");
  RunResult b = Brawlix("--headless --scene sandbox --enemies 1 --autoplay --seconds 8 --seed 3");
  ASSERT_EQ(a.status, 0) << a.out;
  ASSERT_EQ(a.out.find('\n'), a.out.size() - 1) << "exactly one line on stdout: " << a.out;
  EXPECT_EQ(a.out.front(), '{');
  RunResult idle = Brawlix("--headless --scene empty --seconds 5");
  // Simulated time, not measured time: 5 s at 60 frames per second gives the 300 frames expected
  // below, however fast the machine is.
  EXPECT_NE(idle.out.find("\"seconds\":5.000"), std::string::npos) << idle.out;
  EXPECT_NE(idle.out.find("\"frames\":300"), std::string::npos) << "a fixed 1/60 s per headless frame: " << idle.out;
  // Everything but the wall time repeats.
  auto cut = [](const std::string& s) { return s.substr(0, s.find("\"wallSeconds\"")); };
  // Compares the text in front of "wallSeconds", so a field that should be held to repeating has
  // to be printed before it.
  EXPECT_EQ(cut(a.out), cut(b.out));
}

TEST(HeadlessRun, UnknownSceneAndUnusableProfileFailWithAMessage) {
  EXPECT_NE(Brawlix("--headless --scene no-such-scene --seconds 1").status, 0);
  // /proc does not let new folders or files be created, even by root, so the profile cannot be
  // opened under any account.
  RunResult r = Brawlix("--headless --scene empty --seconds 1 --profile /proc/brawlix-cannot/profile.db");
  EXPECT_NE(r.status, 0);
  EXPECT_TRUE(r.out.empty()) << "no summary for a run that did not start";
}

TEST(HeadlessRun, AProfileGivenOnTheCommandLineIsKept) {
  auto path = std::filesystem::temp_directory_path() / ("brawlix_headless_" + std::to_string(::getpid()) + ".db");
  RunResult r = Brawlix("--headless --scene empty --seconds 0.5 --profile " + path.string());
  EXPECT_EQ(r.status, 0);
  EXPECT_TRUE(std::filesystem::exists(path));
  // The database may leave its write-ahead log and shared memory files beside the profile, so
  // these are removed too.
  for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path.string() + suffix);
}

}  // namespace
