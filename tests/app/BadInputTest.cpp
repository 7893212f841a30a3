// The executable given bad options and bad data: one line naming the option or the file and
// field, exit 1 for bad data and 2 for a bad option; never an abort, a hang or a false success.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include <nlohmann/json.hpp>

namespace fs = std::filesystem;

namespace {

// What one run left behind. A status still at -1 means the line with the exit code was never seen,
// and as the tests expect 0, 1 or 2, such a run cannot pass for a good one.
struct Outcome {
  int status = -1;  // exit code; 124 when the run had to be stopped, 128+N after signal N
  std::string err;  // stderr without the engine's info lines
  std::string out;
};

// Runs `brawlix args` under a time limit, so a run that never ends fails the test instead of
// hanging it.
Outcome Brawlix(const std::string& args) {
  // The process id keeps test binaries that run side by side from sharing this file. Within one
  // binary the runs follow each other, and each removes the file when it is done.
  const std::string errFile =
      (fs::temp_directory_path() / ("brawlix-bad-input-" + std::to_string(::getpid()))).string();
  // The pipe carries only stdout, so stderr goes to a file to be read apart from it. The echo adds
  // the exit code as a last line of output. The arguments pass through the shell, which is why ''
  // in a case arrives as an empty argument.
  const std::string cmd = std::string("timeout -s KILL 60 ") + BRAWLIX_BUILD_DIR + "/brawlix " + args + " 2>" +
                          errFile + "; echo \"rc=$?\"";
  Outcome r;
  std::string all;
  FILE* p = popen(cmd.c_str(), "r");
  std::array<char, 512> buf{};
  while (p && fgets(buf.data(), buf.size(), p)) all += buf.data();
  if (p) pclose(p);
  // The last "rc=" is the echo's, even if the program printed one itself. From the output "{}", a
  // newline and "rc=0" this gives status 0 and leaves "{}" with its newline in `out`.
  const size_t rc = all.rfind("rc=");
  if (rc != std::string::npos) {
    r.status = std::stoi(all.substr(rc + 3));
    r.out = all.substr(0, rc);
  }
  std::ifstream in(errFile);
  std::string line;
  // Info lines are left out so that Lines(r.err) counts just the messages a test cares about.
  // Every kept line gets a newline, even if the last one in the file had none.
  while (std::getline(in, line))
    if (line.rfind("[info]", 0) != 0) r.err += line + "\n";
  fs::remove(errFile);
  return r;
}

// Counts newlines, which equals the number of lines because Brawlix ends each one it keeps with a
// newline.
int Lines(const std::string& s) {
  int n = 0;
  for (char c : s) n += c == '\n';
  return n;
}

// A refused option means exit code 2, one line on stderr and nothing on stdout. The expected text
// is searched for inside that line, so a case may give the full message or, as for --enemies, just
// the option's name.
TEST(BadOptions, EachIsRefusedWithOneLineNamingTheOptionAndWhatItAllows) {
  struct Case {
    const char* args;
    const char* expected;
  };
  // Many values sit just past a limit. 18446744073709551616 is one more than the largest unsigned
  // 64-bit number, and 1e309 is more than a double can hold. In the lists "1,,2" and "1,2," the
  // gap and the trailing comma each count as an empty entry, hence the '' in their messages.
  const Case cases[] = {
      {"--screenshot x.png --at inf", "--at: must be a number from 0 to 86400, not 'inf'"},
      {"--screenshot x.png --at 1e309", "--at: must be a number from 0 to 86400, not '1e309'"},
      {"--screenshot x.png --at -1", "--at: must be a number from 0 to 86400, not '-1'"},
      {"--scene empty --seconds inf", "--seconds: must be a number from 0 to 86400, not 'inf'"},
      {"--seconds -1", "--seconds: must be a number from 0 to 86400, not '-1'"},
      {"--seconds nan", "--seconds: must be a number from 0 to 86400, not 'nan'"},
      {"--seconds -inf", "--seconds: must be a number from 0 to 86400, not '-inf'"},
      {"--seconds ''", "--seconds: must be a number from 0 to 86400, not ''"},
      {"--seconds 5s", "--seconds: must be a number from 0 to 86400, not '5s'"},
      {"--screenshot x.png --at 5 --seconds 1", "--at 5 is later than --seconds 1"},
      {"--seed -1", "--seed: must be a whole number from 0 to 18446744073709551615, not '-1'"},
      {"--seed 18446744073709551616", "--seed: must be a whole number from 0 to 18446744073709551615"},
      {"--seed 1e23", "--seed: must be a whole number from 0 to 18446744073709551615, not '1e23'"},
      {"--weapons -1", "--weapons: must be a whole number from 0 to 13, not '-1'"},
      {"--weapons 999", "--weapons: must be a whole number from 0 to 13, not '999'"},
      {"--weapons 4,x", "--weapons: must be a whole number from 0 to 13, not 'x'"},
      {"--weapons ''", "--weapons: must be a whole number from 0 to 13, not ''"},
      {"--weapons ,", "--weapons: must be a whole number from 0 to 13, not ''"},
      {"--weapons 1,,2", "--weapons: must be a whole number from 0 to 13, not ''"},
      {"--weapons 1,2,", "--weapons: must be a whole number from 0 to 13, not ''"},
      {"--weapons 1,2,3", "--weapons: takes one or two weapon numbers (left,right), not 3"},
      // Without --mode these would be dropped without a word.
      {"--chapter 2", "--chapter requires --mode"},
      {"--level 3", "--level requires --mode"},
      {"--mode survival --chapter 2", "--chapter is for --mode story"},
      {"--enemies 4", "--enemies"},
      {"--size 99999999999x720", "--size must look like 1280x720"},
      {"--profile ''", "--profile: must not be empty"},
      {"--assets ''", "--assets: must not be empty"},
      {"--drive ''", "--drive: must not be empty"},
      {"--services ''", "--services: must not be empty"},
      {"--assets /nonexistent-brawlix-assets", "--assets '/nonexistent-brawlix-assets' does not exist"},
      {"--assets /", "--assets '/' holds no Resources folder"},
      {"--scene no-such-scene", "unknown scene 'no-such-scene'"},
      {"--no-such-option", "--no-such-option"},
  };
  for (const Case& c : cases) {
    // Names the case in any failure below, as all cases share the same checks.
    SCOPED_TRACE(c.args);
    Outcome r = Brawlix("--headless " + std::string(c.args));
    EXPECT_EQ(r.status, 2) << r.err;
    EXPECT_NE(r.err.find(c.expected), std::string::npos) << r.err;
    // Searching for the text alone would also accept the right message followed by a second one.
    EXPECT_EQ(Lines(r.err), 1) << r.err;
    EXPECT_TRUE(r.out.empty()) << "no summary for a run that did not start: " << r.out;
  }
}

// A script named on the command line is a small regular file: anything else is refused at once,
// naming the path, before a byte of it could fill the memory or block the start.
TEST(BadScripts, WhatIsNotASmallFileIsRefusedNamingThePath) {
  const fs::path dir = fs::temp_directory_path() / ("brawlix-bad-scripts-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const std::string fifo = (dir / "fifo").string();
  // Opening a pipe that nobody writes to blocks, so a program that tried to read this one would
  // sit there until the time limit and not return 2. Without the pipe the case would test nothing,
  // so the test stops here.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string large = (dir / "large.json").string();
  std::ofstream(large).flush();
  // Sets the size without writing the content here. The size is 1048576 + 1 = 1048577 bytes, one
  // more than the message allows. The file has to exist already, which is what the line above is
  // for.
  fs::resize_file(large, (1u << 20) + 1);
  struct Case {
    std::string path;
    std::string expected;
  };
  const Case cases[] = {
      {"/dev/zero", "the script '/dev/zero' is a device, not a file"},
      {dir.string(), "the script '" + dir.string() + "' is a folder, not a file"},
      {fifo, "the script '" + fifo + "' is a pipe, not a file"},
      {large, "the script '" + large + "' is 1048577 bytes; a script may be at most 1048576"},
      {"/nonexistent-brawlix-script", "cannot read the script '/nonexistent-brawlix-script'"},
  };
  // Both options take a script file and must refuse the same paths with the same words, so the
  // five cases make ten runs.
  for (const char* option : {"--drive", "--services"})
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(option) + " " + c.path);
      Outcome r = Brawlix("--headless --scene empty --seconds 1 " + std::string(option) + " " + c.path);
      EXPECT_EQ(r.status, 2) << r.err;
      EXPECT_NE(r.err.find(c.expected), std::string::npos) << r.err;
      EXPECT_EQ(Lines(r.err), 1) << r.err;
      EXPECT_TRUE(r.out.empty()) << r.out;
    }
  fs::remove_all(dir);
}

