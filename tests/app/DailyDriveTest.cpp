// The daily reward and the lucky wheel played through the real UI on a set clock: a claim at 23:59,
// the next day's x2 a day later, a free spin, and the next free spin eight hours on, with every
// balance checked after each. The wheel's prizes are those of the run's seed (the default, 1):
// 100 gold, then 50.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// Runs the built game headless as a child process and judges it from outside, by exit code and
// printed text. Each test writes a drive script to a temporary file, passes its path on the
// command line through Shell, and deletes it after the checks. Shell collects what the command
// prints until end of output, then turns the wait status into an exit code. It gives -1 when the
// command could not be started or did not exit normally, so that never passes for an expected
// code.
std::string Shell(const std::string& cmd, int& status) {
  std::string out;
  FILE* p = popen(cmd.c_str(), "r");
  std::array<char, 512> buf{};
  while (p && fgets(buf.data(), buf.size(), p)) out += buf.data();
  int st = p ? pclose(p) : -1;
  status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  return out;
}

TEST(DailyDrive, ClaimsTwoDaysAndSpinsTwiceEightHoursApart) {
  // The process id in the name keeps test processes running at the same time from overwriting each
  // other's script.
  const auto script =
      std::filesystem::temp_directory_path() / ("brawlix_daily_" + std::to_string(::getpid()) + ".drive");
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before the game opens it. Gold goes 50 from the first claim, still 50 after the second, which
  // pays Heal 5, then 150 and 200 from the two spins.
  std::ofstream(script) << R"(# day 1 at 23:59, the next day's x2, a free spin, eight hours later another one
tap Menu Canvas/Main/Left/Daily Reward
until screen DailyReward
tap Menu Canvas/Daily Reward/Panel/Claim
wait 0.5
expect pref RewardDay 2
expect pref Gold 50
expect pref DailyReward-SavedTime 2027:1:4:23:59:0
tap Menu Canvas/Daily Reward/Back
until screen Main
wait 1
clock +1d
tap Menu Canvas/Main/Left/Daily Reward
until screen DailyReward
tap Menu Canvas/Daily Reward/Panel/Claim x2
wait 2
expect pref RewardDay 3
expect pref Heal 5
expect pref Gold 50
tap Menu Canvas/Daily Reward/Back
until screen Main
wait 1
expect active Menu Canvas/Main/Left/Lucky Wheel/Free Spin
tap Menu Canvas/Main/Left/Lucky Wheel
until screen LuckyWheel
tap Menu Canvas/Lucky Wheel/Panel/Controls/Buttons/Spin Buttons/Free Spin
expect inactive Menu Canvas/Main/Left/Lucky Wheel/Free Spin
wait 1.5
expect text Menu Canvas/Lucky Wheel/Panel/Controls/Time/Hours 07
expect text Menu Canvas/Lucky Wheel/Panel/Controls/Time/Minutes 59
expect pref Gold 150
expect pref Diamond (unset)
expect pref Heal 5
expect pref Shield (unset)
expect pref PowerBuff (unset)
expect pref RandomWeapon (unset)
expect pref Weaponhas (unset)
expect pref Skinhas (unset)
wait 14
clock +8h
wait 0.5
expect active Menu Canvas/Main/Left/Lucky Wheel/Free Spin
tap Menu Canvas/Lucky Wheel/Panel/Controls/Buttons/Next
tap Menu Canvas/Lucky Wheel/Panel/Controls/Buttons/Spin Buttons/Free Spin
wait 1
expect pref Gold 200
expect pref Diamond (unset)
expect pref Heal 5
expect pref Shield (unset)
expect pref PowerBuff (unset)
expect pref RandomWeapon (unset)
expect pref Weaponhas (unset)
expect pref Skinhas (unset)
)";
  int status = -1;
  const std::string out =
      Shell(std::string(BRAWLIX_BUILD_DIR) + "/brawlix --headless --tutorial done --now 2027-01-04T23:59:00 --drive " +
                script.string() + " 2>&1",
            status);
  // EXPECT rather than ASSERT lets a failed run still reach the removal below.
  EXPECT_EQ(status, 0) << out;
  EXPECT_NE(out.find("\"outcome\":\"driven\""), std::string::npos) << out;
  std::filesystem::remove(script);
}

TEST(DailyDrive, ABadClockStepOrStartTimeIsRefusedWithItsLine) {
  const auto script =
      std::filesystem::temp_directory_path() / ("brawlix_clock_" + std::to_string(::getpid()) + ".drive");
  std::ofstream(script) << "wait 0.1\nclock +8x\n";
  int status = -1;
  std::string out =
      Shell(std::string(BRAWLIX_BUILD_DIR) + "/brawlix --headless --drive " + script.string() + " 2>&1", status);
  EXPECT_EQ(status, 1) << out;
  EXPECT_NE(out.find(":2: clock +8x: clock needs a move like +8h"), std::string::npos) << out;
  // The format is right but February has no 30th day, so the date itself must be checked. A
  // refused option exits with 2, a failed script with 1.
  out = Shell(std::string(BRAWLIX_BUILD_DIR) + "/brawlix --headless --now 2027-02-30T10:00:00 2>&1", status);
  EXPECT_EQ(status, 2) << out;
  EXPECT_NE(out.find("--now must be a local time like 2027-01-04T23:59:00"), std::string::npos) << out;
  std::filesystem::remove(script);
}

}  // namespace
