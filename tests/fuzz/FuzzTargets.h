#pragma once
// Every reader of outside input, each as a fuzz target: it takes any bytes and must either read
// them or refuse them the way the game refuses a bad file (its own error type or message), with
// no crash, no undefined behaviour and no other exception. The fuzz executables (FuzzMain.cpp)
// and the unit test that replays tests/data/fuzz/<name>/ share these.
#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

struct Target {
  const char* name;
  void (*run)(const std::string& input);
};

const std::vector<Target>& Targets();
const Target* FindTarget(std::string_view name);
// Once per process, before the first input: the in-memory profile, the fighter templates.
void PrepareTargets();

}  // namespace fuzz
