/*
 * Writes sound and faulty level files into a folder of its own and checks what the JSON loader
 * makes of them, then loads the shipped campaign and checks its shape. Small builders nest text
 * from spawn to wave to level to chapter, so a case spells out just the part it bends. The fixture
 * points the resource root at its folder before a test and back at the source tree afterwards.
 * Load failures arrive as exceptions, whose text is compared with the expected file and field
 * path. The campaign test stands outside the fixture and sets the root itself.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "content/JsonExtension.h"
#include "content/JsonFields.h"
#include "engine/platform/Resources.h"

namespace fs = std::filesystem;

namespace {

// A complete spawn, because a missing field is an error of its own. The right hand's 4 loads as a
// sword, which the trap test reads back.
const char* kSpawn = R"({"type": 0, "skin": 1, "left": 0, "right": 4, "colorMap": 0})";

// A wave of one enemy, with parts of it replaced.
std::string Wave(const std::string& spawns = std::string("[") + kSpawn + "]", const std::string& coef = "1.0") {
  // The spawns come with their brackets. The coefficient is text, not a number, so a case can
  // write "1e30" or "-0.5" exactly as it should stand in the file.
  return R"({"enemySpawns": )" + spawns + R"(, "coefficientHP": )" + coef + "}";
}
// Waves come without their brackets, joined by commas, so "" gives an empty list; traps bring
// their own brackets.
std::string LevelJson(int id, const std::string& waves, const std::string& traps = "[]", int mission3 = 0) {
  return R"({"id": )" + std::to_string(id) + R"(, "mission3Type": )" + std::to_string(mission3) +
         R"(, "enemyWaves": [)" + waves + R"(], "traps": )" + traps + "}";
}
// Levels are passed like waves, without brackets. The id counts from 0 while the file names count
// from 1: "Chapter 1" must hold id 0.
std::string ChapterJson(int id, const std::string& levels, int background = 0) {
  return R"({"id": )" + std::to_string(id) +
         R"(, "name": "Test", "price": 0, "mission2healthLeft": 30, "mission3headshotTime": 2,
         "mission3completedSecond": 60, "baseReward": 100, "reducedBaseReward": 30, "levels": [)" +
         levels + R"(], "background": )" + std::to_string(background) + "}";
}

// An assets folder of its own for files written by the test.
class LevelFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running side by side out of each other's folder; the
    // removal clears what an earlier process with the same id may have left.
    root = fs::temp_directory_path() / ("brawlix-levels-" + std::to_string(::getpid()));
    fs::remove_all(root);
    // A file stream creates no folders, so Chapter must exist before the first Write.
    fs::create_directories(root / "Resources/Chapter");
    engine::Resources::SetAssetsRoot(root.string());
  }
  void TearDown() override {
    // The root goes back before the folder is deleted, or later tests in this process would look
    // for their assets in a folder that is gone.
    engine::Resources::SetAssetsRoot(BRAWLIX_SOURCE_DIR "/assets");
    content::ResetLevelData();
    fs::remove_all(root);
  }
  void Write(const std::string& resource, const std::string& text) {
    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // load reads it. Opening it truncates, so a test can write the same name again and again.
    std::ofstream(root / "Resources" / (resource + ".json")) << text;
  }
  template <class T>
  std::string Error(const std::string& fileName, const std::string& path) {
    // Gives the message of a failed load, or an empty string when the load succeeds. A faulty file
    // that loads after all therefore fails its test, since no expected text is found in "".
    try {
      content::JsonExtension::Load<T>(fileName, path);
    } catch (const std::exception& e) {
      return e.what();
    }
    return "";
  }
  fs::path root;
};

// Each case must fail with a message that leads from the file through zero-based indexes to the
// field. The expected text is searched for within the message, so it may stop before the message
// does.
TEST_F(LevelFiles, ChapterFaultsNameFileLevelWaveAndField) {
  const std::string ok = LevelJson(0, Wave());
  struct Case {
    std::string chapter;
    std::string expected;
  };
  // In the first case level 0 is sound and level 1 has a sound wave followed by one without
  // spawns, so the fault lies at levels[1].enemyWaves[1]. Putting faults at index 1 shows that the
  // path counts instead of naming the first entry.
  const Case cases[] = {
      {ChapterJson(0, ok + "," + LevelJson(1, Wave() + "," + Wave("[]"))),
       "field 'levels[1].enemyWaves[1].enemySpawns' is empty"},
      {ChapterJson(0, LevelJson(0, Wave(std::string("[") + kSpawn + "," + kSpawn + "," + kSpawn + "," + kSpawn + "]"))),
       "field 'levels[0].enemyWaves[0].enemySpawns' holds 4 enemies"},
      {ChapterJson(0,
                   ok + "," + LevelJson(1, Wave(R"([{"type": 3, "skin": 1, "left": 0, "right": 0, "colorMap": 0}])"))),
       "field 'levels[1].enemyWaves[0].enemySpawns[0].type' is 3, out of range 0..2"},
      {ChapterJson(0, LevelJson(0, Wave(R"([{"type": 0, "skin": 13, "left": 0, "right": 0, "colorMap": 0}])"))),
       "field 'levels[0].enemyWaves[0].enemySpawns[0].skin' is 13"},
      {ChapterJson(0, LevelJson(0, Wave(R"([{"type": 0, "skin": 1, "left": 12, "right": 0, "colorMap": 0}])"))),
       "field 'levels[0].enemyWaves[0].enemySpawns[0].left' is 12, out of range 0..11"},
      {ChapterJson(0, LevelJson(0, Wave(), R"([{"x": 0, "y": 0, "rotation": 0, "type": 2}])")),
       "field 'levels[0].traps[0].type' is 2"},
      {ChapterJson(0, LevelJson(0, Wave(), "[]", 3)), "field 'levels[0].mission3Type' is 3"},
      {ChapterJson(0, ok, 3), "field 'background' is 3"},
      {ChapterJson(0, ok + "," + LevelJson(1, Wave() + "," + Wave(std::string("[") + kSpawn + "]", "0"))),
       "field 'levels[1].enemyWaves[1].coefficientHP' must be above 0"},
      {ChapterJson(0, LevelJson(0, Wave(std::string("[") + kSpawn + "]", "-0.5"))),
       "field 'levels[0].enemyWaves[0].coefficientHP' must be above 0"},
      {ChapterJson(0, ok + "," + LevelJson(5, Wave())), "field 'levels[1].id' is 5 but must be its position 1"},
      {ChapterJson(1, ok), "field 'id' is 1 but must be its position 0"},
      {ChapterJson(0, LevelJson(0, Wave(R"([{"type": 0, "skin": 1, "left": 0, "rigth": 0, "colorMap": 0}])"))),
       "field 'levels[0].enemyWaves[0].enemySpawns[0].rigth' is not a field"},
      {ChapterJson(0, LevelJson(0, Wave(R"([{"type": 0, "skin": 1, "left": 0, "colorMap": 0}])"))),
       "field 'levels[0].enemyWaves[0].enemySpawns[0].right' is missing"},
      {ChapterJson(0, LevelJson(0, Wave(R"([{"type": "Boss", "skin": 1, "left": 0, "right": 0, "colorMap": 0}])"))),
       "field 'levels[0].enemyWaves[0].enemySpawns[0].type' must be an integer"},
      // A level without waves would be won at once, three stars and gold paid.
      {ChapterJson(0, ok + "," + LevelJson(1, "")), "field 'levels[1].enemyWaves' is empty"},
      {ChapterJson(0, ""), "field 'levels' is empty"},
      // 1e30 x 1500 health does not fit an int.
      {ChapterJson(0, LevelJson(0, Wave(std::string("[") + kSpawn + "]", "1e30"))),
       "field 'levels[0].enemyWaves[0].coefficientHP' must be above 0 and at most 100, not 1e+30"},
      {ChapterJson(0, LevelJson(0, Wave(std::string("[") + kSpawn + "]", "100.5"))),
       "field 'levels[0].enemyWaves[0].coefficientHP' must be above 0 and at most 100"},
      {ChapterJson(0, LevelJson(0, Wave(R"([{"type": 0, "skin": 1, "left": 0, "right": 0, "colorMap": 4}])"))),
       "field 'levels[0].enemyWaves[0].enemySpawns[0].colorMap' is 4, out of range 0..3"},
      {ChapterJson(0, LevelJson(0, Wave(R"([{"type": 0, "skin": 1, "left": 0, "right": 0, "colorMap": -1}])"))),
       "field 'levels[0].enemyWaves[0].enemySpawns[0].colorMap' is -1, out of range 0..3"},
      {ChapterJson(0, LevelJson(0, Wave(), R"([{"x": 3e38, "y": 0, "rotation": 0, "type": 0}])")),
       "field 'levels[0].traps[0].x' must be between -11 and 11"},
      {ChapterJson(0, LevelJson(0, Wave(), R"([{"x": 0, "y": -3e38, "rotation": 0, "type": 0}])")),
       "field 'levels[0].traps[0].y' must be between -7.3 and 10.5"},
      {ChapterJson(0, LevelJson(0, Wave(), R"([{"x": 0, "y": 0, "rotation": 3e38, "type": 0}])")),
       "field 'levels[0].traps[0].rotation' must be between -360 and 360"},
      {ChapterJson(0, LevelJson(
                          0, Wave(),
                          "[" +
                              [] {
                                // Nine traps, sound one by one, so that their number is the one
                                // thing wrong. The comma goes before each trap but the first,
                                // since JSON takes none at the end.
                                std::string t;
                                for (int i = 0; i < 9; ++i)
                                  t += std::string(i ? "," : "") + R"({"x": 0, "y": 0, "rotation": 0, "type": 1})";
                                return t;
                              }() +
                              "]")),
       "field 'levels[0].traps' holds 9 traps: a level takes at most 8"},
      // The parser would keep the last of two and hide the first.
      {ChapterJson(0, LevelJson(0, R"({"enemySpawns": [], "enemySpawns": [)" + std::string(kSpawn) +
                                       R"(], "coefficientHP": 1})")),
       "field 'levels[0].enemyWaves[0].enemySpawns' is given twice"},
      {R"({"id": 0, "id": 0})", "field 'id' is given twice"},
  };
  // The cases take turns in one file. A mismatch is recorded without leaving the loop, so one run
  // lists all the cases that fail.
  for (const Case& c : cases) {
    Write("Chapter/Chapter 1", c.chapter);
    std::string error = Error<brawlix::Chapter>("Chapter 1", "Chapter/");
    EXPECT_NE(error.find("Resources/Chapter/Chapter 1.json: " + c.expected), std::string::npos)
        << "got: " << error << "\nwanted: " << c.expected;
  }
  // The brackets balance, so this is well-formed JSON and the depth limit has to turn it down, not
  // the syntax check.
  Write("Chapter/Chapter 1", std::string(5000, '[') + std::string(5000, ']'));
  EXPECT_NE(Error<brawlix::Chapter>("Chapter 1", "Chapter/").find("Chapter 1.json: nested deeper than"),
            std::string::npos);
  // Text that breaks off after a comma must still be reported with its file name.
  Write("Chapter/Chapter 1", "{\"id\": 0, ");
  EXPECT_NE(Error<brawlix::Chapter>("Chapter 1", "Chapter/").find("Chapter 1.json: not valid JSON"), std::string::npos);
  // Chapter 2 was not written: an absent file has to throw and name its path too.
  EXPECT_NE(Error<brawlix::Chapter>("Chapter 2", "Chapter/").find("Chapter/Chapter 2"), std::string::npos);
}

TEST_F(LevelFiles, SurvivalFileNeedsTwentyFiveWavesAndJoinsPathAndNameAsTheyStand) {
  // Builds 24 waves, one short of the 25 a survival file needs.
  std::string waves;
  for (int i = 0; i < 24; ++i) {
    if (i) waves += ",";
    waves += Wave();
  }
  Write("Endless", LevelJson(0, waves));
  EXPECT_NE(Error<brawlix::Level>("Endless", "").find("Resources/Endless.json: field 'enemyWaves' holds 24 waves"),
            std::string::npos);
  // The 25th wave differs from the rest in type and coefficient, so reading it back at index 24
  // shows that the order of the file is kept.
  Write("Endless",
        LevelJson(0, waves + "," + Wave(R"([{"type": 1, "skin": 2, "left": 0, "right": 0, "colorMap": 0}])", "2.5")));
  auto a = content::JsonExtension::Load<brawlix::Level>("Endless", "");
  // Path and name are joined with nothing between them, so both calls reach the same file. An
  // added slash would break the second one; that is why chapters are loaded with "Chapter/", slash
  // included.
  auto b = content::JsonExtension::Load<brawlix::Level>("", "Endless");
  ASSERT_EQ(a->enemyWaves.size(), 25u);
  EXPECT_EQ(b->enemyWaves.size(), 25u);
  EXPECT_EQ(a->enemyWaves[24].enemySpawns[0].type, brawlix::EnemyType::Elite);
  EXPECT_FLOAT_EQ(a->enemyWaves[24].coefficientHP, 2.5f);
}

TEST_F(LevelFiles, NoTrapsIsAllowedAndTrapsKeepTheirPlace) {
  // The first level keeps the builder's empty trap list. The second has two traps, so the rotation
  // of 35 can be checked at index 1.
  Write("Chapter/Chapter 1",
        ChapterJson(
            0, LevelJson(0, Wave()) + "," + LevelJson(1, Wave(), R"([{"x": 1.5, "y": -6.3, "rotation": 0, "type": 0},
                                                    {"x": 3, "y": 7.3, "rotation": 35, "type": 0}])")));
  auto c = content::JsonExtension::Load<brawlix::Chapter>("Chapter 1", "Chapter/");
  ASSERT_EQ(c->levels.size(), 2u);
  EXPECT_TRUE(c->levels[0].traps.empty());
  ASSERT_EQ(c->levels[1].traps.size(), 2u);
  EXPECT_FLOAT_EQ(c->levels[1].traps[1].rotation, 35);
  EXPECT_EQ(c->levels[1].enemyWaves[0].enemySpawns[0].right, brawlix::WeaponType::Sword);
}

// The shipped campaign: every file loads, every level of a chapter differs, and the fights grow harder.
TEST(ShippedLevels, CampaignLoadsAndRisesInDifficulty) {
  // Root and level data are set afresh, so the test doesn't depend on which tests ran before it.
  engine::Resources::SetAssetsRoot(BRAWLIX_SOURCE_DIR "/assets");
  content::ResetLevelData();
  // A level's threat: each enemy counts one, one more for each armed hand and each rank above a
  // plain enemy (elite, boss), each trap one. Enemy health is not part of it: tools/balance sets
  // it level by level so that the win rate falls steadily, and a crowded level gets less of it.
  auto weight = [](const brawlix::Level& l) {
    // A boss with both hands armed adds 1 + 2 + 2 = 5, an elite with one weapon 1 + 1 + 1 = 3. The
    // sum relies on the enemy types being numbered 0, 1, 2 by rank.
    double w = static_cast<double>(l.traps.size());
    for (const auto& wave : l.enemyWaves)
      for (const auto& s : wave.enemySpawns)
        w += 1 + static_cast<int>(s.type) + (s.left != brawlix::WeaponType::None) +
             (s.right != brawlix::WeaponType::None);
    return w;
  };
  // Starting at 0 asks of the first chapter only that its first and last level weigh something.
  double previousFirst = 0, previousLast = 0;
  for (int n = 1; n <= content::kChapterCount; ++n) {
    SCOPED_TRACE(n);
    auto c = content::GetChapter(n);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->id, n - 1);
    ASSERT_GE(c->levels.size(), 20u);
    std::set<std::string> kinds;
    for (const brawlix::Level& l : c->levels) {
      // Two levels count as the same when coefficients, spawn types, skins, weapons, trap types
      // and trap x all agree. Color map, trap y and rotation stay out, so a level that differs in
      // nothing else is reported as a repeat.
      std::ostringstream key;
      for (const auto& w : l.enemyWaves) {
        key << w.coefficientHP << ":";
        for (const auto& s : w.enemySpawns)
          key << static_cast<int>(s.type) << static_cast<int>(s.skin) << "," << static_cast<int>(s.left) << ","
              << static_cast<int>(s.right) << ";";
      }
      for (const auto& t : l.traps) key << "T" << static_cast<int>(t.type) << t.x;
      EXPECT_TRUE(kinds.insert(key.str()).second) << "level " << l.id + 1 << " repeats another";
    }
    double first = weight(c->levels.front()), last = weight(c->levels.back());
    // With a first level of weight 4 the last must weigh more than 12, and the middle one more
    // than 4.
    EXPECT_GT(last, 3 * first);
    EXPECT_GT(weight(c->levels[c->levels.size() / 2]), first);
    // Each chapter opens and closes harder than the one before.
    EXPECT_GT(first, previousFirst);
    EXPECT_GT(last, previousLast);
    previousFirst = first;
    previousLast = last;
    // A replay is paid from the reduced reward, so it must stay below that of a first win.
    EXPECT_LT(c->reducedBaseReward, c->baseReward);
  }
  // The very first fight is gentle: one unarmed plain enemy, no traps.
  const brawlix::Level& first = content::GetChapter(1)->levels[0];
  // The sizes are asserted before the indexing below, which would otherwise read past an empty
  // list.
  ASSERT_EQ(first.enemyWaves.size(), 1u);
  ASSERT_EQ(first.enemyWaves[0].enemySpawns.size(), 1u);
  EXPECT_EQ(first.enemyWaves[0].enemySpawns[0].type, brawlix::EnemyType::Creeps);
  EXPECT_EQ(first.enemyWaves[0].enemySpawns[0].right, brawlix::WeaponType::None);
  EXPECT_TRUE(first.traps.empty());
  EXPECT_FLOAT_EQ(first.enemyWaves[0].coefficientHP, 9.5f);
  auto endless = content::GetEndless();
  // Survival goes round after 25 waves, so the shipped file needs at least that many.
  ASSERT_GE(endless->enemyWaves.size(), 25u);
  EXPECT_GT(endless->enemyWaves.back().coefficientHP, endless->enemyWaves.front().coefficientHP);
}

}  // namespace
