#pragma once
// A Template is a named builder of an object tree (what an editor would call a prefab).
// Instantiate builds a fresh copy; lifecycle calls run once the whole tree is built.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class GameObject;
class Transform;

struct Template {
  std::string name;
  // Builds the tree under parent (may be null) and returns its root.
  std::function<GameObject*(Transform* parent)> build;
  // Authored marks a game reads without building a copy (a prefab's fields, in editor terms).
  std::vector<std::string> flags;
  explicit operator bool() const { return static_cast<bool>(build); }
  bool HasFlag(std::string_view flag) const {
    for (const auto& f : flags)
      if (f == flag) return true;
    return false;
  }
};

class Templates {
 public:
  static const Template& Register(std::string name, std::function<GameObject*(Transform*)> build);
  // Null when no template of that name is registered.
  static const Template* Find(const std::string& name);
  static std::vector<std::string> Names();
};

GameObject* Instantiate(const Template& t, Transform* parent = nullptr);
GameObject* Instantiate(const Template& t, Vec3 position, Vec3 eulerAngles, Transform* parent = nullptr);
// Looks the template up by name; logs and returns null when it is missing.
GameObject* Instantiate(const std::string& templateName, Transform* parent = nullptr);

// While one lives, new objects and components wait to be awoken until it ends, so a builder can
// set fields after AddComponent and before Awake runs.
class BuildScope {
 public:
  BuildScope();
  ~BuildScope();
  BuildScope(const BuildScope&) = delete;
  BuildScope& operator=(const BuildScope&) = delete;
};

}  // namespace engine
