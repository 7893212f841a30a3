// The summary line of a driven run tells where it ended and how: the scene it ended in, the
// fight's result and stars as the profile holds them, and a failed script as a failed drive.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// Each test runs the built game headless with a drive script and checks the exit code and the
// summary it prints. Drive writes the script to a temporary file and passes its path to Brawlix,
// which collects standard output and the exit code; Field then picks single values out of that
// text. The fixture remembers the script's path so that TearDown can delete it.
struct RunResult {
  int status = -1;
  std::string out;
};

RunResult Brawlix(const std::string& args) {
  std::string cmd = std::string(BRAWLIX_BUILD_DIR) + "/brawlix " + args + " 2>/dev/null";
  RunResult r;
  FILE* p = popen(cmd.c_str(), "r");
  std::array<char, 1024> buf{};
  while (p && fgets(buf.data(), buf.size(), p)) r.out += buf.data();
  int st = p ? pclose(p) : -1;
  // A failed popen or an abnormal end gives -1, which matches neither the 0 nor the 1 the tests
  // expect.
  r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  return r;
}

// A number or word of the summary line (a plain scan: std::regex draws false warnings from GCC
// in the sanitizer build).
std::string Field(const std::string& summary, const std::string& name) {
  // The opening quote belongs to the key, so "stars" is not found inside "profileStars".
  const std::string key = "\"" + name + "\":";
  size_t at = summary.find(key);
  if (at == std::string::npos) return "";
  at += key.size();
  if (at < summary.size() && summary[at] == '"') ++at;
  // In {"scene":"Menu","level":2} scene gives Menu and level gives 2. An empty string value gives
  // the same result as a missing name.
  return summary.substr(at, summary.find_first_of(",\"}", at) - at);
}

class RunSummary : public ::testing::Test {
 protected:
  void TearDown() override { std::filesystem::remove(script); }
  RunResult Drive(const std::string& fight, const std::string& text) {
    script = std::filesystem::temp_directory_path() / ("brawlix_summary_" + std::to_string(::getpid()) + ".drive");
    // The temporary stream closes at the end of this statement, so the whole script is on disk
    // before the game starts. Another Drive in the same test overwrites it.
    std::ofstream(script) << text;
    return Brawlix("--headless " + fight + " --drive " + script.string());
  }
  std::filesystem::path script;
};

constexpr const char* kLevelTwo = "--mode story --chapter 1 --level 2 --autoplay --seed 3";
constexpr const char* kToTheWin = "until screen Endgame Win 60\nwait 7\n";

TEST_F(RunSummary, ADriveHomeAfterAWinEndsInTheMenuWithTheWinAndTheStarsTheProfileHolds) {
  RunResult r = Drive(
      kLevelTwo, std::string(kToTheWin) + "tap Ingame Screens/Endgame Win/Panel/Buttons/Home\nuntil screen Main 10\n");
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(Field(r.out, "scene"), "Menu") << r.out;
  EXPECT_EQ(Field(r.out, "outcome"), "win") << r.out;
  EXPECT_EQ(Field(r.out, "level"), "2") << r.out;
  const std::string stars = Field(r.out, "stars");
  // std::stoi throws on an empty string, so a missing value has to end the test here.
  ASSERT_NE(stars, "") << r.out;
  EXPECT_GE(std::stoi(stars), 1) << r.out;
  EXPECT_EQ(Field(r.out, "profileStars"), stars) << "the level's stars in the profile: " << r.out;
  EXPECT_EQ(Field(r.out, "victory"), "win " + stars + " star") << r.out;
  EXPECT_NE(Field(r.out, "cardPrize"), "-1") << "the card drawn before going home: " << r.out;
  EXPECT_NE(Field(r.out, "gold"), "0") << r.out;
  EXPECT_EQ(Field(r.out, "wavesReached"), "1") << r.out;
}

TEST_F(RunSummary, AFightStartedFromTheMenuEndsTheRunInTheFightsScene) {
  RunResult r = Drive("--seed 3", "tap Menu Canvas/Main/Survival\nuntil screen Hud 5\nwait 1\n");
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(Field(r.out, "scene"), "Ingame") << r.out;
  EXPECT_EQ(Field(r.out, "outcome"), "driven") << "the fight is not decided yet: " << r.out;
  EXPECT_EQ(Field(r.out, "mode"), "survival") << r.out;
}

TEST_F(RunSummary, AFailedStepIsAFailedDriveBeforeOrAfterTheFightIsDecided) {
  struct Case {
    const char* script;
    const char* scene;
  } cases[] = {
      {"until screen Nowhere 2\n", "Ingame"},
      {"until screen Endgame Win 60\nwait 7\ntap Ingame Screens/Endgame Win/Panel/Buttons/Nowhere\n", "Ingame"},
  };
  // The first script fails while the fight is still undecided, the second only after the win
  // screen; there the failed tap must replace the "win" outcome.
  for (const Case& c : cases) {
    RunResult r = Drive(kLevelTwo, c.script);
    EXPECT_EQ(r.status, 1) << c.script << r.out;
    EXPECT_EQ(Field(r.out, "outcome"), "drive-failed") << c.script << r.out;
    EXPECT_EQ(Field(r.out, "scene"), c.scene) << c.script << r.out;
  }
}

}  // namespace
