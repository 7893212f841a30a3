#pragma once
// Shipped data files. Text resources live in <assets>/Resources and are named by path without
// extension ("levels/chapter1"); other assets (fonts) by path under the assets folder.
// Paths are relative: absolute paths and ".." are refused, so nothing outside the assets is read.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Resources {
 public:
  static void SetAssetsRoot(std::string dir);
  // Empty until set.
  static std::string AssetsRoot();

  // The assets folder for an executable started as `argv0` (used without --assets): first
  // <exe dir>/assets, then an assets folder up to three levels above it (the build tree's copy,
  // then the source tree), then ./assets. A folder counts only if it holds Resources/.
  static std::optional<std::string> FindAssetsRoot(std::string_view argv0);

  // Our text resources are a few kilobytes; a file this large is not one of them, and reading it
  // whole would cost start-up time and memory for nothing.
  static constexpr std::uintmax_t kMaxTextBytes = 4u << 20;

  // Contents of <root>/Resources/<path>.json, else <path>.txt. Throws std::runtime_error naming
  // the path when neither exists, the path is not allowed, no root is set, or the file is larger
  // than `maxBytes` (checked before reading it).
  static std::string LoadText(std::string_view path, std::uintmax_t maxBytes = kMaxTextBytes);

  // <root>/<relative>, checked like LoadText's paths; whether the file exists is the caller's
  // business.
  static std::string AssetPath(std::string_view relative);
};

}  // namespace engine
