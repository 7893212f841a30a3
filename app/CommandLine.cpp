/*
 * Declares the program's options on a CLI11 parser and checks their values more strictly than
 * plain conversion would. The calls go in order: AddOptions binds each option to a field of
 * Options or RunSettings, ParseCommandLine fills those fields or yields an exit status, and
 * FinishOptions handles what needs custom splitting or a look at several options together. The
 * validators follow CLI11's convention that an empty string accepts the value and any other text
 * is the error. Because the bindings are references, both structs must outlive the parse.
 */
#include "app/CommandLine.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <type_traits>
#include <vector>

#include "content/Weapons.h"

namespace brawlix {
namespace {

// %g drops trailing zeros, so a limit reads 0.5 rather than 0.500000. It keeps six significant
// digits, so 1000000 would read 1e+06.
std::string Shown(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", v);
  return buf;
}

// The whole text, or nothing: "5s" and " 5" are not numbers.
template <typename T>
bool ParseWhole(const std::string& text, T& out) {
  if (text.empty()) return false;
  const char* end = text.data() + text.size();
#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 170000
  // libc++ before 17 (the browser build) has no floating-point from_chars.
  if constexpr (std::is_floating_point_v<T>) {
    // strtod would skip leading spaces and accept a plus sign. from_chars does neither, so both
    // are refused here to keep the builds alike.
    if (std::isspace(static_cast<unsigned char>(text[0])) || text[0] == '+') return false;
    char* stop = nullptr;
    // strtod sets errno on overflow but does not clear it on success, so an older error would
    // otherwise be taken for this one.
    errno = 0;
    out = static_cast<T>(std::strtod(text.c_str(), &stop));
    return errno == 0 && stop == end;
  } else
#endif
  {
    auto [p, ec] = std::from_chars(text.data(), end, out);
    // For "5s" the conversion succeeds but stops at the "s", so only the comparison with the end
    // refuses it. A value too large for T fails through ec.
    return ec == std::errc() && p == end;
  }
}

}  // namespace

CLI::Validator NumberFrom(double low, double high) {
  const std::string allowed = "must be a number from " + Shown(low) + " to " + Shown(high);
  // The lambda copies the limits and the message, because the validator is used long after this
  // function has returned.
  return CLI::Validator(
      [=](std::string& text) -> std::string {
        double v = 0;
        // from_chars accepts "inf" and "nan". NaN compares false with both limits and would pass
        // the range check, hence isfinite.
        if (!ParseWhole(text, v) || !std::isfinite(v) || v < low || v > high) return allowed + ", not '" + text + "'";
        return {};
      },
      "NUMBER:" + Shown(low) + ".." + Shown(high));
}

CLI::Validator Seed64() {
  return CLI::Validator(
      [](std::string& text) -> std::string {
        // An empty text has no wrong character and is refused by ParseWhole, as is
        // 18446744073709551616, one past the largest value.
        std::uint64_t v = 0;
        // from_chars of an unsigned type takes no sign, so "-1" cannot wrap around.
        if (text.find_first_not_of("0123456789") != std::string::npos || !ParseWhole(text, v))
          return "must be a whole number from 0 to 18446744073709551615, not '" + text + "'";
        return {};
      },
      "UINT64");
}

CLI::Validator IntegerFrom(int low, int high) {
  const std::string allowed = "must be a whole number from " + std::to_string(low) + " to " + std::to_string(high);
  return CLI::Validator(
      [=](std::string& text) -> std::string {
        int v = 0;
        // "2.5" is refused rather than cut to 2, since the conversion stops at the point before
        // the end of the text.
        if (!ParseWhole(text, v) || v < low || v > high) return allowed + ", not '" + text + "'";
        return {};
      },
      "INT:" + std::to_string(low) + ".." + std::to_string(high));
}

CLI::Validator NotEmpty() {
  return CLI::Validator([](std::string& text) -> std::string { return text.empty() ? "must not be empty" : ""; },
                        "TEXT");
}

// An empty result means carry on; a number is the status to exit with at once. The help and
// version requests are exceptions derived from ParseError, so they must be caught first or they
// would be reported as bad options.
std::optional<int> ParseCommandLine(CLI::App& cli, int argc, char** argv) {
  try {
    cli.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return cli.exit(e);
  } catch (const CLI::CallForAllHelp& e) {
    return cli.exit(e);
  } catch (const CLI::CallForVersion& e) {
    return cli.exit(e);
  } catch (const CLI::ParseError& e) {
    std::fprintf(stderr, "brawlix: %s\n", e.what());
    return kExitBadOption;
  }
  return std::nullopt;
}

namespace {

bool ParseSize(const std::string& s, int& w, int& h) {
  // from_chars rather than sscanf: a long digit run must fail, not wrap or clamp.
  const char* end = s.data() + s.size();
  auto [afterW, ew] = std::from_chars(s.data(), end, w);
  // The test against the end has to come before the character is read, for a text such as "1280"
  // with nothing after the number.
  if (ew != std::errc() || afterW == end || (*afterW != 'x' && *afterW != 'X')) return false;
  auto [afterH, eh] = std::from_chars(afterW + 1, end, h);
  // The second number must reach the end, so "1280x720p" fails. Negative numbers do parse and are
  // stopped by the lower limit. Width and height may already have been overwritten when this
  // returns false.
  return eh == std::errc() && afterH == end && w >= 16 && h >= 16 && w <= 8192 && h <= 8192;
}

// "4" or "4,7": one or two weapon numbers; every part checked, an empty one too ("1,,2", ",").
std::optional<std::string> ReadWeapons(const std::string& text, std::vector<int>& out) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (;;) {
    size_t comma = text.find(',', start);
    // "4,7" gives "4" and "7", while "1,,2" gives three parts whose empty middle one ParseWhole
    // refuses. Text without a comma is one part.
    parts.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  const std::string allowed = "must be a whole number from 0 to " + std::to_string(content::kLastWeaponNumber);
  std::vector<int> weapons;
  for (const std::string& part : parts) {
    int v = 0;
    if (!ParseWhole(part, v) || v < 0 || v > content::kLastWeaponNumber)
      return "--weapons: " + allowed + ", not '" + part + "'";
    weapons.push_back(v);
  }
  if (weapons.size() > 2)
    return "--weapons: takes one or two weapon numbers (left,right), not " + std::to_string(weapons.size()) + " in '" +
           text + "'";
  // Assigned only after every check has passed, so a refused text leaves the caller's list as it
  // was.
  out = std::move(weapons);
  return std::nullopt;
}

}  // namespace

void AddOptions(CLI::App& cli, Options& o, content::RunSettings& run) {
  cli.add_flag("--headless", o.headless, "Run without a window and print a JSON summary");
  // A day at most: a longer run is a typo, and "inf" would never return.
  cli.add_option("--seconds", o.seconds, "Stop after this many seconds of real (headless: simulated) time")
      ->check(NumberFrom(0, kMaxRunSeconds));
  cli.add_option("--seed", o.seed, "Seed of the game's random numbers")->check(Seed64());
  cli.add_option("--profile", o.profile, "Profile database file (default: the user's data directory)")
      ->check(NotEmpty());
  cli.add_option("--assets", o.assets, "Folder of the shipped assets")->check(NotEmpty());
  cli.add_option("--scene", o.scene, "Scene to start in")->check(NotEmpty());
  auto* shot = cli.add_option("--screenshot", o.screenshot,
                              "Run headless, render the moment given by --at offscreen, save it as this PNG and exit")
                   ->check(NotEmpty());
  cli.add_option("--at", o.at, "Seconds into the run at which --screenshot renders (default 0)")
      ->needs(shot)
      ->check(NumberFrom(0, kMaxRunSeconds));
  cli.add_option("--icon", o.icon, "Draw the game's icon into this PNG, --size wide and high, and exit");
  // Has no check here because FinishOptions parses the text, which also covers the default.
  cli.add_option("--size", o.size, "Size of the window or screenshot, WxH (default 1280x720)");
  cli.add_flag("--first-frame", o.firstFrame, "Print the wall and CPU clocks when the first frame is out, then quit");
  cli.add_option("--drive", o.drive, "Play a script of taps, drags, waits and expectations through the UI")
      ->check(NotEmpty());
  cli.add_flag("--dump-ui", o.dumpUi, "Print the tappable objects and their window rectangles once the scene is ready");
  // One text, split here: CLI11's own splitting drops empty parts and lets a lone comma blame
  // the next option.
  cli.add_option("--weapons", o.weapons, "Weapon types for the player's left and right hands, e.g. 4,7")
      ->allow_extra_args(false);
  cli.add_option("--enemies", run.enemies, "Enemies in the sandbox wave (1 to 3)")->check(CLI::Range(1, 3));
  cli.add_flag("--traps", run.traps, "Place a thorn trap and a chain saw in the sandbox");
  cli.add_flag("--autoplay", run.autoplay, "Let a bot hold the joystick");
  cli.add_option("--bot-skill", o.botSkill, "Skill of the --autoplay bot: weak, normal (default) or strong")
      ->check(CLI::IsMember({"weak", "normal", "strong"}));
  auto* mode =
      cli.add_option("--mode", run.mode, "Start a fight at once: story (with --chapter and --level) or survival")
          ->check(CLI::IsMember({"story", "survival"}));
  cli.add_option("--tutorial", o.tutorial,
                 "done: play past the first-run tutorial (the profile is left as the tutorial leaves it)")
      ->check(CLI::IsMember({"done"}));
  // Without --mode they would be dropped without a word.
  cli.add_option("--chapter", run.chapter, "Chapter of a story fight, counted from 1")->needs(mode);
  cli.add_option("--level", run.level, "Level of a story fight in its chapter, counted from 1")->needs(mode);
  cli.add_option("--services", o.services, "Script of what the local ad, store, analytics and remote services answer")
      ->check(NotEmpty());
  cli.add_flag("--verbose", o.verbose, "Show info lines on the terminal too (the engine log keeps them always)");
  cli.add_option("--record", o.record, "Record the run into this file when it ends, to replay it")->check(NotEmpty());
  auto* replay =
      cli.add_option("--replay", o.replay, "Play a recorded run again, in a window or --headless")->check(NotEmpty());
  cli.add_option("--clip", o.clip, "With --replay: save the last seconds of the run as an animated WebP")
      ->needs(replay)
      ->check(NotEmpty());
  cli.add_option("--now", o.now, "Start the game's wall clock at this local time, e.g. 2027-01-04T23:59:00");
}

// Must run after a successful parse, since it asks the parser which options were really given. The
// result is the message for the first problem found, or nothing.
std::optional<std::string> FinishOptions(const CLI::App& cli, Options& o, content::RunSettings& run) {
  if (cli.count("--weapons") > 0)
    if (auto problem = ReadWeapons(o.weapons, run.weapons)) return problem;
  // Compared only when both were given, so a default never causes the complaint. Equal times are
  // allowed.
  if (cli.count("--at") > 0 && cli.count("--seconds") > 0 && o.at > o.seconds)
    return "--at " + Shown(o.at) + " is later than --seconds " + Shown(o.seconds) +
           ": the run would end before the picture";
  // Runs on every start, given or not, because this is where the width and height are filled in.
  if (!ParseSize(o.size, o.width, o.height))
    return "--size must look like 1280x720 (16 to 8192 each way), got '" + o.size + "'";
  if (run.mode == "survival" && (cli.count("--chapter") > 0 || cli.count("--level") > 0))
    return std::string(cli.count("--chapter") > 0 ? "--chapter" : "--level") +
           " is for --mode story; a survival fight has no chapter or level";
  return std::nullopt;
}

std::optional<std::string> AssetsFolderProblem(const std::string& path) {
  namespace fs = std::filesystem;
  // With an error code these calls return false instead of throwing, so a path that cannot be
  // examined ends in one of the reasons below. Each reason lacks its subject, leaving the caller
  // to name the folder.
  std::error_code ec;
  if (!fs::exists(path, ec)) return "does not exist";
  if (!fs::is_directory(path, ec)) return "is not a folder";
  if (!fs::is_directory(fs::path(path) / "Resources", ec)) return "holds no Resources folder";
  return std::nullopt;
}

}  // namespace brawlix
