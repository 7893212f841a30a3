// Fights started from the command line, headless, and what they leave in the profile.
#include <gtest/gtest.h>

#include <cmath>

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/platform/Prefs.h"
#include "profile/PlayerPersistentData.h"

namespace {

// Runs the built game as a child process, headless, and checks each fight twice: by the one-line
// summary it prints and by the profile it leaves on disk. Brawlix captures the output and exit
// status, and Field and Number pull single values out of that text. The IngameRun fixture gives
// every test an empty profile, and WithProfile opens it in the test process once a run has ended.
// Runs within one test can share the profile, so a later fight sees the stars, gold or boost an
// earlier one stored.
struct RunResult {
  int status = -1;
  std::string out;
};

// The arguments go into a shell command unquoted, so a value with spaces or shell characters would
// be split or interpreted. Errors are dropped by default, which keeps log lines away from the
// summary that Field searches.
RunResult Brawlix(const std::string& args, bool withErrors = false) {
  std::string cmd = std::string(BRAWLIX_BUILD_DIR) + "/brawlix " + args + (withErrors ? " 2>&1" : " 2>/dev/null");
  RunResult r;
  FILE* p = popen(cmd.c_str(), "r");
  std::array<char, 1024> buf{};
  while (p && fgets(buf.data(), buf.size(), p)) r.out += buf.data();
  // pclose waits for the game to exit, so the profile is no longer in use when a test opens it. A
  // failed popen gives -1, which WIFEXITED does not take for a normal exit, so status stays -1.
  int st = p ? pclose(p) : -1;
  r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  return r;
}

// A number or word of the summary line (a plain scan: std::regex draws false warnings from GCC
// in the sanitizer build).
std::string Field(const std::string& summary, const std::string& name) {
  // The quotes and colon are part of the key, so "gold" cannot match inside "profileGold". From
  // {"outcome":"win","gold":125}, outcome gives win and gold gives 125. The value ends at the
  // first comma, quote or brace, so an array would be cut after its first element.
  const std::string key = "\"" + name + "\":";
  size_t at = summary.find(key);
  if (at == std::string::npos) return "";
  at += key.size();
  if (at < summary.size() && summary[at] == '"') ++at;
  return summary.substr(at, summary.find_first_of(",\"}", at) - at);
}
double Number(const std::string& summary, const std::string& name) {
  std::string v = Field(summary, name);
  // -999 lies outside the ranges the tests accept, so a missing field fails a check instead of
  // passing as zero. Text that is not a number makes std::stod throw.
  return v.empty() ? -999 : std::stod(v);
}

class IngameRun : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running at the same time off each other's profile.
    path = std::filesystem::temp_directory_path() / ("brawlix_ingame_" + std::to_string(::getpid()) + ".db");
    Remove();
  }
  void TearDown() override { Remove(); }
  // The SQLite side files must go with the database, or a leftover journal could meet a new
  // profile. Removing a file that does not exist is no error.
  void Remove() {
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path.string() + suffix);
  }
  // Reads the profile the runs wrote.
  template <class Fn>
  void WithProfile(Fn&& fn) {
    // A failed ASSERT leaves only this helper: fn and its checks are skipped, and the calling test
    // carries on.
    ASSERT_TRUE(engine::Prefs::Open(path.string()));
    fn();
    engine::Prefs::Close();
  }
  std::string Story(const std::string& extra = "") {
    return "--headless --mode story --chapter 1 --level 1 --autoplay --seconds 150 --profile " + path.string() + " " +
           extra;
  }
  std::filesystem::path path;
};

