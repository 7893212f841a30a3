/*
 * Checks how the game's tuning files are loaded and refused. The fixture gives each test its own
 * copy of the shipped Tuning folder, points the resource root at it and drops the tuning already
 * loaded, so the next GetTuning reads that copy. A test then damages one file and compares the
 * DataError text, which LoadError turns into a string, with the part it expects. The table-driven
 * tests call SetUp again inside their loops, so each case starts from unharmed files. The root and
 * the loaded tuning are shared by the whole process, so TearDown has to put both back.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "content/JsonFields.h"
#include "content/Skins.h"
#include "content/Tuning.h"
#include "engine/platform/Resources.h"

namespace fs = std::filesystem;

namespace {

// A copy of the shipped tuning with one file replaced.
class TuningFiles : public ::testing::Test {
 protected:
  // Besides gtest's own call, the tests call this once per case, so it must work with a folder
  // already there: the old copy is removed first, since fs::copy with no options fails on files
  // that exist. Without the recursive option it copies the files directly in Tuning, not its
  // subfolders.
  void SetUp() override {
    // The process id keeps test processes running side by side out of each other's folder.
    root = fs::temp_directory_path() / ("brawlix-tuning-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "Resources");
    fs::copy(fs::path(BRAWLIX_SOURCE_DIR) / "assets/Resources/Tuning", root / "Resources/Tuning");
    engine::Resources::SetAssetsRoot(root.string());
    content::ResetTuning();
  }
  // The root goes back to the source tree before the folder is deleted, so a later test in this
  // process does not look for its resources in a folder that is gone.
  void TearDown() override {
    content::ResetTuning();
    engine::Resources::SetAssetsRoot(BRAWLIX_SOURCE_DIR "/assets");
    fs::remove_all(root);
  }
  // Replaces the whole file; the name comes without its extension. The temporary stream is
  // destroyed at the end of the statement, so the text is flushed and closed before the loader
  // opens the file.
  void Write(const std::string& name, const std::string& text) {
    std::ofstream(root / "Resources/Tuning" / (name + ".json")) << text;
  }
  // Gives the DataError's text, or an empty string when the load succeeds. An empty string
  // contains none of the expected texts, so a bad file that loads fails its case. Another type of
  // exception is not caught here and fails the test itself.
  std::string LoadError() {
    try {
      content::GetTuning();
    } catch (const content::DataError& e) {
      return e.what();
    }
    return "";
  }
  fs::path root;
};

// These numbers mirror the shipped files, so a change of balance there has to be made here too.
// The float comparisons allow a few units in the last place, because values such as 1.15 have no
// exact float form.
TEST_F(TuningFiles, ShippedFilesLoad) {
  const content::Tuning& t = content::GetTuning();
  EXPECT_FLOAT_EQ(t.player.stats->speed, 720);
  EXPECT_FLOAT_EQ(t.player.maximumVelo, 16);
  EXPECT_FLOAT_EQ(t.collision->minimumScale, 12);
  ASSERT_EQ(t.weapons.size(), 13u);
  // A weapon that leaves out its place in the hand holds it out of the fist, tipped forward.
  const content::WeaponTuning& knife = t.weapons.at("Knife");
  EXPECT_EQ(knife.material, brawlix::WeaponMaterial::Dagger);
  EXPECT_FLOAT_EQ(knife.damageScale, 1.15f);
  EXPECT_EQ(knife.ability, content::WeaponTuning::Ability::None);
  EXPECT_FLOAT_EQ(knife.holdAt.y, -0.3f);
  EXPECT_FLOAT_EQ(knife.holdTurn, 198);
  const content::WeaponTuning& scepter = t.weapons.at("Scepter");
  EXPECT_EQ(scepter.ability, content::WeaponTuning::Ability::Lifesteal);
  EXPECT_FLOAT_EQ(scepter.abilityValue, 0.05f);
  EXPECT_EQ(scepter.abilityChance, 30);
}

TEST_F(TuningFiles, BadFieldsNameTheFileAndTheField) {
  struct Case {
    const char* file;
    const char* text;
    const char* expected;
  };
  // Each case replaces one whole file and leaves the others as shipped. The last two cases also
  // pin the order of reading: both texts lack Glove, but when Knife itself lacks damageScale the
  // error names Knife, so Knife is read before the absence of Glove is noticed.
  for (Case c : {Case{"PlayerStats", R"({"speed": 720, "scale": 0.5, "upScale": 1.5})",
                      "PlayerStats.json: field 'maximumVelo' is missing"},
                 Case{"BounceConfig",
                      R"({"massScale": 40, "deltaStep": 2, "scale1": 1, "scale2": 1, "decreaseRate": 3,
                          "bouncingTime": "six", "veloMultipleScale": 1})",
                      "BounceConfig.json: field 'bouncingTime' must be an integer"},
                 Case{"PuppetConfig", R"({"timeStep": 0.5, )", "PuppetConfig.json: not valid JSON"},
                 Case{"Weapons", R"({"Knife": {"material": "Dagger", "level": 1, "damageScale": 1, "zoneRadius": 1}})",
                      "Weapons.json: field 'Glove' is missing"},
                 Case{"Weapons", R"({"Knife": {"material": "Dagger", "level": 1, "zoneRadius": 1}})",
                      "Weapons.json: field 'Knife.damageScale' is missing"}}) {
    // Restores the file the case before has broken; otherwise its error could come up first and
    // hide the one expected now.
    SetUp();
    Write(c.file, c.text);
    // The second LoadError runs only when the check fails, because gtest evaluates the streamed
    // message only then.
    EXPECT_NE(LoadError().find(c.expected), std::string::npos) << LoadError();
  }
}

// Each mutation of one field of a shipped file, and what the loader answers.
TEST_F(TuningFiles, ValuesOutsideTheirRangeAreRefusedNamingTheFieldAndTheRange) {
  struct Case {
    const char* file;
    const char* field;
    // Raw JSON text put in place of the old value, so a string has to bring its own quotes, as
    // "Glass" does.
    const char* value;
    // A part of the message, not all of it; many rows leave out the file name, which the loop
    // checks separately.
    const char* expected;
  };
  // The integer rows show why the range must be checked before narrowing: 4294967302 is 2^32 + 6,
  // which cut to 32 bits would become 6 and pass the 0 to 60 check. Values that fit an int but not
  // the field, such as 61, get the field's own range in the message instead of the int's.
  const Case cases[] = {
      // Too large for a float: finite as a double, infinite after the cast.
      {"PlayerStats", "speed", "1e39", "field 'speed' must be a number from -3.4e38 to 3.4e38, not 1e+39"},
      {"PlayerStats", "speed", "1e308", "field 'speed' must be a number from -3.4e38 to 3.4e38"},
      {"PlayerStats", "speed", "-1e300", "field 'speed' must be a number from -3.4e38 to 3.4e38"},
      // Too small: a denormal float that is not 0.
      {"BounceConfig", "deltaStep", "1e-45", "field 'deltaStep' must be 0 or at least 1.2e-38 in size, not 1e-45"},
      // Too large for a double: the parser itself refuses, and the file is still named.
      {"BounceConfig", "deltaStep", "1e400", "BounceConfig.json: not valid JSON: a number is out of range"},
      {"PuppetConfig", "forceScale", "-1e396", "PuppetConfig.json: not valid JSON: a number is out of range"},
      // Integers that used to wrap.
      {"BounceConfig", "bouncingTime", "4294967302", "field 'bouncingTime' must be an integer from -2147483648 to"},
      {"BounceConfig", "bouncingTime", "2147483648",
       "must be an integer from -2147483648 to 2147483647, not 2147483648"},
      {"BounceConfig", "bouncingTime", "-9223372036854775808", "must be an integer from -2147483648 to 2147483647"},
      {"BounceConfig", "bouncingTime", "18446744073709551615", "must be an integer from -2147483648 to 2147483647"},
      {"BounceConfig", "bouncingTime", "61", "field 'bouncingTime' must be an integer from 0 to 60, not 61"},
      {"BounceConfig", "bouncingTime", "-1", "field 'bouncingTime' must be an integer from 0 to 60, not -1"},
      // Zero, negative and absurd values of every kind of field.
      {"PlayerStats", "speed", "0", "field 'speed' must be greater than 0 and at most 10000, not 0"},
      {"PlayerStats", "scale", "-0.5", "field 'scale' must be greater than 0 and at most 10, not -0.5"},
      {"PlayerStats", "maximumVelo", "0", "field 'maximumVelo' must be greater than 0"},
      {"PlayerStats", "upScale", "-1", "field 'upScale' must be greater than 0"},
      {"EnemyStats", "speed", "-320", "EnemyStats.json: field 'speed' must be greater than 0"},
      {"EnemyStats", "scale", "0", "EnemyStats.json: field 'scale' must be greater than 0"},
      {"PuppetConfig", "timeStep", "0", "field 'timeStep' must be from 0.01 to 10, not 0"},
      {"PuppetConfig", "forceScale", "-2000", "field 'forceScale' must be greater than 0 and at most 20000"},
      {"PuppetConfig", "forceScale", "2e9", "field 'forceScale' must be greater than 0 and at most 20000, not 2e+09"},
      {"BounceConfig", "massScale", "0", "field 'massScale' must be greater than 0"},
      {"BounceConfig", "deltaStep", "0", "field 'deltaStep' must be from 0.1 to 100, not 0"},
      {"BounceConfig", "scale1", "-1", "field 'scale1' must be greater than 0"},
      {"BounceConfig", "scale2", "0", "field 'scale2' must be greater than 0"},
      {"BounceConfig", "decreaseRate", "-35", "field 'decreaseRate' must be from 0 to 1000, not -35"},
      {"BounceConfig", "veloMultipleScale", "40", "field 'veloMultipleScale' must be from 0 to 3, not 40"},
      {"CollisionEffectConfig", "minimumScale", "0", "field 'minimumScale' must be greater than 0"},
      {"CollisionEffectConfig", "increasingRate", "-1.2", "field 'increasingRate' must be from 0 to 20"},
      {"CollisionEffectConfig", "weaponScale", "-0.6", "field 'weaponScale' must be from 0 to 10"},
      {"CollisionEffectConfig", "bloodTearThreshold", "-6", "field 'bloodTearThreshold' must be from 0 to 100"},
      {"SlowmotionConfig", "slowMaxScale", "1.5", "field 'slowMaxScale' must be greater than 0 and at most 1"},
      {"SlowmotionConfig", "deltaMultipleScale", "0", "field 'deltaMultipleScale' must be greater than 0"},
      {"SlowmotionConfig", "f", "-40", "field 'f' must be greater than 0 and at most 1000"},
      // Weapons: the first weapon holding the field takes the value.
      {"Weapons", "material", R"("Glass")",
       "field 'Knife.material' must be one of Steel, Dagger, Wood, Other, not \"Glass\""},
      {"Weapons", "level", "11", "field 'Knife.level' must be an integer from 1 to 10, not 11"},
      {"Weapons", "damageScale", "0", "field 'Knife.damageScale' must be greater than 0 and at most 20, not 0"},
      {"Weapons", "needFlip", "1", "field 'Knife.needFlip' must be true or false"},
      {"Weapons", "x", "9", "field 'Knife.zoneCentre.x' must be from -5 to 5, not 9"},
      {"Weapons", "zoneRadius", "-0.7", "field 'Knife.zoneRadius' must be greater than 0 and at most 10, not -0.7"},
      {"Weapons", "holdTurn", "720", "field 'Glove.holdTurn' must be from -360 to 360, not 720"},
      {"Weapons", "ability", R"("Fire")",
       "field 'Sword.ability' must be one of None, Block, BonusDamage, Lifesteal, Stun"},
      {"Weapons", "abilityChance", "0", "field 'Sword.abilityChance' must be an integer from 1 to 100, not 0"},
      {"Weapons", "abilityValue", "-2", "field 'Gauntlet.abilityValue' must be greater than 0 and at most 20, not -2"},
  };
  const fs::path shipped = fs::path(BRAWLIX_SOURCE_DIR) / "assets/Resources/Tuning";
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + "." + c.field + " = " + c.value);
    SetUp();
    std::ifstream in(shipped / (std::string(c.file) + ".json"));
    // The extra parentheses around the first iterator keep this from being parsed as the
    // declaration of a function.
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The search needs the shipped files' spelling, with one space after the colon. It takes the
    // first match in the file, at whatever depth: "x" is found inside Knife's zoneCentre.
    const std::string key = std::string("\"") + c.field + "\": ";
    const size_t at = text.find(key);
    // Ends the whole test, not just this case, when a field was renamed or the file could not be
    // read, since there is then nothing to replace.
    ASSERT_NE(at, std::string::npos);
    const size_t from = at + key.size();
    // The old value runs up to the next comma, line end or closing brace, so `"speed": 720,` with
    // the value 0 becomes `"speed": 0,`. This suits numbers, booleans and plain strings, but not
    // objects, arrays or strings holding a comma.
    text.replace(from, text.find_first_of(",\n}", from) - from, c.value);
    Write(c.file, text);
    const std::string error = LoadError();
    EXPECT_NE(error.find(std::string(c.file) + ".json"), std::string::npos) << error;
    EXPECT_NE(error.find(c.expected), std::string::npos) << error;
  }
}

TEST_F(TuningFiles, MissingEmptyHugeAndDeepFilesAreRefusedNamingTheFile) {
  struct Case {
    const char* name;
    // Gets the path of the fresh PuppetConfig copy and damages it in place; the other files stay
    // as shipped.
    std::function<void(const fs::path&)> make;
    const char* expected;
  };
  // The size row can be worked out: 50 << 20 is 52428800 bytes, against a limit of 4194304, which
  // is 4 << 20. The nested row never closes its 100000 brackets, yet must be refused for its
  // depth, so the depth check has to act before the parser reaches the end of the text.
  const Case cases[] = {
      {"missing", [](const fs::path& f) { fs::remove(f); }, "'Tuning/PuppetConfig' not found"},
      {"empty", [](const fs::path& f) { std::ofstream(f).flush(); }, "PuppetConfig.json: not valid JSON"},
      // Sparse: 50 MB that must be refused by its size, never read.
      {"50 MB", [](const fs::path& f) { fs::resize_file(f, 50u << 20); }, "is 52428800 bytes; at most 4194304"},
      {"nested", [](const fs::path& f) { std::ofstream(f) << std::string(100000, '['); },
       "PuppetConfig.json: nested deeper than 10 levels"},
      {"an array", [](const fs::path& f) { std::ofstream(f) << "[1, 2]"; },
       "PuppetConfig.json: the top level must be an object"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    c.make(root / "Resources/Tuning/PuppetConfig.json");
    const std::string error = LoadError();
    EXPECT_NE(error.find(c.expected), std::string::npos) << error;
  }
}

// Inputs a fuzzer found or that are known to upset JSON readers: each must load or be refused
// with a DataError, never crash, hang or throw anything else.
TEST_F(TuningFiles, FuzzReproducersLoadOrFailCleanly) {
  const fs::path dir = fs::path(BRAWLIX_SOURCE_DIR) / "tests/data/fuzz/tuning";
  int inputs = 0;
  for (const auto& entry : fs::directory_iterator(dir)) {
    SCOPED_TRACE(entry.path().filename().string());
    ++inputs;
    // Every input stands in for each of these files in turn, so it passes through the readers of
    // plain numbers, of integers and of the skin schemes.
    for (const char* file : {"PlayerStats", "BounceConfig", "SkinCustom"}) {
      SetUp();
      // The skin schemes are held apart from the tuning, and SetUp resets only the tuning.
      content::ResetSkinSchemes();
      fs::copy_file(entry.path(), root / "Resources/Tuning" / (std::string(file) + ".json"),
                    fs::copy_options::overwrite_existing);
      try {
        content::GetTuning();
        // Reached only when GetTuning did not throw.
        content::SkinSchemes();
      } catch (const content::DataError&) {
      } catch (const std::exception& e) {
        // Records the failure and goes on, so one run shows every input that behaves badly.
        ADD_FAILURE() << file << ": not a DataError: " << e.what();
      }
      // TearDown does not reset the schemes, so what this input left must be dropped here, before
      // another test can see it.
      content::ResetSkinSchemes();
    }
  }
  // Without this an empty folder would let the test pass having tried nothing.
  EXPECT_GT(inputs, 0) << "no reproducers in " << dir;
}

}  // namespace
