/*
 * Keeps named object-tree builders in a registry and runs them to make copies. Each Instantiate
 * form ends in the one that calls the builder inside a BuildScope, which holds back lifecycle
 * calls until the tree is complete.
 */
#include "engine/core/Template.h"

#include <map>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {
std::map<std::string, std::unique_ptr<Template>>& Registry() {
  static std::map<std::string, std::unique_ptr<Template>> r;
  return r;
}
}  // namespace

const Template& Templates::Register(std::string name, std::function<GameObject*(Transform*)> build) {
  // Registering a name again updates the same Template in place, so references and pointers handed
  // out earlier stay valid and see the new builder. Its flags are kept.
  auto& slot = Registry()[name];
  if (!slot) slot = std::make_unique<Template>();
  slot->name = std::move(name);
  slot->build = std::move(build);
  return *slot;
}

const Template* Templates::Find(const std::string& name) {
  auto it = Registry().find(name);
  return it == Registry().end() ? nullptr : it->second.get();
}

std::vector<std::string> Templates::Names() {
  std::vector<std::string> out;
  for (auto& [k, v] : Registry()) out.push_back(k);
  return out;
}

GameObject* Instantiate(const Template& t, Transform* parent) {
  if (!t.build) {
    Log::Error("Template '{}' has no builder", t.name);
    return nullptr;
  }
  BuildScope scope;
  return t.build(parent);
}

GameObject* Instantiate(const Template& t, Vec3 position, Vec3 eulerAngles, Transform* parent) {
  // This outer scope keeps the build open after the nested Instantiate closes its own, so Awake
  // runs with the position and angles already set.
  BuildScope scope;
  GameObject* go = Instantiate(t, parent);
  if (go) {
    go->transform()->SetPosition(position);
    go->transform()->SetEulerAngles(eulerAngles);
  }
  return go;
}

GameObject* Instantiate(const std::string& templateName, Transform* parent) {
  const Template* t = Templates::Find(templateName);
  if (!t) {
    Log::Error("Template '{}' not found", templateName);
    return nullptr;
  }
  return Instantiate(*t, parent);
}

// Scopes nest through a depth counter in the runtime, which must exist before one is opened.
BuildScope::BuildScope() { Runtime::Get().BeginBuild(); }
BuildScope::~BuildScope() { Runtime::Get().EndBuild(); }

}  // namespace engine