// Gold the win's card draw paid on top of the level's gold.
int CardGold(const std::string& summary) {
  // Other card types count as 0, so callers can add this to the expected gold whatever was drawn.
  return Field(summary, "cardType") == "gold" ? static_cast<int>(Number(summary, "cardAmount")) : 0;
}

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
  // One star pays 100, two pay 125 and three 150. These factors are exact in float, so the cast
  // truncates nothing.
  EXPECT_EQ(gold, static_cast<int>((0.25f * static_cast<float>(stars - 1) + 1) * 100));
  WithProfile([&] {
    // The profile counts chapters and levels from 0, the command line from 1: (0, 0) is the level
    // just won and (0, 1) the one it opens.
    EXPECT_EQ(brawlix::PlayerPersistentData::GetLevelStar(0, 0), stars);
    EXPECT_EQ(brawlix::PlayerPersistentData::Gold(), gold + CardGold(first.out));
    EXPECT_TRUE(brawlix::PlayerPersistentData::HasLevel(0, 1));
  });

  RunResult again = Brawlix(Story("--seed 5"));
  EXPECT_EQ(Field(again.out, "outcome"), "win") << again.out;
  EXPECT_EQ(Field(again.out, "replay"), "true");
  EXPECT_EQ(Number(again.out, "gold"), 30) << "the chapter's reduced reward, whatever the stars";
  WithProfile([&] {
    EXPECT_EQ(brawlix::PlayerPersistentData::Gold(), gold + 30 + CardGold(first.out) + CardGold(again.out));
    EXPECT_GE(brawlix::PlayerPersistentData::GetLevelStar(0, 0), stars) << "the best rating is kept";
  });
}

TEST_F(IngameRun, ARunCutJustAfterTheWinHasAlreadyBeenPaid) {
  // No --profile here, so the cut run below still starts from an empty one and its win counts as
  // the first. Both runs use seed 6, and the test relies on the win coming at the same moment in
  // each.
  RunResult full = Brawlix("--headless --mode story --chapter 1 --level 1 --autoplay --seconds 150 --seed 6");
  const double wonAt = Number(full.out, "wonAt");
  ASSERT_GT(wonAt, 0) << full.out;
  char seconds[32];
  std::snprintf(seconds, sizeof seconds, "%.3f", wonAt + 0.1);
  RunResult cut = Brawlix("--headless --mode story --chapter 1 --level 1 --autoplay --seed 6 --profile " +
                          path.string() + " --seconds " + seconds);
  EXPECT_EQ(Field(cut.out, "outcome"), "timeout") << "cut before the win screen: " << cut.out;
  WithProfile([&] {
    EXPECT_EQ(brawlix::PlayerPersistentData::GetLevelStar(0, 0), Number(full.out, "stars"));
    // No card gold is added, since the run stops before a card is drawn.
    EXPECT_EQ(brawlix::PlayerPersistentData::Gold(), Number(full.out, "gold"));
    EXPECT_TRUE(brawlix::PlayerPersistentData::HasLevel(0, 1));
  });
}

TEST_F(IngameRun, AStoryWinShowsItsStarsAndTheCardDrawnInTheSummaryAndTheProfile) {
  RunResult r = Brawlix(Story("--seed 3"));
  ASSERT_EQ(r.status, 0) << r.out;
  ASSERT_EQ(Field(r.out, "outcome"), "win") << r.out;
  const int stars = static_cast<int>(Number(r.out, "stars"));
  EXPECT_EQ(Field(r.out, "victory"), "win " + std::to_string(stars) + " star");
  const int prize = static_cast<int>(Number(r.out, "cardPrize"));
  ASSERT_GE(prize, 0) << "the countdown opens a card for a player who picks none: " << r.out;
  ASSERT_LT(prize, 16);
  const std::string type = Field(r.out, "cardType");
  const int amount = static_cast<int>(Number(r.out, "cardAmount"));
  EXPECT_EQ(Number(r.out, "profileStars"), stars);
  WithProfile([&] {
    EXPECT_EQ(brawlix::PlayerPersistentData::GetLevelStar(0, 0), stars);
    EXPECT_EQ(brawlix::PlayerPersistentData::Gold(), Number(r.out, "gold") + CardGold(r.out));
    EXPECT_EQ(brawlix::PlayerPersistentData::Diamond(), type == "gem" ? amount : 0);
    int stock = 0;
    for (int i = 0; i < 4; ++i)
      stock += brawlix::PlayerPersistentData::GetPowerUpAmount(static_cast<brawlix::PowerUp>(i));
    // The run's own power-up uses are in the summary's stocks; the card adds its amount once.
    EXPECT_EQ(stock, [&] {
      // Field would stop at the array's first comma, so the four stocks are scanned here; a
      // missing or short array gives -1, which no sum of stocks should equal.
      const size_t at = r.out.find("\"profilePowerUps\":[");
      int stocks[4] = {};
      if (at == std::string::npos || std::sscanf(r.out.c_str() + at, "\"profilePowerUps\":[%d,%d,%d,%d]", &stocks[0],
                                                 &stocks[1], &stocks[2], &stocks[3]) != 4)
        return -1;
      return stocks[0] + stocks[1] + stocks[2] + stocks[3];
    }());
  });
}

