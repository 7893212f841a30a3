// --bot-skill: the three names set the bot's reaction delay, aim noise and use of power-ups as
// its header documents them; any other name is refused, on the command line with a line naming the
// option and the names it takes.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/AutoplayBot.h"
#include "app/CommandLine.h"

namespace {

struct Skill {
  const char* name;
  float reactionMin, reactionMax, aimNoise;
  bool usesPowerUps;
};

// The documented table (app/AutoplayBot.h).
constexpr Skill kWeak{"weak", 0.30f, 0.55f, 30, false};
constexpr Skill kNormal{"normal", 0.16f, 0.32f, 16, true};
constexpr Skill kStrong{"strong", 0.10f, 0.18f, 7, true};

void ExpectSkill(const brawlix::AutoplayBot& bot, const Skill& s) {
  EXPECT_FLOAT_EQ(bot.reactionMin, s.reactionMin);
  EXPECT_FLOAT_EQ(bot.reactionMax, s.reactionMax);
  EXPECT_FLOAT_EQ(bot.aimNoise, s.aimNoise);
  EXPECT_EQ(bot.usesPowerUps, s.usesPowerUps);
}

TEST(BotSkill, EachNameSetsTheDocumentedReactionAimAndPowerUps) {
  brawlix::AutoplayBot bot;
  ExpectSkill(bot, kNormal);  // what --autoplay plays without --bot-skill
  // Each from another one, so a name that set nothing would show.
  for (const Skill& s : {kWeak, kStrong, kNormal, kWeak}) {
    SCOPED_TRACE(s.name);
    EXPECT_TRUE(bot.SetSkill(s.name));
    ExpectSkill(bot, s);
  }
}

TEST(BotSkill, AnotherNameIsRefusedAndChangesNothing) {
  brawlix::AutoplayBot bot;
  ASSERT_TRUE(bot.SetSkill("strong"));
  for (const char* name : {"expert", "Weak", "", " normal", "strong "}) {
    SCOPED_TRACE(std::string("'") + name + "'");
    EXPECT_FALSE(bot.SetSkill(name));
    ExpectSkill(bot, kStrong);
  }
}

TEST(BotSkill, TheCommandLineTakesTheThreeNamesAndRefusesOthersNamingTheOption) {
  struct Case {
    const char* args;
    const char* skill;  // null: refused
  };
  const Case cases[] = {
      {"", "normal"},
      {"--bot-skill weak", "weak"},
      {"--bot-skill strong", "strong"},
      {"--bot-skill expert", nullptr},
      {"--bot-skill Normal", nullptr},
      {"--bot-skill ''", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    CLI::App cli;
    brawlix::Options o;
    content::RunSettings run;
    brawlix::AddOptions(cli, o, run);
    std::string why;
    try {
      cli.parse(c.args, false);
    } catch (const CLI::ParseError& e) {
      why = e.what();
    }
    if (c.skill) {
      EXPECT_EQ(why, "");
      EXPECT_EQ(o.botSkill, c.skill);
    } else {
      EXPECT_NE(why.find("--bot-skill"), std::string::npos) << why;
      EXPECT_NE(why.find("{weak,normal,strong}"), std::string::npos) << why;
    }
  }
}

// The power-up stock a fresh profile has after one fight of the bot: three of each to start with,
// and a card prize can only add.
std::array<int, 4> StockAfterFight(const std::string& skill) {
  const std::string cmd = std::string(BRAWLIX_BUILD_DIR) +
                          "/brawlix --headless --mode story --chapter 1 --level 1 --seed 1 --seconds 300 "
                          "--autoplay --bot-skill " +
                          skill + " 2>/dev/null";
  std::string out;
  FILE* p = popen(cmd.c_str(), "r");
  std::array<char, 1024> buf{};
  while (p && fgets(buf.data(), buf.size(), p)) out += buf.data();
  const int st = p ? pclose(p) : -1;
  EXPECT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0) << out;
  std::string last;  // the summary is the run's last line
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);)
    if (!line.empty() && line[0] == '{') last = line;
  const auto summary = nlohmann::json::parse(last, nullptr, false);
  EXPECT_FALSE(summary.is_discarded()) << out;
  EXPECT_EQ(summary.value("botSkill", ""), skill);
  std::array<int, 4> stock{};
  if (summary.contains("profilePowerUps")) summary.at("profilePowerUps").get_to(stock);
  return stock;
}

TEST(BotSkill, TheWeakBotTapsNoPowerUpWhereTheNormalOneDoes) {
  for (int left : StockAfterFight("weak")) EXPECT_GE(left, 3);
  const std::array<int, 4> normal = StockAfterFight("normal");
  EXPECT_TRUE(normal[0] < 3 || normal[1] < 3 || normal[2] < 3 || normal[3] < 3)
      << "the normal bot used nothing on this seed, so the weak bot's check shows nothing";
}

}  // namespace
