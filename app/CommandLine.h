#pragma once
// Checks of the command line's values, so a careless value is refused with one line naming the
// option and what it allows instead of silently becoming a default, a wrapped number or a run
// that never ends. Only app/main.cpp includes this (it pulls in CLI11).
#include <CLI/CLI.hpp>

#include <optional>
#include <string>

#include "content/RunSettings.h"

namespace brawlix {

// Exit codes of the executable: data it was given is bad (a tuning file, a profile), or an
// option is.
inline constexpr int kExitBadData = 1;
inline constexpr int kExitBadOption = 2;

// A plain decimal number (no "inf", "nan", hex or empty text) from `low` to `high`.
CLI::Validator NumberFrom(double low, double high);
// An unsigned 64-bit integer written in decimal digits only ("-1" and "1e23" are refused).
CLI::Validator Seed64();
// A decimal integer from `low` to `high`.
CLI::Validator IntegerFrom(int low, int high);
// Refuses the empty text: "--profile ''" must not quietly mean the player's default profile.
CLI::Validator NotEmpty();

// Parses the command line. Nothing (go on), or the code to exit with: 0 after --help, 2 after
// a bad option, with one line on stderr.
std::optional<int> ParseCommandLine(CLI::App& cli, int argc, char** argv);

// A run that never ends on its own: a day at most.
inline constexpr double kMaxRunSeconds = 86400;

// What the options ask of the run (the scene's own part goes to content::RunSettings).
struct Options {
  bool headless = false;
  double seconds = -1;
  unsigned long long seed = 1;
  std::string profile;
  std::string assets;
  std::string scene = "Menu";
  std::string screenshot;
  std::string icon;
  double at = 0;
  std::string size = "1280x720";
  int width = 1280, height = 720;
  bool firstFrame = false;
  std::string drive;
  bool dumpUi = false;
  std::string services;
  bool verbose = false;
  std::string now;
  std::string botSkill = "normal";
  std::string record;
  std::string replay;
  std::string clip;
  std::string tutorial;
  std::string weapons;
};

// Declares every option of the executable on `cli`, to be read into `o` and `run`.
void AddOptions(CLI::App& cli, Options& o, content::RunSettings& run);
// After a parse: checks what one option says about another and fills in what needs more than
// one option's text (the size, the weapons). Nothing, or the line that refuses the command line.
std::optional<std::string> FinishOptions(const CLI::App& cli, Options& o, content::RunSettings& run);

// Why `path` cannot be the assets folder (missing, not a folder, no Resources/ inside), or nothing.
std::optional<std::string> AssetsFolderProblem(const std::string& path);

}  // namespace brawlix