TEST_F(IngameRun, SurvivalTrainsTheBoostAndTheNextStoryFightSpendsIt) {
  RunResult survival =
      Brawlix("--headless --mode survival --autoplay --seconds 300 --seed 2 --profile " + path.string());
  ASSERT_EQ(Field(survival.out, "outcome"), "loss") << survival.out;
  const int w = static_cast<int>(Number(survival.out, "wavesReached"));
  // One wave would make the gain 0 and leave no boost to test.
  ASSERT_GE(w, 2);
  // Reaching wave 5, for example, gives 13 * 4 / 20 = 2.6.
  const float gain = static_cast<float>((w + 8) * (w - 1)) / 20.0f;
  WithProfile([&] {
    EXPECT_FLOAT_EQ(brawlix::PlayerPersistentData::TrainingBoostStack(), gain);
    EXPECT_EQ(brawlix::PlayerPersistentData::TrainingBoostTime(), 90);
  });
  RunResult story = Brawlix(Story("--seed 4"));
  ASSERT_EQ(Field(story.out, "outcome"), "win") << story.out;
  // Boosted: the maximum is raised by the stored percentage, nearest with halves to even.
  EXPECT_EQ(Number(story.out, "playerMaxHealth"), 1000 + std::nearbyint(gain * 10.0f)) << story.out;
  WithProfile([&] {
    const int left = brawlix::PlayerPersistentData::TrainingBoostTime();
    EXPECT_LT(left, 90) << "fighting time was spent";
    // Rounding up allows for a partly used second: a run of 42.3 seconds may take at most 43,
    // leaving 47 or more.
    EXPECT_GE(left, 90 - std::ceil(Number(story.out, "seconds"))) << "no more than the run lasted";
    EXPECT_FLOAT_EQ(brawlix::PlayerPersistentData::TrainingBoostStack(), gain);
  });
}

TEST_F(IngameRun, SurvivalGoesPastTheFirstWaveAndStoresTheBestWave) {
  RunResult r = Brawlix("--headless --mode survival --autoplay --seconds 300 --seed 2 --profile " + path.string());
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(Field(r.out, "mode"), "survival");
  EXPECT_EQ(Field(r.out, "outcome"), "loss") << "survival ends only when the player falls: " << r.out;
  const int reached = static_cast<int>(Number(r.out, "wavesReached"));
  EXPECT_GE(reached, 2) << r.out;
  // The profile starts empty, so this run's wave must itself be the best.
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
    // Errors are merged in so the refusal text can be found, and --seconds 1 keeps the run short
    // if a level is wrongly accepted.
    RunResult r = Brawlix(std::string("--headless --seconds 1 ") + c.args, true);
    EXPECT_NE(r.status, 0) << c.args;
    EXPECT_NE(r.out.find(c.message), std::string::npos) << c.args << ": " << r.out;
    EXPECT_EQ(r.out.find("{\"scene\""), std::string::npos) << "no fight ran";
  }
}

}  // namespace
