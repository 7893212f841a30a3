// The real game killed with SIGKILL between any two writes of the profile's journal, and at
// random moments: what is stored afterwards is always a whole reward or none of it, the profile
// opens, and the analytics log parses line by line.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Prefs.h"
#include "profile/PlayerPersistentData.h"

namespace fs = std::filesystem;
using brawlix::PlayerPersistentData;

namespace {

// The bot wins chapter 1 level 1 with two stars (it uses power-ups, which the third mission
// forbids): a first win pays 125 gold, a replay 30 (the level's data: base reward 100, replay
// reward 30).
constexpr int kFirstWinGold = 125;
constexpr int kReplayGold = 30;

struct GameRun {
  bool killed = false;
  int exitCode = -1;
  std::string out;
};

// Runs the game with the kill shim preloaded; `env` adds variables for the child only.
GameRun Game(const std::vector<std::string>& args, const std::vector<std::string>& env, int killAfterMs = -1) {
  int pipeFd[2];
  if (pipe(pipeFd) != 0) return {};
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(pipeFd[1], 1);
    close(pipeFd[0]);
    close(pipeFd[1]);
    std::freopen("/dev/null", "w", stderr);
    setenv("LD_PRELOAD", BRAWLIX_WAL_KILL_SHIM, 1);
    // A sanitizer build checks that its runtime comes first; the shim comes before it here.
    std::string asan = std::getenv("ASAN_OPTIONS") ? std::getenv("ASAN_OPTIONS") : "";
    setenv("ASAN_OPTIONS", (asan + (asan.empty() ? "" : ":") + "verify_asan_link_order=0").c_str(), 1);
    for (const std::string& e : env) putenv(const_cast<char*>(e.c_str()));
    std::vector<char*> argv;
    const std::string exe = std::string(BRAWLIX_BUILD_DIR) + "/brawlix";
    argv.push_back(const_cast<char*>(exe.c_str()));
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(exe.c_str(), argv.data());
    _exit(127);
  }
  close(pipeFd[1]);
  if (killAfterMs >= 0) {
    std::this_thread::sleep_for(std::chrono::microseconds(killAfterMs * 1000));
    kill(pid, SIGKILL);
  }
  GameRun r;
  std::array<char, 4096> buf{};
  for (ssize_t n; (n = read(pipeFd[0], buf.data(), buf.size())) > 0;) r.out.append(buf.data(), static_cast<size_t>(n));
  close(pipeFd[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  r.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

// A plain scan: std::regex draws false warnings from GCC in the sanitizer build.
std::string Field(const std::string& summary, const std::string& name) {
  const std::string key = "\"" + name + "\":";
  size_t at = summary.find(key);
  if (at == std::string::npos) return "";
  at += key.size();
  if (at < summary.size() && summary[at] == '"') ++at;
  return summary.substr(at, summary.find_first_of(",\"}", at) - at);
}

struct Stored {
  int gold = 0, diamonds = 0, stars = 0;
  bool levelTwoOpen = false;
};

class KillTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("brawlix-kill-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string Profile() const { return (dir_ / "profile.db").string(); }
  void Fresh() {
    for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(Profile() + suffix);
    fs::remove(dir_ / "analytics.jsonl");
  }
  std::vector<std::string> StoryArgs(int seed) const {
    return {"--headless",         "--mode",    "story", "--chapter", "1",      "--level", "1", "--autoplay", "--seed",
            std::to_string(seed), "--seconds", "150",   "--profile", Profile()};
  }

  // What the killed game left, read as the next start reads it.
  Stored Read() {
    Stored s;
    engine::LogCapture quiet;
    EXPECT_TRUE(engine::Prefs::Open(Profile())) << "the profile opens after every kill";
    s.gold = PlayerPersistentData::Gold();
    s.diamonds = PlayerPersistentData::Diamond();
    s.stars = PlayerPersistentData::GetLevelStar(0, 0);
    s.levelTwoOpen = PlayerPersistentData::HasLevel(0, 1);
    engine::Prefs::Close();
    for (const auto& entry : fs::directory_iterator(dir_))
      EXPECT_EQ(entry.path().string().find(".corrupt"), std::string::npos) << entry.path() << " was set aside";
    return s;
  }

  void ExpectAnalyticsParse() {
    std::ifstream in(dir_ / "analytics.jsonl");
    std::string line;
    for (int n = 1; std::getline(in, line); ++n)
      EXPECT_TRUE(nlohmann::json::accept(line)) << "analytics.jsonl line " << n << ": " << line;
  }

  fs::path dir_;
};

// Stars, the win's gold and the next level come together or not at all; the card prize is
// a commit of its own after them.
void ExpectWholeWinOrNone(const Stored& s, int cardGold, int cardGems, const std::string& where) {
  SCOPED_TRACE(where);
  if (s.stars == 0) {
    EXPECT_EQ(s.gold, 0);
    EXPECT_FALSE(s.levelTwoOpen);
    EXPECT_EQ(s.diamonds, 0);
    return;
  }
  EXPECT_EQ(s.stars, 2);
  EXPECT_TRUE(s.levelTwoOpen);
  EXPECT_TRUE(s.gold == kFirstWinGold || s.gold == kFirstWinGold + cardGold) << s.gold;
  EXPECT_TRUE(s.diamonds == 0 || s.diamonds == cardGems) << s.diamonds;
}

TEST_F(KillTest, AKillAfterAnyJournalWriteOfAWinLeavesAllOfItOrNone) {
  // The whole flow once, counting its journal writes and what its card paid.
  const std::string counted = (dir_ / "writes.txt").string();
  GameRun full = Game(StoryArgs(4), {"BRAWLIX_WAL_WRITES_FILE=" + counted});
  ASSERT_EQ(full.exitCode, 0) << full.out;
  ASSERT_EQ(Field(full.out, "outcome"), "win") << full.out;
  ASSERT_EQ(Field(full.out, "stars"), "2");
  const int cardAmount = std::atoi(Field(full.out, "cardAmount").c_str());
  const int cardGold = Field(full.out, "cardType") == "gold" ? cardAmount : 0;
  const int cardGems = Field(full.out, "cardType") == "gem" ? cardAmount : 0;
  int writes = 0;
  std::ifstream(counted) >> writes;
  ASSERT_GT(writes, 5) << "the flow writes its journal";

  for (int k = 1; k <= writes; ++k) {
    Fresh();
    GameRun killed = Game(StoryArgs(4), {"BRAWLIX_KILL_AT_WAL_WRITE=" + std::to_string(k)});
    EXPECT_TRUE(killed.killed) << "write " << k << " of " << writes;
    Stored s = Read();
    ExpectWholeWinOrNone(s, cardGold, cardGems, "killed after journal write " + std::to_string(k));
    ExpectAnalyticsParse();

    // The next start goes on from there: a stored win is replayed for the replay amount only,
    // a lost one is won again in full.
    GameRun next = Game(StoryArgs(4), {});
    ASSERT_EQ(next.exitCode, 0) << next.out;
    ASSERT_EQ(Field(next.out, "outcome"), "win") << next.out;
    EXPECT_EQ(Field(next.out, "replay"), s.stars > 0 ? "true" : "false") << "after write " << k;
    EXPECT_EQ(std::atoi(Field(next.out, "gold").c_str()), s.stars > 0 ? kReplayGold : kFirstWinGold);
  }
}

// Kills at random moments of many fights on one profile: whatever is kept is whole, and gold and
// diamonds never go down. BRAWLIX_KILL_ROUNDS sets the count (the longer run uses thousands).
TEST_F(KillTest, RandomKillsOverManyFightsNeverLoseOrHalveAReward) {
  const char* rounds = std::getenv("BRAWLIX_KILL_ROUNDS");
  const int count = rounds ? std::atoi(rounds) : 200;
  std::mt19937 rng(20270104);
  // A headless fight of this level takes some tens of milliseconds of wall time.
  std::uniform_int_distribution<int> killAfterMs(0, 60);
  Stored before = Read();
  int kills = 0;
  for (int round = 0; round < count; ++round) {
    const int seed = 1 + round % 8;
    GameRun r = Game(StoryArgs(seed), {}, killAfterMs(rng));
    kills += r.killed ? 1 : 0;
    Stored after = Read();
    SCOPED_TRACE("round " + std::to_string(round));
    EXPECT_GE(after.gold, before.gold);
    EXPECT_GE(after.diamonds, before.diamonds);
    if (after.stars > 0) {
      EXPECT_TRUE(after.levelTwoOpen);
      EXPECT_GE(after.gold, kFirstWinGold) << "stars stored without the first win's gold";
    } else {
      EXPECT_FALSE(after.levelTwoOpen);
      EXPECT_EQ(after.gold, 0);
    }
    if (before.stars > 0 && after.gold != before.gold) {
      EXPECT_GE(after.gold - before.gold, kReplayGold);
    }
    before = after;
  }
  ExpectAnalyticsParse();
  EXPECT_GT(kills, count / 4) << "most rounds should be killed part way";
}

}  // namespace

namespace {

// A full disk under a won level (every journal write from the win's on fails): the game still
// ends normally, and its summary says the progress it showed was not kept.
TEST_F(KillTest, AWinOnAFullDiskIsReportedAsNotSaved) {
  // The journal writes of the start and the first second of the fight; the win comes later.
  const std::string counted = (dir_ / "writes.txt").string();
  std::vector<std::string> firstSecond = StoryArgs(4);
  firstSecond[11] = "1";  // --seconds 1
  Game(firstSecond, {"BRAWLIX_WAL_WRITES_FILE=" + counted});
  int before = 0;
  std::ifstream(counted) >> before;
  ASSERT_GT(before, 0);
  Fresh();
  GameRun r = Game(StoryArgs(4), {"BRAWLIX_FAIL_WAL_WRITES_FROM=" + std::to_string(before + 1)});
  EXPECT_EQ(r.exitCode, 0) << r.out;
  EXPECT_EQ(Field(r.out, "outcome"), "win") << r.out;
  EXPECT_EQ(Field(r.out, "progressSaved"), "false") << r.out;
  EXPECT_EQ(Field(r.out, "profileGold"), "0") << r.out;
  Stored s = Read();
  EXPECT_EQ(s.stars, 0);
  EXPECT_EQ(s.gold, 0);

  GameRun fine = Game(StoryArgs(4), {});
  EXPECT_EQ(Field(fine.out, "progressSaved"), "true") << fine.out;
  EXPECT_EQ(Field(fine.out, "replay"), "false") << "the win that was not kept is won again in full";
}

}  // namespace

namespace {

std::string TextOf(const fs::path& path) {
  std::ifstream in(path);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The first run killed right after the journal write that closes each phase (the script's checks
// of the stored state mark them): the next start goes on at the phase the profile holds.
TEST_F(KillTest, AFirstRunKilledAtEachPhaseBoundaryResumesAtThatPhase) {
  const std::string script = TextOf(BRAWLIX_SOURCE_DIR "/tests/data/tutorial/first-run.drive");
  const std::string cutPath = (dir_ / "cut.drive").string();
  const std::string counted = (dir_ / "writes.txt").string();
  auto firstRun = [&](const std::string& drive) {
    return std::vector<std::string>{"--headless", "--autoplay", "--seed",  "2",
                                    "--profile",  Profile(),    "--drive", drive};
  };
  struct Boundary {
    int state;
    // What the restarted menu logs: the phase it starts, or nothing once the tutorial is over.
    const char* resumes;
  };
  const Boundary boundaries[] = {{0, "] One\n"}, {1, "] Two\n"}, {2, "] Three\n"}, {3, nullptr}};
  size_t cut = 0;
  for (const Boundary& b : boundaries) {
    SCOPED_TRACE("state " + std::to_string(b.state));
    const std::string check = "expect pref Tutorial " + std::to_string(b.state) + "\n";
    cut = script.find(check, cut);
    ASSERT_NE(cut, std::string::npos) << check;
    cut += check.size();
    std::ofstream(cutPath) << script.substr(0, cut);
    // The run up to that check, counting its writes; the whole run killed after the same write.
    Fresh();
    GameRun upTo = Game(firstRun(cutPath), {"BRAWLIX_WAL_WRITES_FILE=" + counted});
    ASSERT_EQ(upTo.exitCode, 0) << upTo.out;
    int writes = 0;
    std::ifstream(counted) >> writes;
    ASSERT_GT(writes, 0);
    const std::string whole = (dir_ / "whole.drive").string();
    std::ofstream(whole) << script;
    // The store commits in batches: the first kill from that count on that finds the state is
    // the one right after the commit that closed the phase.
    int stored = -1;
    for (int k = writes; k < writes + 60 && stored < b.state; ++k) {
      Fresh();
      GameRun killed = Game(firstRun(whole), {"BRAWLIX_KILL_AT_WAL_WRITE=" + std::to_string(k)});
      ASSERT_TRUE(killed.killed) << "killed after write " << k;
      engine::LogCapture quiet;
      ASSERT_TRUE(engine::Prefs::Open(Profile()));
      stored = static_cast<int>(PlayerPersistentData::TutorialState());
      engine::Prefs::Close();
    }
    ASSERT_EQ(stored, b.state) << "a kill stores the phases in order, never skipping one";
    const size_t logBefore = TextOf(dir_ / "brawlix.log").size();
    GameRun next = Game({"--headless", "--seconds", "4", "--profile", Profile()}, {});
    EXPECT_EQ(next.exitCode, 0) << next.out;
    const std::string log = TextOf(dir_ / "brawlix.log").substr(logBefore);
    if (b.resumes) {
      EXPECT_NE(log.find(b.resumes), std::string::npos) << log;
    } else {
      for (const char* phase : {"] One\n", "] Two\n", "] Three\n"})
        EXPECT_EQ(log.find(phase), std::string::npos) << log;
    }
    if (b.state == 0) {
      EXPECT_EQ(log.find("] Two\n"), std::string::npos) << "the warm-up is played again first";
    }
    ExpectAnalyticsParse();
  }
}

// The daily reward claimed and a free spin of the wheel through the real UI: killed after any
// journal write, the profile holds the claim whole (its day, its stamp and its gold) or not at
// all, and the spin whole (its stamp and its prize) or not at all.
TEST_F(KillTest, AKillDuringTheDailyClaimOrTheSpinLeavesEachWholeOrNone) {
  const std::string script = (dir_ / "daily.drive").string();
  std::ofstream(script) << "tap Menu Canvas/Main/Left/Daily Reward\n"
                           "until screen DailyReward\n"
                           "tap Menu Canvas/Daily Reward/Panel/Claim\n"
                           "wait 0.3\n"
                           "tap Menu Canvas/Daily Reward/Back\n"
                           "until screen Main\n"
                           "wait 1\n"
                           "tap Menu Canvas/Main/Left/Lucky Wheel\n"
                           "until screen LuckyWheel\n"
                           "tap Menu Canvas/Lucky Wheel/Panel/Controls/Buttons/Spin Buttons/Free Spin\n"
                           "wait 1\n";
  const std::vector<std::string> args = {"--headless", "--tutorial", "done",    "--now", "2027-01-04T12:00:00",
                                         "--profile",  Profile(),    "--drive", script};
  struct Daily {
    int gold = 0, rewardDay = 1;
    bool claimStamped = false, spinStamped = false;
  };
  auto read = [&] {
    Daily d;
    engine::LogCapture quiet;
    EXPECT_TRUE(engine::Prefs::Open(Profile()));
    d.gold = PlayerPersistentData::Gold();
    d.rewardDay = PlayerPersistentData::RewardDay();
    d.claimStamped = PlayerPersistentData::GetSavedDaily(brawlix::DailyChecker::DailyReward).year == 2027;
    d.spinStamped = PlayerPersistentData::GetSavedDaily(brawlix::DailyChecker::Spin).year == 2027;
    engine::Prefs::Close();
    return d;
  };
  const std::string counted = (dir_ / "writes.txt").string();
  GameRun full = Game(args, {"BRAWLIX_WAL_WRITES_FILE=" + counted});
  ASSERT_EQ(full.exitCode, 0) << full.out;
  const Daily done = read();
  ASSERT_EQ(done.rewardDay, 2);
  ASSERT_TRUE(done.spinStamped);
  const int spinGold = done.gold - 50;
  int writes = 0;
  std::ifstream(counted) >> writes;
  ASSERT_GT(writes, 2);
  for (int k = 1; k <= writes; ++k) {
    SCOPED_TRACE("killed after journal write " + std::to_string(k) + " of " + std::to_string(writes));
    Fresh();
    GameRun killed = Game(args, {"BRAWLIX_KILL_AT_WAL_WRITE=" + std::to_string(k)});
    EXPECT_TRUE(killed.killed);
    const Daily d = read();
    const bool claimed = d.rewardDay == 2;
    EXPECT_EQ(d.claimStamped, claimed);
    EXPECT_TRUE(d.rewardDay == 1 || claimed) << d.rewardDay;
    EXPECT_TRUE(!d.spinStamped || claimed) << "the spin comes after the claim";
    EXPECT_EQ(d.gold, (claimed ? 50 : 0) + (d.spinStamped ? spinGold : 0));
  }
}

}  // namespace

namespace {

// The shop killed after every journal write of a flow that buys diamonds in the store and then a
// diamond weapon, equipping it: each purchase is stored whole or not at all, a paid store
// purchase is granted by the next start, never twice, and the weapon is never owned unpaid.
constexpr const char* kShopFlow = R"(tap Menu Canvas/Main/Right/Shop
until screen Shop 3
wait 0.8
tap Menu Canvas/Shop/Tabs/Currency
wait 0.3
tap Menu Canvas/Shop/Body/Currency/Next
wait 0.8
tap Menu Canvas/Shop/Body/Currency/Grid/Pages/Page 2/Diamond Pouch/States/Buy
wait 1.5
expect pref Diamond 50
tap Menu Canvas/Shop/Tabs/Weapons
wait 0.3
tap Menu Canvas/Shop/Body/Weapons/Grid/Pages/Page 1/Twin Bats/States/Buy
wait 0.6
tap Menu Canvas/Confirm/Panel/Yes
wait 0.6
expect pref Diamond 10
expect pref Weaponused 5
)";

struct StoredShop {
  int diamonds = 0, used = 0;
  bool owned = false;
};

TEST_F(KillTest, AKillAfterAnyJournalWriteOfAShopPurchaseKeepsItWholeAndPaidOnce) {
  const std::string flow = (dir_ / "shop.drive").string();
  std::ofstream(flow) << kShopFlow;
  const std::string services = (dir_ / "services.json").string();
  std::ofstream(services) << R"({"store": {"buy": {"reply": "answer", "after": 0.2}}})";
  const std::vector<std::string> args = {"--headless", "--tutorial", "done",      "--drive", flow,
                                         "--services", services,     "--profile", Profile()};
  auto read = [this] {
    StoredShop s;
    engine::LogCapture quiet;
    EXPECT_TRUE(engine::Prefs::Open(Profile())) << "the profile opens after every kill";
    s.diamonds = PlayerPersistentData::Diamond();
    s.owned = PlayerPersistentData::HasShopItem(brawlix::LoadingItem::Weapon, 5);
    s.used = PlayerPersistentData::GetUsedItem(brawlix::LoadingItem::Weapon);
    engine::Prefs::Close();
    return s;
  };
  auto fresh = [this] {
    Fresh();
    fs::remove(dir_ / "store-ledger.json");
  };

  const std::string counted = (dir_ / "writes.txt").string();
  fresh();
  GameRun full = Game(args, {"BRAWLIX_WAL_WRITES_FILE=" + counted});
  ASSERT_EQ(full.exitCode, 0) << full.out;
  int writes = 0;
  std::ifstream(counted) >> writes;
  ASSERT_GT(writes, 2);

  for (int k = 1; k <= writes; ++k) {
    SCOPED_TRACE("killed after journal write " + std::to_string(k) + " of " + std::to_string(writes));
    fresh();
    GameRun killed = Game(args, {"BRAWLIX_KILL_AT_WAL_WRITE=" + std::to_string(k)});
    EXPECT_TRUE(killed.killed);
    StoredShop s = read();
    // Owned, paid and equipped in one commit.
    EXPECT_EQ(s.owned, s.used == 5);
    EXPECT_TRUE(s.owned ? s.diamonds == 10 : (s.diamonds == 0 || s.diamonds == 50)) << s.diamonds;
    const bool charged = fs::exists(dir_ / "store-ledger.json") &&
                         std::ifstream(dir_ / "store-ledger.json").peek() != std::ifstream::traits_type::eof();

    // The next start delivers what the store charged and did not hear granted, once.
    GameRun next = Game(
        {"--headless", "--tutorial", "done", "--seconds", "3", "--services", services, "--profile", Profile()}, {});
    ASSERT_EQ(next.exitCode, 0) << next.out;
    StoredShop after = read();
    EXPECT_EQ(after.owned, s.owned);
    if (s.owned)
      EXPECT_EQ(after.diamonds, 10);
    else if (s.diamonds == 50 || charged)
      EXPECT_EQ(after.diamonds, 50) << "the diamonds paid for arrive once";
    else
      EXPECT_EQ(after.diamonds, 0);
  }
}

}  // namespace
