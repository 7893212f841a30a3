// Fights started from the command line, headless, and what they leave in the profile.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <regex>
#include <string>

#include "engine/platform/Prefs.h"
#include "profile/PlayerPersistentData.h"

namespace {

struct RunResult {
  int status = -1;
  std::string out;
};

RunResult Brawlix(const std::string& args, bool withErrors = false) {
  std::string cmd = std::string(BRAWLIX_BUILD_DIR) + "/brawlix " + args + (withErrors ? " 2>&1" : " 2>/dev/null");
  RunResult r;
  FILE* p = popen(cmd.c_str(), "r");
  std::array<char, 1024> buf{};
  while (p && fgets(buf.data(), buf.size(), p)) r.out += buf.data();
  int st = p ? pclose(p) : -1;
  r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  return r;
}

// A number or word of the summary line.
std::string Field(const std::string& summary, const std::string& name) {
  std::smatch m;
  std::regex re("\"" + name + "\":\"?([^,\"}]*)");
  return std::regex_search(summary, m, re) ? m[1].str() : "";
}
double Number(const std::string& summary, const std::string& name) {
  std::string v = Field(summary, name);
  return v.empty() ? -999 : std::stod(v);
}

class IngameRun : public ::testing::Test {
 protected:
  void SetUp() override {
    path = std::filesystem::temp_directory_path() / ("brawlix_ingame_" + std::to_string(::getpid()) + ".db");
    Remove();
  }
  void TearDown() override { Remove(); }
  void Remove() {
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path.string() + suffix);
  }
  // Reads the profile the runs wrote.
  template <class Fn>
  void WithProfile(Fn&& fn) {
    ASSERT_TRUE(engine::Prefs::Open(path.string()));
    fn();
    engine::Prefs::Close();
  }
  std::string Story(const std::string& extra = "") {
    return "--headless --mode story --chapter 1 --level 1 --autoplay --seconds 60 --profile " + path.string() + " " +
           extra;
  }
  std::filesystem::path path;
};

TEST_F(IngameRun, FirstLevelEndsInTheWinScreenAndAReplayPaysTheReducedReward) {
  RunResult first = Brawlix(Story("--seed 4"));
  ASSERT_EQ(first.status, 0) << first.out;
  EXPECT_EQ(Field(first.out, "outcome"), "win") << first.out;
  EXPECT_EQ(Field(first.out, "mode"), "story");
  EXPECT_EQ(Number(first.out, "chapter"), 1);
  EXPECT_EQ(Number(first.out, "level"), 1);
  EXPECT_EQ(Number(first.out, "wavesReached"), 1);
  const int stars = static_cast<int>(Number(first.out, "stars"));
  const int gold = static_cast<int>(Number(first.out, "gold"));
  ASSERT_GE(stars, 1);
  EXPECT_EQ(gold, static_cast<int>((0.25f * static_cast<float>(stars - 1) + 1) * 100));
  WithProfile([&] {
    EXPECT_EQ(brawlix::PlayerPersistentData::GetLevelStar(0, 0), stars);
    EXPECT_EQ(brawlix::PlayerPersistentData::Gold(), gold);
    EXPECT_TRUE(brawlix::PlayerPersistentData::HasLevel(0, 1));
  });

  RunResult again = Brawlix(Story("--seed 5"));
  EXPECT_EQ(Field(again.out, "outcome"), "win") << again.out;
  EXPECT_EQ(Field(again.out, "replay"), "true");
  EXPECT_EQ(Number(again.out, "gold"), 30) << "the chapter's reduced reward, whatever the stars";
  WithProfile([&] {
    EXPECT_EQ(brawlix::PlayerPersistentData::Gold(), gold + 30);
    EXPECT_GE(brawlix::PlayerPersistentData::GetLevelStar(0, 0), stars) << "the best rating is kept";
  });
}

TEST_F(IngameRun, ARunCutJustAfterTheWinHasAlreadyBeenPaid) {
  RunResult full = Brawlix("--headless --mode story --chapter 1 --level 1 --autoplay --seconds 60 --seed 6");
  const double wonAt = Number(full.out, "wonAt");
  ASSERT_GT(wonAt, 0) << full.out;
  char seconds[32];
  std::snprintf(seconds, sizeof seconds, "%.3f", wonAt + 0.1);
  RunResult cut = Brawlix("--headless --mode story --chapter 1 --level 1 --autoplay --seed 6 --profile " +
                          path.string() + " --seconds " + seconds);
  EXPECT_EQ(Field(cut.out, "outcome"), "timeout") << "cut before the win screen: " << cut.out;
  WithProfile([&] {
    EXPECT_EQ(brawlix::PlayerPersistentData::GetLevelStar(0, 0), Number(full.out, "stars"));
    EXPECT_EQ(brawlix::PlayerPersistentData::Gold(), Number(full.out, "gold"));
    EXPECT_TRUE(brawlix::PlayerPersistentData::HasLevel(0, 1));
  });
}

TEST_F(IngameRun, SurvivalGoesPastTheFirstWaveAndStoresTheBestWave) {
  RunResult r = Brawlix("--headless --mode survival --autoplay --seconds 300 --seed 2 --profile " + path.string());
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(Field(r.out, "mode"), "survival");
  EXPECT_EQ(Field(r.out, "outcome"), "loss") << "survival ends only when the player falls: " << r.out;
  const int reached = static_cast<int>(Number(r.out, "wavesReached"));
  EXPECT_GE(reached, 2) << r.out;
  EXPECT_EQ(Number(r.out, "bestWave"), reached);
  WithProfile([&] { EXPECT_EQ(brawlix::PlayerPersistentData::BestWave(), reached); });
}

TEST_F(IngameRun, LevelsThatDoNotExistAreRefusedWithAMessage) {
  struct Case {
    const char* args;
    const char* message;
  };
  for (Case c :
       {Case{"--mode story --chapter 4 --level 1", "no chapter 4"},
        Case{"--mode story --chapter 2 --level 0", "chapter 2 has no level 0"},
        Case{"--mode story --chapter 1 --level 99", "chapter 1 has no level 99"}, Case{"--mode arcade", "--mode"}}) {
    RunResult r = Brawlix(std::string("--headless --seconds 1 ") + c.args, true);
    EXPECT_NE(r.status, 0) << c.args;
    EXPECT_NE(r.out.find(c.message), std::string::npos) << c.args << ": " << r.out;
    EXPECT_EQ(r.out.find("{\"scene\""), std::string::npos) << "no fight ran";
  }
}

}  // namespace