// The two halves expect different things. A wrong remote value makes the script unusable and the
// start is refused with 2, while a wait that is too long is shortened and reported, so there only
// the two notices are looked for.
TEST(BadScripts, AWrongRemoteValueStopsTheStartAndEndlessStepsAreCapped) {
  const fs::path dir = fs::temp_directory_path() / ("brawlix-script-values-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  // The stream is a temporary that closes at the end of its statement, so the text is in the file
  // before the program is started on the returned path.
  auto write = [&](const char* name, const std::string& text) {
    std::ofstream(dir / name) << text;
    return (dir / name).string();
  };
  // The first value has the wrong type. The second is a whole number, but the largest an unsigned
  // 64-bit integer can hold, so it tests the range; both must give the same message.
  for (const char* values : {R"({"Rate_Type": "often"})", R"({"Rate_Type": 18446744073709551615})"}) {
    SCOPED_TRACE(values);
    const std::string script = write("services.json", std::string(R"({"remote": {"values": )") + values + "}}");
    Outcome r = Brawlix("--headless --scene empty --seconds 1 --services " + script);
    EXPECT_EQ(r.status, 2) << r.err;
    // The front of this text is what ServiceScript::Parse passes on as `where`: the script's path,
    // then "remote.values". The key comes after it.
    EXPECT_NE(r.err.find(script + ": remote.values: Rate_Type: must be a whole number"), std::string::npos) << r.err;
    EXPECT_EQ(Lines(r.err), 1) << r.err;
  }
  // A wait or a timeout longer than ten minutes is a typo: capped, with one line each.
  const std::string drive = write("long.drive", "wait 1e9\nuntil screen Nothing inf\n");
  // The numbers after the path are the lines of the drive script. "inf" is read as a number there
  // and capped like 1e9.
  Outcome r = Brawlix("--headless --scene empty --seconds 1 --drive " + drive);
  EXPECT_NE(r.err.find(drive + ":1: wait 1e9: 1e+09 s is capped at 600 s"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find(drive + ":2: until screen Nothing inf: inf s is capped at 600 s"), std::string::npos) << r.err;
  fs::remove_all(dir);
}

// The counterpart to the refusals: both ends of the seed and weapon ranges, and a run of zero
// seconds, have to be accepted. A check that was off by one would pass the tests above and fail
// here.
TEST(BadOptions, ValuesAtTheEdgesOfTheirRangesStillRun) {
  for (const char* args : {"--seconds 0", "--seconds 0.25 --seed 18446744073709551615", "--seconds 0.1 --seed 0",
                           "--seconds 0.1 --weapons 0,13"}) {
    SCOPED_TRACE(args);
    Outcome r = Brawlix("--headless --scene sandbox " + std::string(args));
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.front(), '{') << r.out;
    // A number may pass the range check and still lead to no weapon, which exit code 0 alone would
    // not show.
    EXPECT_EQ(r.err.find("No weapon"), std::string::npos) << r.err;
  }
}

// A copy of the shipped assets with one data file changed.
class BadData : public testing::Test {
 protected:
  // Tests with several cases call this again for each one. Removing the old copy first gives every
  // case the shipped files, so the change made for one case cannot cause the failure expected of
  // the next.
  void SetUp() override {
    fs::remove_all(root_);
    fs::create_directories(root_);
    fs::copy(fs::path(BRAWLIX_SOURCE_DIR) / "assets/Resources", root_ / "Resources", fs::copy_options::recursive);
  }
  void TearDown() override { fs::remove_all(root_); }
  // The name may lead out of the folder: "../Shop Info" gives Resources/Tuning/../Shop Info.json,
  // which is Resources/Shop Info.json.
  std::string Tuning(const std::string& name) { return (root_ / "Resources/Tuning" / (name + ".json")).string(); }
  // Changes only the first place where `from` occurs, so a case on a repeated field hits the first
  // record, such as weapons[0]. If the shipped file no longer holds the text, the assertion fails
  // the test; otherwise the case would go on with an unchanged file.
  void Replace(const std::string& name, const std::string& from, const std::string& to) {
    std::ifstream in(Tuning(name));
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
    std::ofstream(Tuning(name)) << text;
  }
  // One folder per process, so test binaries running at the same time do not change each other's
  // copy.
  fs::path root_ = fs::temp_directory_path() / ("brawlix-bad-data-" + std::to_string(::getpid()));
};

// Bad data ends with exit code 1, where a bad option ends with 2. Each case breaks one value in
// one file, and the single line on stderr must name that file and, where the parser gets that far,
// the field.
TEST_F(BadData, EndsTheRunWithOneLineNamingTheFileAndFieldAndExitCode1) {
  struct Case {
    const char* name;
    const char* file;
    const char* from;
    const char* to;
    const char* expected;
  };
  // The numbers are picked to fail in different ways. 1e39 fits a double but not a float, and
  // 1e400 fits neither, so the parser refuses it before a field is known. 1e-45 is not zero but
  // lies below the smallest normal float. 4294967302 is 2^32 + 6, which cut to 32 bits would turn
  // back into the shipped 6 and go unnoticed. The colour has lost one of its six digits.
  const Case cases[] = {
      {"float overflow", "PlayerStats", "\"speed\": 720", "\"speed\": 1e39",
       "PlayerStats.json: field 'speed' must be a number from -3.4e38 to 3.4e38"},
      {"double overflow", "BounceConfig", "\"deltaStep\": 2", "\"deltaStep\": 1e400",
       "BounceConfig.json: not valid JSON: a number is out of range"},
      {"underflow", "BounceConfig", "\"deltaStep\": 2", "\"deltaStep\": 1e-45",
       "BounceConfig.json: field 'deltaStep' must be 0 or at least 1.2e-38"},
      {"wrapped integer", "BounceConfig", "\"bouncingTime\": 6", "\"bouncingTime\": 4294967302",
       "BounceConfig.json: field 'bouncingTime' must be an integer from -2147483648 to 2147483647"},
      {"zero", "PuppetConfig", "\"forceScale\": 2000", "\"forceScale\": 0",
       "PuppetConfig.json: field 'forceScale' must be greater than 0 and at most 20000, not 0"},
      {"not JSON", "SlowmotionConfig", "{", "{{", "SlowmotionConfig.json: not valid JSON"},
      {"bad colour", "SkinCustom", "#1b1d24", "#1b1d2", "SkinCustom.json: field 'infos[0].schemes[0].color1'"},
      {"shop price", "../Shop Info", "\"price\": 0", "\"price\": 1e39",
       "Shop Info.json: field 'weapons[0].price' must be a number from -3.4e38 to 3.4e38"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    Replace(c.file, c.from, c.to);
    // The empty scene uses no tuning: the files are checked at start-up all the same.
    for (const char* scene : {"sandbox", "empty"}) {
      Outcome r = Brawlix("--headless --seconds 4 --scene " + std::string(scene) + " --assets " + root_.string());
      EXPECT_EQ(r.status, 1) << r.err;
      EXPECT_NE(r.err.find(c.expected), std::string::npos) << r.err;
      EXPECT_EQ(Lines(r.err), 1) << r.err;
      EXPECT_TRUE(r.out.empty()) << r.out;
    }
  }
}

// Every numeric field of every tuning file, each given every kind of bad value.
TEST_F(BadData, EveryTuningFieldWithEachMutationEndsCleanlyNamingTheFileAndField) {
  // The null pointer at the end means that the field is left out altogether. Since -1 is among the
  // values, the test expects every field in these files to refuse negative numbers; a new one that
  // allows them would fail here.
  const char* mutations[] = {"1e39", "-1e39", "1e-45", "1e400", "-1", "4294967302", "\"7\"", "null", nullptr};
  int runs = 0;
  for (const char* file :
       {"PlayerStats", "EnemyStats", "PuppetConfig", "BounceConfig", "CollisionEffectConfig", "SlowmotionConfig"}) {
    std::ifstream in(fs::path(BRAWLIX_SOURCE_DIR) / "assets/Resources/Tuning" / (std::string(file) + ".json"));
    const nlohmann::json shipped = nlohmann::json::parse(in);
    // The fields come from the shipped file itself, so one added there is tested without a change
    // here.
    for (const auto& [field, value] : shipped.items()) {
      for (const char* mutation : mutations) {
        SCOPED_TRACE(std::string(file) + "." + field + " = " + (mutation ? mutation : "(missing)"));
        nlohmann::json j = shipped;
        if (mutation)
          j[field] = "@@";
        else
          j.erase(field);
        std::string text = j.dump();
        // A number like 1e400 cannot be held in the tree and written out as it stands. The field
        // therefore gets the marker "@@", and the marker's four characters, quotes included, are
        // replaced in the finished text: "speed":"@@" becomes "speed":1e400.
        if (mutation) text.replace(text.find("\"@@\""), 4, mutation);
        std::ofstream(Tuning(file)) << text;
        Outcome r = Brawlix("--headless --seconds 4 --scene empty --assets " + root_.string());
        ++runs;
        EXPECT_EQ(r.status, 1) << r.err;
        EXPECT_EQ(Lines(r.err), 1) << r.err;
        // With the folder in the text, a message that gives just the bare file name is not enough.
        EXPECT_NE(r.err.find(std::string("Resources/Tuning/") + file + ".json: "), std::string::npos) << r.err;
        // 1e400 stops the parser itself, before any field is known.
        if (mutation && std::string(mutation) == "1e400")
          EXPECT_NE(r.err.find("a number is out of range"), std::string::npos) << r.err;
        else
          EXPECT_NE(r.err.find("field '" + field + "'"), std::string::npos) << r.err;
        EXPECT_TRUE(r.out.empty()) << r.out;
      }
      // Puts the shipped content back. This matters after the last field of a file, because the
      // runs for the next file must find only one file at fault.
      std::ofstream(Tuning(file)) << shipped.dump();
    }
  }
  // Guards against loops that quietly run over nothing. There are nine mutations for each field,
  // so passing takes at least twelve fields.
  EXPECT_GT(runs, 100);
}

// The chapter and level are chosen by valid options and the fault lies in the file they lead to,
// so the exit code has to be 1 and not 2.
TEST_F(BadData, ABadLevelFileIsBadDataNotABadOption) {
  struct Case {
    const char* file;
    std::string from;
    const char* to;
    const char* args;
    const char* expected;
  };
  // The first level's health as the shipped text writes it (tuning moves the number).
  std::ifstream chapter(fs::path(BRAWLIX_SOURCE_DIR) / "assets/Resources/Chapter/Chapter 1.json");
  const std::string text((std::istreambuf_iterator<char>(chapter)), std::istreambuf_iterator<char>());
  const size_t key = text.find("\"coefficientHP\": ");
  ASSERT_NE(key, std::string::npos);
  // Cuts out the key with its value, up to the comma, newline or brace that follows. From
  // "coefficientHP": 0.5, it takes everything before the comma. The assertion above is needed
  // first, since substr throws when the key was not found.
  const std::string firstHealth = text.substr(key, text.find_first_of(",\n}", key) - key);
  // 4294967396 is 2^32 + 100, so an integer cut to 32 bits would give back the shipped reward of
  // 100 and hide the fault.
  const Case cases[] = {
      {"../Chapter/Chapter 1", firstHealth, "\"coefficientHP\": 1e39",
       "--mode story --chapter 1 --level 1",
       "Chapter 1.json: field 'levels[0].enemyWaves[0].coefficientHP' must be a number from -3.4e38 to 3.4e38"},
      {"../Chapter/Chapter 1", "\"baseReward\": 100", "\"baseReward\": 4294967396",
       "--mode story --chapter 1 --level 1",
       "Chapter 1.json: field 'baseReward' must be an integer from -2147483648 to 2147483647"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.to);
    SetUp();
    Replace(c.file, c.from, c.to);
    Outcome r = Brawlix("--headless --seconds 1 " + std::string(c.args) + " --assets " + root_.string());
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_NE(r.err.find(c.expected), std::string::npos) << r.err;
    EXPECT_EQ(Lines(r.err), 1) << r.err;
  }
}

// A level or catalogue file edited as JSON: `edit` changes the shipped text's tree.
TEST_F(BadData, LevelAndCatalogueFaultsNameTheFileAndField) {
  using Json = nlohmann::json;
  struct Case {
    const char* name;
    const char* file;
    std::function<void(Json&)> edit;
    const char* expected;
  };
  // These values are valid JSON of a usable size and break a rule of the field itself. 1e30 fits a
  // float, so the limit of 100 has to catch it, not the check on the number's range. The last two
  // prices are both below a cent but must give different messages: 0.001 has too many decimals,
  // 1e-9 is under the minimum.
  const Case cases[] = {
      {"no waves", "Chapter/Chapter 1", [](Json& j) { j["levels"][0]["enemyWaves"] = Json::array(); },
       "Chapter 1.json: field 'levels[0].enemyWaves' is empty: a level needs at least one wave"},
      {"no levels", "Chapter/Chapter 1", [](Json& j) { j["levels"] = Json::array(); },
       "Chapter 1.json: field 'levels' is empty: a chapter needs at least one level"},
      {"health past an int", "Chapter/Chapter 1",
       [](Json& j) { j["levels"][0]["enemyWaves"][0]["coefficientHP"] = 1e30; },
       "Chapter 1.json: field 'levels[0].enemyWaves[0].coefficientHP' must be above 0 and at most 100"},
      {"unknown catalogue field", "Shop Info", [](Json& j) { j["weapons"][1]["colour"] = "red"; },
       "Shop Info.json: field 'weapons[1].colour' is not a field of this record"},
      {"unknown catalogue list", "Shop Info", [](Json& j) { j["hats"] = Json::array(); },
       "Shop Info.json: field 'hats' is not a field of this record"},
      {"a tenth of a cent", "Shop Info", [](Json& j) { j["currencies"][3]["price"] = 0.001; },
       "Shop Info.json: field 'currencies[3].price' must have at most two decimals for dollars"},
      {"next to nothing", "Shop Info", [](Json& j) { j["currencies"][3]["price"] = 1e-9; },
       "Shop Info.json: field 'currencies[3].price' must be at least 0.01 for a store purchase"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    const fs::path file = root_ / "Resources" / (std::string(c.file) + ".json");
    std::ifstream in(file);
    Json j = Json::parse(in);
    // The same path is written again below, so the reading stream is closed first.
    in.close();
    c.edit(j);
    std::ofstream(file) << j.dump(1);
    Outcome r = Brawlix("--headless --seconds 1 --mode story --chapter 1 --level 1 --assets " + root_.string());
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_NE(r.err.find(c.expected), std::string::npos) << r.err;
    EXPECT_EQ(Lines(r.err), 1) << r.err;
  }
}

// A JSON tree holds a key only once, so these cases change the text and not the tree. A parser
// that quietly kept one of the two values would start the game with a number the file's editor may
// not have meant.
TEST_F(BadData, AKeyGivenTwiceIsRefusedInEveryDataFile) {
  struct Case {
    const char* file;
    const char* from;
    const char* to;
    const char* expected;
  };
  // In the second case the added 60 comes before the shipped key, so the shipped value is the
  // repeat; in the other two the added value is the repeat. Both orders must be refused.
  const Case cases[] = {
      {"PlayerStats", "\"speed\": 720", "\"speed\": 720, \"speed\": 7200",
       "PlayerStats.json: field 'speed' is given twice"},
      {"../Chapter/Chapter 1", "\"coefficientHP\": ", "\"coefficientHP\": 60, \"coefficientHP\": ",
       "Chapter 1.json: field 'levels[0].enemyWaves[0].coefficientHP' is given twice"},
      {"../Shop Info", "\"price\": 0,", "\"price\": 0, \"price\": 5,",
       "Shop Info.json: field 'weapons[0].price' is given twice"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    SetUp();
    Replace(c.file, c.from, c.to);
    Outcome r = Brawlix("--headless --seconds 1 --mode story --chapter 1 --level 1 --assets " + root_.string());
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_NE(r.err.find(c.expected), std::string::npos) << r.err;
    EXPECT_EQ(Lines(r.err), 1) << r.err;
  }
}

TEST_F(BadData, AServiceSettingsFileTooLargeIsReportedAndTheDefaultsKept) {
  const fs::path settings = root_ / "Resources/Services/Settings.json";
  // 5 << 20 is 5242880, the size the message below must give.
  fs::resize_file(settings, 5u << 20);
  Outcome r = Brawlix("--headless --scene empty --seconds 0.5 --assets " + root_.string());
  // Unlike a bad tuning file, this does not end the run: ServiceSettings::Load catches the
  // loader's exception, logs it and leaves the defaults in place.
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.err.find("Resources/Services/Settings.json: Resources: 'Services/Settings' is 5242880 bytes"),
            std::string::npos)
      << r.err;
  EXPECT_NE(r.err.find("the local defaults are used"), std::string::npos) << r.err;
}

// Both halves damage the same file, first by removing it and then by making it far too large, and
// each message must say which of the two it was.
TEST_F(BadData, AMissingOrHugeFileIsNamed) {
  fs::remove(Tuning("PuppetConfig"));
  Outcome missing = Brawlix("--headless --seconds 1 --assets " + root_.string());
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.err.find("'Tuning/PuppetConfig' not found"), std::string::npos) << missing.err;

  // Creates the file again, empty, because resize_file needs one to work on. 50 << 20 is 52428800
  // bytes, well over the 4194304 that the message allows.
  std::ofstream(Tuning("PuppetConfig")).flush();
  fs::resize_file(Tuning("PuppetConfig"), 50u << 20);
  Outcome huge = Brawlix("--headless --seconds 1 --assets " + root_.string());
  EXPECT_EQ(huge.status, 1);
  EXPECT_NE(huge.err.find("is 52428800 bytes; at most 4194304"), std::string::npos) << huge.err;
}

TEST(BadProfile, AnUnusableProfileEndsTheRunWithExitCode1AndIsLeftAlone) {
  // Noted before the runs, so that a file which was there already is not blamed on them.
  const bool journalBefore = fs::exists("/dev/null-journal");
  // Two devices and a folder: none can hold a profile, though each of the paths exists. The run
  // has to stop, not play on without saving.
  for (const char* path : {"/dev/null", "/dev/full", "/tmp"}) {
    SCOPED_TRACE(path);
    Outcome r = Brawlix("--headless --scene empty --seconds 0.1 --profile " + std::string(path));
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_NE(r.err.find("cannot open the profile '" + std::string(path) + "'"), std::string::npos) << r.err;
    EXPECT_TRUE(r.out.empty()) << r.out;
  }
  if (!journalBefore) {
    EXPECT_FALSE(fs::exists("/dev/null-journal"));
  }
  // The profile paths under /dev must not lead to a log file being made in that folder.
  EXPECT_FALSE(fs::exists("/dev/brawlix.log")) << "no engine log beside a device";
}

// Two runs share one profile: the first creates it by playing a level, the second opens it in the
// menu. What the fight alone has stored must be enough for the menu not to report the profile as
// damaged.
TEST(BadProfile, AProfileFirstMadeByAFightIsNotCalledDamagedByTheMenu) {
  const fs::path dir = fs::temp_directory_path() / ("brawlix-first-fight-" + std::to_string(::getpid()));
  // A process id can come round again, and a profile left under the same name would mean that the
  // fight is not the first to write it.
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path profile = dir / "profile.db";
  // The bot wins the first level: gold and stars stored, no menu seen.
  Outcome fight =
      Brawlix("--headless --autoplay --seconds 120 --mode story --chapter 1 --level 1 --profile " + profile.string());
  // The win is checked because the second run is meant to meet a profile with a won level in it;
  // after a loss the test would show less.
  EXPECT_NE(fight.out.find("\"outcome\":\"win\""), std::string::npos) << fight.out;
  EXPECT_EQ(fight.status, 0) << fight.err;
  Outcome menu = Brawlix("--headless --seconds 1 --profile " + profile.string());
  EXPECT_EQ(menu.status, 0) << menu.err;
  EXPECT_EQ(menu.err.find("is missing or damaged"), std::string::npos) << menu.err;
  fs::remove_all(dir);
}

// Three ways for a write to fail: a device that is always full, a folder that does not exist and a
// file system that is too small. Each must end with 1, and the last must also leave an older
// picture as it was.
TEST(ScreenshotWrites, AFailedWriteExitsWith1AndLeavesNoPartialPicture) {
  Outcome full = Brawlix("--screenshot /dev/full --at 0.1");
  EXPECT_EQ(full.status, 1) << full.err;
  EXPECT_NE(full.err.find("cannot write the screenshot '/dev/full'"), std::string::npos) << full.err;

  Outcome noFolder = Brawlix("--screenshot /nonexistent-brawlix-dir/x.png --at 0.1");
  EXPECT_EQ(noFolder.status, 1) << noFolder.err;
  EXPECT_NE(noFolder.err.find("'/nonexistent-brawlix-dir/x.png'"), std::string::npos) << noFolder.err;

  // A full disk: a private 16 KB file system, too small for the picture, holding an older one.
  if (std::system("unshare -m true 2>/dev/null") != 0) GTEST_SKIP() << "no mount namespaces here";
  // Reached only where a private mount namespace can be made; the two checks above have run in
  // either case.
  const fs::path dir = fs::temp_directory_path() / ("brawlix-full-disk-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const std::string d = dir.string();
  Outcome r;
  {
    // The small file system is mounted inside the shell's own namespace, so nothing outside sees
    // it and it goes away with the shell. The exit code is saved in rc at once, because ls and cat
    // would replace it, and is handed on at the end.
    const std::string script = "mount -t tmpfs -o size=16k none " + d + " && echo old > " + d + "/shot.png && " +
                               BRAWLIX_BUILD_DIR + "/brawlix --screenshot " + d +
                               "/shot.png --at 0.1 --size 640x360 2>/dev/null; rc=$?; ls -A " + d + "; cat " + d +
                               "/shot.png; exit $rc";
    fs::create_directories(dir);
    FILE* p = popen(("timeout -s KILL 60 unshare -m sh -c '" + script + "'").c_str(), "r");
    std::array<char, 512> buf{};
    while (p && fgets(buf.data(), buf.size(), p)) r.out += buf.data();
    int st = p ? pclose(p) : -1;
    // The status from pclose holds an exit code only if the command ended by itself. Otherwise, or
    // if it never started, -1 makes the check below fail.
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    fs::remove_all(dir);
  }
  EXPECT_EQ(r.status, 1) << r.out;
  // The name comes from ls and "old" from cat, so a picture that had been overwritten, even in
  // part, would not give this text.
  EXPECT_NE(r.out.find("shot.png\nold\n"), std::string::npos) << "only the old picture, untouched: " << r.out;
}

}  // namespace
