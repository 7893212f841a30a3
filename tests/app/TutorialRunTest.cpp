// A new player's first run through the real executable: the default start on a fresh profile is
// the tutorial, and following its hand alone leads through the warm-up fight, the daily reward and
// into a won first story level.
#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

std::string Game(const std::string& args, int* status) {
  const std::string cmd = std::string(BRAWLIX_BUILD_DIR) + "/brawlix " + args + " 2>&1";
  FILE* p = popen(cmd.c_str(), "r");
  std::string out;
  std::array<char, 512> buf{};
  while (p && fgets(buf.data(), buf.size(), p)) out += buf.data();
  const int st = p ? pclose(p) : -1;
  *status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  return out;
}

int Count(const std::string& text, const std::string& what) {
  int n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

std::string FileText(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class TutorialRun : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("brawlix-tutorial-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string Profile() const { return (dir_ / "profile.db").string(); }
  fs::path dir_;
};

TEST_F(TutorialRun, TheHandAloneLeadsAFreshProfileFromTheWarmUpToAWonFirstLevel) {
  int status = -1;
  const std::string out = Game("--headless --autoplay --seed 2 --profile " + Profile() + " --drive " +
                                   BRAWLIX_SOURCE_DIR "/tests/data/tutorial/first-run.drive",
                               &status);
  // The script checks the stored state at every phase boundary: 0 after the warm-up, 1 on the
  // win screen, 2 once day 1 of the daily reward is claimed in the menu, 3 in the first level.
  ASSERT_EQ(status, 0) << out;
  EXPECT_NE(out.find("\"outcome\":\"win\""), std::string::npos) << out;
  EXPECT_NE(out.find("\"chapter\":1,\"level\":1"), std::string::npos) << "the first story level: " << out;
  const std::string analytics = FileText(dir_ / "analytics.jsonl");
  EXPECT_EQ(Count(analytics, "\"play_tutorial\""), 1) << analytics;
  EXPECT_EQ(Count(analytics, "\"play_chapter1_level1\""), 1) << analytics;
  // The tutorial fight's win offers no interstitial (past the tutorial the ad pacing decides).
  const size_t inter = analytics.find("\"watch_inter_ads\"");
  EXPECT_TRUE(inter == std::string::npos || inter > analytics.find("\"play_chapter1_level1\"")) << analytics;
  // Each phase started once, in order.
  const std::string log = FileText(dir_ / "brawlix.log");
  const size_t one = log.find("] One\n"), two = log.find("] Two\n"), three = log.find("] Three\n");
  ASSERT_NE(one, std::string::npos) << log;
  ASSERT_NE(two, std::string::npos) << log;
  ASSERT_NE(three, std::string::npos) << log;
  EXPECT_LT(one, two);
  EXPECT_LT(two, three);
  EXPECT_EQ(Count(log, "step skipped"), 0) << "every control the hand waited for came";
}

TEST_F(TutorialRun, TutorialDoneAndModeRunsStartPastIt) {
  int status = -1;
  // The plain menu at once: the story button is tappable, nothing dims it.
  std::ofstream(dir_ / "menu.drive") << "wait 3\ntap Menu Canvas/Main/Story\nuntil screen SelectChapter 3\n"
                                        "expect pref Tutorial 3\n";
  std::string out =
      Game("--headless --tutorial done --drive " + (dir_ / "menu.drive").string() + " --profile " + Profile(), &status);
  EXPECT_EQ(status, 0) << out;
  EXPECT_EQ(Count(FileText(dir_ / "brawlix.log"), "] One\n"), 0);

  fs::remove_all(dir_);
  fs::create_directories(dir_);
  out = Game("--headless --mode story --chapter 1 --level 1 --autoplay --seed 2 --seconds 150 --profile " + Profile(),
             &status);
  EXPECT_EQ(status, 0) << out;
  EXPECT_EQ(Count(FileText(dir_ / "analytics.jsonl"), "\"play_tutorial\""), 0);

  out = Game("--headless --tutorial later", &status);
  EXPECT_EQ(status, 2) << out;
  EXPECT_NE(out.find("--tutorial"), std::string::npos) << out;
}

// A real window under the virtual display: xdotool clicks wherever the game says the hand points,
// through the whole first run; a picture of the window in each phase.
TEST_F(TutorialRun, XdotoolFollowsTheHandThroughTheFirstRunInAWindow) {
  constexpr int kHands = 13;
  int status = -1;
  if (!std::getenv("DISPLAY") || std::system("command -v xdotool >/dev/null && command -v import >/dev/null") != 0)
    GTEST_SKIP() << "needs a display, xdotool and ImageMagick's import";
  // Every hand the first run shows: five in the warm-up, the card, home, the claim, then the
  // story's five.
  std::string script;
  for (int i = 0; i < kHands; ++i) script += "hand\n";
  script += "until screen Endgame Win 120\n";
  std::ofstream(dir_ / "window.drive") << script;
  const std::string cmd =
      "ASAN_OPTIONS=\"${ASAN_OPTIONS:-}:detect_leaks=0\" SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy " +
      std::string(BRAWLIX_BUILD_DIR) + "/brawlix --autoplay --seed 2 --seconds 400 --drive " +
      (dir_ / "window.drive").string() + " --profile " + Profile() + " 2>/dev/null";
  FILE* game = popen(cmd.c_str(), "r");
  ASSERT_NE(game, nullptr);
  std::string win;
  std::array<char, 512> buf{};
  int hands = 0;
  // The pictures: the warm-up's first message, the win screen's card, the claim, the story button.
  const int pictureAt[] = {1, 6, 8, 9};
  while (fgets(buf.data(), buf.size(), game)) {
    std::string line = buf.data();
    if (line.rfind("tutorial-target\t", 0) != 0) continue;
    int x = 0, y = 0, w = 0, h = 0;
    ASSERT_EQ(std::sscanf(line.c_str() + line.find('\t') + 1, "%d %d %d %d", &x, &y, &w, &h), 4) << line;
    if (win.empty()) {
      FILE* p = popen("xdotool search --sync --name '^Brawlix$' | head -1", "r");
      while (p && fgets(buf.data(), buf.size(), p)) win += buf.data();
      if (p) pclose(p);
      ASSERT_FALSE(win.empty());
      win.pop_back();
    }
    ++hands;
    for (int at : pictureAt)
      if (hands == at) {
        // The hand bobs in for a moment first.
        std::system("sleep 0.8");
        const std::string shot = (dir_ / ("phase-" + std::to_string(hands) + ".png")).string();
        EXPECT_EQ(std::system(("import -window " + win + " " + shot).c_str()), 0);
        EXPECT_GT(fs::exists(shot) ? fs::file_size(shot) : 0, 10000u) << shot;
        // BRAWLIX_TUTORIAL_SHOTS=DIR keeps them (the README's pictures come from there).
        if (const char* keep = std::getenv("BRAWLIX_TUTORIAL_SHOTS"))
          fs::copy_file(shot, fs::path(keep) / fs::path(shot).filename(), fs::copy_options::overwrite_existing);
      }
    std::system(("xdotool mousemove --window " + win + " " + std::to_string(x + w / 2) + " " +
                 std::to_string(y + h / 2) + " && sleep 0.1 && xdotool click 1")
                    .c_str());
  }
  const int st = pclose(game);
  EXPECT_EQ(hands, kHands);
  EXPECT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0) << "the script reached the first level's win";
  std::ofstream(dir_ / "state.drive") << "expect pref Tutorial 3\n";
  const std::string check =
      Game("--headless --seconds 1 --profile " + Profile() + " --drive " + (dir_ / "state.drive").string(), &status);
  EXPECT_EQ(status, 0) << "the first run ended past the story's start: " << check;
}

}  // namespace
