/*
 * Builds the CLI11 validators for option values and turns the result of parsing into an exit code.
 * A validator accepts by returning an empty string and refuses by returning the message to show.
 * The numeric ones share ParseWhole, which must consume the whole text, and then apply their own
 * limits. ParseCommandLine sorts what CLI11 throws into requested output and bad options.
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

namespace brawlix {
namespace {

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
    // strtod would skip leading blanks and take a plus sign, which from_chars does not, so both
    // branches refuse them.
    if (std::isspace(static_cast<unsigned char>(text[0])) || text[0] == '+') return false;
    char* stop = nullptr;
    // strtod reports overflow through errno and never clears it, so an old error would refuse a
    // good number.
    errno = 0;
    out = static_cast<T>(std::strtod(text.c_str(), &stop));
    return errno == 0 && stop == end;
  } else
#endif
  {
    auto [p, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && p == end;
  }
}

}  // namespace

CLI::Validator NumberFrom(double low, double high) {
  const std::string allowed = "must be a number from " + Shown(low) + " to " + Shown(high);
  return CLI::Validator(
      [=](std::string& text) -> std::string {
        double v = 0;
        // NaN is neither below low nor above high, so the range test alone would let it through.
        // Both limits are allowed values.
        if (!ParseWhole(text, v) || !std::isfinite(v) || v < low || v > high) return allowed + ", not '" + text + "'";
        return {};
      },
      "NUMBER:" + Shown(low) + ".." + Shown(high));
}

CLI::Validator Seed64() {
  return CLI::Validator(
      [](std::string& text) -> std::string {
        // 18446744073709551616 has only digits but is one too large, so ParseWhole refuses it.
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
        if (!ParseWhole(text, v) || v < low || v > high) return allowed + ", not '" + text + "'";
        return {};
      },
      "INT:" + std::to_string(low) + ".." + std::to_string(high));
}

CLI::Validator NotEmpty() {
  return CLI::Validator([](std::string& text) -> std::string { return text.empty() ? "must not be empty" : ""; },
                        "TEXT");
}

std::optional<int> ParseCommandLine(CLI::App& cli, int argc, char** argv) {
  // The help and version requests derive from ParseError, so their handlers must come before the
  // general one.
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

std::optional<std::string> AssetsFolderProblem(const std::string& path) {
  namespace fs = std::filesystem;
  // With an error code these calls return false instead of throwing, so an unreadable path is also
  // reported as a problem.
  std::error_code ec;
  if (!fs::exists(path, ec)) return "does not exist";
  if (!fs::is_directory(path, ec)) return "is not a folder";
  if (!fs::is_directory(fs::path(path) / "Resources", ec)) return "holds no Resources folder";
  return std::nullopt;
}

}  // namespace brawlix
