/*
 * Checks how Resources maps a short path to a text under the assets root, which paths and sizes it
 * refuses, and how it finds that root from the path of the executable. The fixture builds a small
 * assets tree in a temp folder, points the static root at it and puts the old root back
 * afterwards. Refusals arrive as exceptions, and the tests compare parts of their messages. The
 * search tests build their own tree or use the real one.
 */
#include "engine/platform/Resources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "TempDir.h"

namespace fs = std::filesystem;
using engine::Resources;

namespace {

// Creates the parent folders first, because an ofstream does not, and would fail without a word.
void Write(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

// The message of what `f` throws as std::runtime_error, or "" if it does not throw.
template <typename F>
std::string ErrorOf(F&& f) {
  // Another exception type is not caught here and so fails the test, which pins the type as well
  // as the text.
  try {
    f();
  } catch (const std::runtime_error& e) {
    return e.what();
  }
  return "";
}

class ResourcesTest : public testing::Test {
 protected:
  void SetUp() override {
    // The root is static, so it is saved before the change and restored in TearDown.
    saved_ = Resources::AssetsRoot();
    Write(root_ / "Resources/levels/one.json", "{\"waves\": 3}");
    Write(root_ / "Resources/notes.txt", "plain\ntext");
    Write(root_ / "Resources/both.json", "json wins");
    Write(root_ / "Resources/both.txt", "txt loses");
    Write(dir_.Path() / "secret.txt", "outside the assets");
    Resources::SetAssetsRoot(root_.string());
  }
  void TearDown() override { Resources::SetAssetsRoot(saved_); }

  TempDir dir_;
  // Initialised from dir_, so it must be declared after it.
  fs::path root_ = dir_.Path() / "assets";
  std::string saved_;
};

TEST_F(ResourcesTest, LoadsJsonBeforeTxtByPathWithoutExtension) {
  EXPECT_EQ(Resources::LoadText("levels/one"), "{\"waves\": 3}");
  EXPECT_EQ(Resources::LoadText("notes"), "plain\ntext");
  EXPECT_EQ(Resources::LoadText("both"), "json wins");
}

TEST_F(ResourcesTest, MissingResourceThrowsNamingThePath) {
  // A file that exists is still missing when named with its extension, and a folder is no
  // resource.
  for (const char* path : {"levels/missing", "levels/one.json", "levels"}) {
    SCOPED_TRACE(path);
    EXPECT_NE(ErrorOf([&] { Resources::LoadText(path); }).find(std::string("'") + path + "'"), std::string::npos);
  }
}

TEST_F(ResourcesTest, AFileAboveTheSizeLimitIsRefusedBeforeItIsRead) {
  const fs::path big = root_ / "Resources/big.json";
  Write(big, "");
  fs::resize_file(big, Resources::kMaxTextBytes + 1);  // sparse: costs nothing to make
  const std::string error = ErrorOf([] { Resources::LoadText("big"); });
  EXPECT_NE(error.find("'big' is 4194305 bytes; at most 4194304"), std::string::npos) << error;
  // Exactly 4194304 bytes must still load, so the limit is inclusive; one byte more was refused
  // above.
  fs::resize_file(big, Resources::kMaxTextBytes);
  EXPECT_EQ(Resources::LoadText("big").size(), Resources::kMaxTextBytes);
  // The second argument replaces the default limit: the text of levels/one has 12 bytes, more than
  // 5.
  EXPECT_NE(ErrorOf([] { Resources::LoadText("levels/one", 5); }).find("at most 5"), std::string::npos);
}

TEST_F(ResourcesTest, PathsThatLeaveTheAssetsFolderAreRefused) {
  // The second path climbs from levels through Resources and assets into the temp folder, where
  // SetUp put secret.txt. Without the check it would find a real file.
  for (const char* path : {"../secret", "levels/../../../secret", "/etc/passwd", "..", ""}) {
    SCOPED_TRACE(path);
    const std::string load = ErrorOf([&] { Resources::LoadText(path); });
    const std::string asset = ErrorOf([&] { Resources::AssetPath(path); });
    EXPECT_FALSE(load.empty());
    EXPECT_FALSE(asset.empty());
    if (*path) {
      EXPECT_NE(load.find(std::string("'") + path + "'"), std::string::npos) << load;
    }
  }
}

TEST_F(ResourcesTest, AssetPathIsUnderTheRoot) {
  EXPECT_EQ(fs::path(Resources::AssetPath("fonts/DejaVuSans.ttf")), root_ / "fonts/DejaVuSans.ttf");
  Resources::SetAssetsRoot("");
  EXPECT_NE(ErrorOf([] { Resources::LoadText("notes"); }).find("'notes'"), std::string::npos);
}

TEST(ResourcesFind, PrefersAssetsBesideTheExecutableThenLooksUpTheTree) {
  TempDir dir;
  const fs::path game = dir.Path() / "game";
  // No such file is created; the search has just this path to work from.
  const std::string exe = (game / "build/bin/brawlix").string();
  fs::create_directories(game / "build/bin");
  // A search up the tree may leave the temp folder and find assets elsewhere on the machine, so
  // only a result inside it counts as wrong.
  EXPECT_FALSE(Resources::FindAssetsRoot(exe).has_value() &&
               fs::path(*Resources::FindAssetsRoot(exe)).string().starts_with(dir.Path().string()));

  // Folders are added from the farthest to the nearest, so each step shows that a closer one takes
  // over while the older ones still exist.
  fs::create_directories(game / "assets/Resources");  // the source tree
  EXPECT_EQ(Resources::FindAssetsRoot(exe), (game / "assets").string());
  fs::create_directories(game / "build/assets/Resources");  // the build tree's copy
  EXPECT_EQ(Resources::FindAssetsRoot(exe), (game / "build/assets").string());
  fs::create_directories(game / "build/bin/assets");  // no Resources inside: not an assets folder
  EXPECT_EQ(Resources::FindAssetsRoot(exe), (game / "build/assets").string());
  fs::create_directories(game / "build/bin/assets/Resources");
  EXPECT_EQ(Resources::FindAssetsRoot(exe), (game / "build/bin/assets").string());
}

TEST(ResourcesFind, FindsTheGameAssetsFromThisTestBinary) {
  // No slash: located through /proc/self/exe, as when started from PATH.
  const auto found = Resources::FindAssetsRoot("test_engine_platform");
  ASSERT_TRUE(found.has_value());
  // Which of the two is found depends on whether the build tree has its own copy.
  EXPECT_TRUE(*found == BRAWLIX_BUILD_DIR "/assets" || *found == BRAWLIX_SOURCE_DIR "/assets") << *found;
}

}  // namespace
