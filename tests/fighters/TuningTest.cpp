#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "content/JsonFields.h"
#include "content/Tuning.h"
#include "engine/platform/Resources.h"

namespace fs = std::filesystem;

namespace {

// A copy of the shipped tuning with one file replaced.
class TuningFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    root = fs::temp_directory_path() / ("brawlix-tuning-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "Resources");
    fs::copy(fs::path(BRAWLIX_SOURCE_DIR) / "assets/Resources/Tuning", root / "Resources/Tuning");
    engine::Resources::SetAssetsRoot(root.string());
    content::ResetTuning();
  }
  void TearDown() override {
    content::ResetTuning();
    engine::Resources::SetAssetsRoot(BRAWLIX_SOURCE_DIR "/assets");
    fs::remove_all(root);
  }
  void Write(const std::string& name, const std::string& text) {
    std::ofstream(root / "Resources/Tuning" / (name + ".json")) << text;
  }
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

TEST_F(TuningFiles, ShippedFilesLoad) {
  const content::Tuning& t = content::GetTuning();
  EXPECT_FLOAT_EQ(t.player.stats->speed, 720);
  EXPECT_FLOAT_EQ(t.player.maximumVelo, 16);
  EXPECT_FLOAT_EQ(t.collision->minimumScale, 12);
}

TEST_F(TuningFiles, BadFieldsNameTheFileAndTheField) {
  struct Case {
    const char* file;
    const char* text;
    const char* expected;
  };
  for (Case c : {Case{"PlayerStats", R"({"speed": 720, "scale": 0.5, "upScale": 1.5})", "PlayerStats.json: field 'maximumVelo' is missing"},
                 Case{"BounceConfig",
                      R"({"massScale": 40, "deltaStep": 2, "scale1": 1, "scale2": 1, "decreaseRate": 3,
                          "bouncingTime": "six", "veloMultipleScale": 1})",
                      "BounceConfig.json: field 'bouncingTime' must be an integer"},
                 Case{"PuppetConfig", R"({"timeStep": 0.5, )", "PuppetConfig.json: not valid JSON"}}) {
    SetUp();
    Write(c.file, c.text);
    EXPECT_NE(LoadError().find(c.expected), std::string::npos) << LoadError();
  }
}

}  // namespace
