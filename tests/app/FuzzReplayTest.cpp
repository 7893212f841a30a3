// Every input a fuzz target once failed on, replayed through the same target: each must be read
// or refused cleanly (run under the sanitizer build, undefined behaviour fails the suite too).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/fuzz/FuzzTargets.h"

namespace fs = std::filesystem;

namespace {

std::string Read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(FuzzReplay, KeptFindingsAndSeedsOfEveryTargetReadOrAreRefusedCleanly) {
  fuzz::PrepareTargets();
  int inputs = 0;
  for (const fuzz::Target& t : fuzz::Targets()) {
    for (const char* folder : {"tests/data/fuzz", "tests/fuzz/corpus"}) {
      const fs::path dir = fs::path(BRAWLIX_SOURCE_DIR) / folder / t.name;
      if (!fs::is_directory(dir)) continue;
      for (const auto& entry : fs::directory_iterator(dir)) {
        if (!entry.is_regular_file() || entry.path().extension() == ".md") continue;
        SCOPED_TRACE(entry.path().string());
        EXPECT_NO_THROW(t.run(Read(entry.path())));
        ++inputs;
      }
    }
  }
  // Every target has at least its seeds.
  EXPECT_GE(inputs, static_cast<int>(fuzz::Targets().size()));
}

TEST(FuzzReplay, EveryTargetHasSeeds) {
  for (const fuzz::Target& t : fuzz::Targets()) {
    const fs::path dir = fs::path(BRAWLIX_SOURCE_DIR) / "tests/fuzz/corpus" / t.name;
    EXPECT_TRUE(fs::is_directory(dir) && !fs::is_empty(dir)) << t.name;
  }
}

}  // namespace
