/*
 * Keeps one shared, ordered list of sorting layer names, in which a name's index is its drawing
 * position. Lookups read the list; inserting or resetting changes it and raises a version number,
 * the sign that stored positions may be stale. The reset is also handed to a ResetAtRunEnd object.
 */
#include "engine/render/SortingLayers.h"

#include <algorithm>
#include <set>

#include "engine/core/Log.h"
#include "engine/core/RunEnd.h"

namespace engine {
namespace {
struct State {
  std::vector<std::string> names{"Default", "Low UI", "UI", "Beyond UI"};
  unsigned version = 1;
  std::set<std::string, std::less<>> warned;
};
State& S() {
  static State s;
  return s;
}
}  // namespace

const std::vector<std::string>& SortingLayers::Names() { return S().names; }

int SortingLayers::Value(std::string_view name) {
  const auto& n = S().names;
  auto it = std::find(n.begin(), n.end(), name);
  if (it != n.end()) return static_cast<int>(it - n.begin());
  if (S().warned.insert(std::string(name)).second)
    Log::Warning("Sorting layer '{}' does not exist; drawing it in Default", name);
  // Ends after one more call because "Default" is in the list from the start and no method here
  // removes it.
  return Value("Default");
}

bool SortingLayers::Exists(std::string_view name) {
  const auto& n = S().names;
  return std::find(n.begin(), n.end(), name) != n.end();
}

void SortingLayers::Add(std::string name) { Insert(static_cast<int>(S().names.size()), std::move(name)); }

void SortingLayers::Insert(int index, std::string name) {
  // A name already present keeps its place, and the version stays the same.
  if (Exists(name)) return;
  auto& n = S().names;
  index = std::clamp(index, 0, static_cast<int>(n.size()));
  n.insert(n.begin() + index, std::move(name));
  ++S().version;
}

void SortingLayers::ResetToDefaults() {
  S().names = {"Default", "Low UI", "UI", "Beyond UI"};
  S().warned.clear();
  ++S().version;
}

namespace {
const ResetAtRunEnd resetLayers{&SortingLayers::ResetToDefaults};
}  // namespace

unsigned SortingLayers::version() { return S().version; }

}  // namespace engine
