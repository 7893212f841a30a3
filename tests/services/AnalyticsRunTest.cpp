// The executable's analytics log: one JSON line per event, beside the profile file.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

// Runs the built program through the shell and returns its exit code, or -1 if it could not be
// started or did not exit normally. The order of the redirections matters: stderr is sent to the
// pipe first and only then is stdout discarded, so err receives the error text alone.
int Brawlix(const std::string& args, std::string* err = nullptr) {
  std::string cmd = std::string(BRAWLIX_BUILD_DIR) + "/brawlix " + args + " 2>&1 >/dev/null";
  FILE* p = popen(cmd.c_str(), "r");
  std::array<char, 512> buf{};
  std::string text;
  while (p && fgets(buf.data(), buf.size(), p)) text += buf.data();
  if (err) *err = text;
  int st = p ? pclose(p) : -1;
  return WIFEXITED(st) ? WEXITSTATUS(st) : -1;
}

class AnalyticsRun : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running at the same time apart, and clearing the folder
    // first removes leftovers of an earlier run with the same id.
    dir = std::filesystem::temp_directory_path() / ("brawlix-analytics-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  std::filesystem::path dir;
};

TEST_F(AnalyticsRun, AFightWritesItsEventsAsJsonLines) {
  const std::string profile = (dir / "profile.db").string();
  // Both runs share one profile, so the second finds the log of the first and must add to it.
  for (int run = 0; run < 2; ++run)
    ASSERT_EQ(Brawlix("--headless --scene sandbox --enemies 1 --autoplay --seconds 6 --seed 3 --profile " + profile),
              0);
  std::ifstream in(dir / "analytics.jsonl");
  ASSERT_TRUE(in) << "the log sits beside the profile";
  std::vector<std::string> events;
  std::string line;
  while (std::getline(in, line)) {
    // With exceptions turned off a bad line comes back as a discarded value, so the failure can
    // print that line.
    auto j = nlohmann::json::parse(line, nullptr, false);
    ASSERT_FALSE(j.is_discarded()) << line;
    ASSERT_TRUE(j.contains("event") && j["event"].is_string()) << line;
    EXPECT_TRUE(j["unixMs"].is_number_integer()) << line;
    events.push_back(j["event"].get<std::string>());
  }
  const std::vector<std::string> one = {"app_open", "play_skins_classic"};
  std::vector<std::string> expected = one;
  expected.insert(expected.end(), one.begin(), one.end());  // appended, never overwritten
  EXPECT_EQ(events, expected);
}

TEST_F(AnalyticsRun, ABadServiceScriptStopsTheStartNamingFileAndField) {
  const std::string script = (dir / "services.json").string();
  // The temporary stream closes at the end of this statement, so the script is fully written
  // before the program reads it.
  std::ofstream(script) << R"({"store": {"buy": ["answer", "early"]}})";
  std::string err;
  EXPECT_EQ(Brawlix("--headless --scene empty --seconds 1 --services " + script, &err), 2);
  // The index counts from 0: "answer" at 0 is accepted and "early" at 1 is the entry named.
  EXPECT_NE(err.find(script + ": store.buy[1]: \"early\" is not a reply of store.buy"), std::string::npos) << err;
}

}  // namespace
