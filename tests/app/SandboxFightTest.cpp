// The sandbox fight as `brawlix --autoplay` plays it: three armed enemies against the bot, run
// headless with a fixed seed, end in a win or a loss whose summary adds up.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>

namespace {

struct RunResult {
  int status = -1;
  std::string out;
};

RunResult Brawlix(const std::string& args) {
  const std::string exe = std::string(BRAWLIX_BUILD_DIR) + "/brawlix";
  if (!std::filesystem::exists(exe)) {
    ADD_FAILURE() << exe << " is not built (build the brawlix target)";
    return {};
  }
  std::string cmd = exe + " " + args + " 2>/dev/null";
  RunResult r;
  FILE* p = popen(cmd.c_str(), "r");
  std::array<char, 1024> buf{};
  while (p && fgets(buf.data(), buf.size(), p)) r.out += buf.data();
  int st = p ? pclose(p) : -1;
  r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  return r;
}

std::string FightArgs(int seed, bool traps) {
  return "--headless --scene sandbox --autoplay --enemies 3 --seconds 120 --seed " + std::to_string(seed) +
         (traps ? " --traps" : "");
}

TEST(SandboxFight, ThreeArmedEnemiesAgainstTheBotEndInAWinOrALossThatAddsUp) {
  std::set<std::string> outcomes;
  struct Run {
    int seed;
    bool traps;
  };
  for (Run run : {Run{7, false}, Run{11, true}, Run{23, false}, Run{42, true}}) {
    {
      const int seed = run.seed;
      const bool traps = run.traps;
      SCOPED_TRACE(testing::Message() << "seed " << seed << (traps ? " with traps" : ""));
      RunResult r = Brawlix(FightArgs(seed, traps));
      ASSERT_EQ(r.status, 0) << r.out;
      ASSERT_EQ(r.out.find('\n'), r.out.size() - 1) << "one line: " << r.out;
      nlohmann::json j = nlohmann::json::parse(r.out);
      std::string outcome = j.at("outcome");
      outcomes.insert(outcome);
      ASSERT_TRUE(outcome == "win" || outcome == "loss") << r.out;
      EXPECT_LT(j.at("seconds").get<double>(), 120.0);
      double fight = j.at("fightSeconds");
      EXPECT_GT(fight, 0);
      EXPECT_LE(fight + 3.0, j.at("seconds").get<double>() + 1e-3) << "the fight starts after the three-second hang";
      EXPECT_EQ(j.at("traps").get<bool>(), traps);

      EXPECT_EQ(j.at("enemies").get<int>(), 3);
      std::set<std::string> skins(j.at("enemySkins").begin(), j.at("enemySkins").end());
      EXPECT_EQ(skins.size(), 3u) << "three different skins";
      EXPECT_EQ(skins.count("Default"), 0u);

      int health = j.at("playerHealth"), maxHealth = j.at("playerMaxHealth"), killed = j.at("enemiesKilled");
      if (outcome == "win") {
        EXPECT_EQ(killed, 3);
        EXPECT_GT(health, 0);
      } else {
        EXPECT_EQ(health, 0);
        EXPECT_LT(killed, 3);
      }
      // Heals only raise health, so what was lost was taken in hits; every kill took 500 health.
      EXPECT_GE(j.at("damageTaken").get<int>(), maxHealth - health);
      EXPECT_EQ(j.at("hitsTaken").get<int>() > 0, j.at("damageTaken").get<int>() > 0 || health < maxHealth);
      EXPECT_GE(j.at("damageDealt").get<int>(), 500 * killed);
      EXPECT_GE(j.at("hitsDealt").get<int>(), killed);
      EXPECT_GT(j.at("steps").get<long long>(), static_cast<long long>(fight / 0.006) - 2);
    }
  }
  EXPECT_EQ(outcomes.count("timeout"), 0u);
}

TEST(SandboxFight, TheSameSeedPlaysTheSameFight) {
  RunResult a = Brawlix(FightArgs(7, true));
  RunResult b = Brawlix(FightArgs(7, true));
  auto cut = [](const std::string& s) {
    nlohmann::json j = nlohmann::json::parse(s);
    j.erase("wallSeconds");
    return j.dump();
  };
  ASSERT_EQ(a.status, 0);
  EXPECT_EQ(cut(a.out), cut(b.out));
}

// Every frame a player sees: each living fighter's head and its health bar are on the screen,
// from the hanging start through the whole fight, with one to three enemies and the traps.
TEST(SandboxFight, EveryLivingFighterAndItsBarStayInViewOnEveryFrame) {
  for (int enemies : {1, 2, 3}) {
    for (int seed : {1, 2, 5, 6}) {
      SCOPED_TRACE(testing::Message() << enemies << " enemies, seed " << seed);
      RunResult r = Brawlix("--headless --scene sandbox --autoplay --traps --seconds 60 --enemies " +
                            std::to_string(enemies) + " --seed " + std::to_string(seed));
      ASSERT_EQ(r.status, 0) << r.out;
      nlohmann::json j = nlohmann::json::parse(r.out);
      EXPECT_GT(j.at("framesWatched").get<int>(), 200) << "the hang and the fight were watched";
      EXPECT_EQ(j.at("framesOutOfView").get<int>(), 0);
    }
  }
}

}  // namespace
