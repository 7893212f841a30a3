/*
 * Turns relative asset names into paths under one process-wide root and reads text files from
 * there. LoadText and AssetPath check the name first and then require a root, so SetAssetsRoot
 * must have run before them. FindAssetsRoot only proposes a folder; the caller has to pass it on.
 */
#include "engine/platform/Resources.h"

#include <fmt/core.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <stdexcept>

namespace engine {
namespace fs = std::filesystem;
namespace {

struct ResourcesState {
  std::mutex mutex;
  std::string root;
};

ResourcesState& State() {
  static ResourcesState s;
  return s;
}

// Works on a copy of the root, so a later SetAssetsRoot does not disturb a load under way.
std::string RequireRoot(std::string_view path) {
  std::string root = Resources::AssetsRoot();
  if (root.empty()) throw std::runtime_error(fmt::format("Resources: no assets folder is set; cannot load '{}'", path));
  return root;
}

// Throws unless `path` stays inside the folder it is relative to.
void CheckRelative(std::string_view path) {
  if (path.empty()) throw std::runtime_error("Resources: empty resource path");
  const fs::path p(path);
  // Joining a rooted path with / would discard the assets folder and leave the rooted path alone.
  if (p.is_absolute() || p.has_root_directory() || p.has_root_name())
    throw std::runtime_error(
        fmt::format("Resources: '{}' is absolute; asset paths are relative to the assets folder", path));
  // Compares whole components: "a..b" passes, while "levels/../fonts" is refused although it would
  // end up inside.
  for (const fs::path& part : p)
    if (part == "..") throw std::runtime_error(fmt::format("Resources: '{}' leaves the assets folder ('..')", path));
}

bool HasResources(const fs::path& assets) {
  std::error_code ec;
  return fs::is_directory(assets / "Resources", ec);
}

}  // namespace

void Resources::SetAssetsRoot(std::string dir) {
  ResourcesState& s = State();
  std::lock_guard lock(s.mutex);
  s.root = std::move(dir);
}

std::string Resources::AssetsRoot() {
  ResourcesState& s = State();
  std::lock_guard lock(s.mutex);
  return s.root;
}

std::optional<std::string> Resources::FindAssetsRoot(std::string_view argv0) {
  std::error_code ec;
  fs::path exe;
  if (argv0.find('/') != std::string_view::npos) {
    // Resolves links and "..", so the steps upwards below climb the real folders.
    exe = fs::weakly_canonical(fs::absolute(fs::path(argv0), ec), ec);
  } else {
    // Started through PATH: ask the kernel where the executable is.
    exe = fs::read_symlink("/proc/self/exe", ec);
  }
  if (!exe.empty()) {
    fs::path dir = exe.parent_path();
    // For /src/build/bin/game this tries the assets folder in /src/build/bin, /src/build, /src and
    // then /.
    for (int up = 0; up <= 3 && !dir.empty(); ++up) {
      if (HasResources(dir / "assets")) return (dir / "assets").string();
      // The root is its own parent, so going on would only test it again.
      if (dir == dir.root_path()) break;
      dir = dir.parent_path();
    }
  }
  const fs::path here = fs::current_path(ec) / "assets";
  if (!ec && HasResources(here)) return here.string();
  return std::nullopt;
}

std::string Resources::LoadText(std::string_view path, std::uintmax_t maxBytes) {
  CheckRelative(path);
  const fs::path base = fs::path(RequireRoot(path)) / "Resources";
  // The extension is appended to the text, so a dot in the name survives: "v1.2" becomes
  // "v1.2.json".
  const fs::path json = base / (std::string(path) + ".json");
  const fs::path txt = base / (std::string(path) + ".txt");
  std::error_code ec;
  const fs::path* found = fs::is_regular_file(json, ec) ? &json : fs::is_regular_file(txt, ec) ? &txt : nullptr;
  if (!found)
    throw std::runtime_error(
        fmt::format("Resources: '{}' not found (looked for {} and {})", path, json.string(), txt.string()));
  const auto size = fs::file_size(*found, ec);
  // If the size cannot be read, this check is skipped and the text is read from an empty start to
  // the end of the file.
  if (!ec && size > maxBytes)
    throw std::runtime_error(
        fmt::format("Resources: '{}' is {} bytes; at most {} are allowed ({})", path, size, maxBytes, found->string()));
  std::ifstream in(*found, std::ios::binary);
  if (!in.is_open()) throw std::runtime_error(fmt::format("Resources: cannot read '{}' ({})", path, found->string()));
  // One read of the size the file has (the menu reads every chapter at start); a file that grew
  // meanwhile is read to its end all the same.
  std::string text(ec ? 0 : static_cast<size_t>(size), '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  // A file that shrank after the size was taken gives fewer bytes; the unused tail is cut off. The
  // short read also leaves the stream failed, which skips the append below.
  text.resize(static_cast<size_t>(in.gcount()));
  if (in) text.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (in.bad()) throw std::runtime_error(fmt::format("Resources: cannot read '{}' ({})", path, found->string()));
  return text;
}

std::string Resources::AssetPath(std::string_view relative) {
  CheckRelative(relative);
  return (fs::path(RequireRoot(relative)) / fs::path(relative)).string();
}

}  // namespace engine
