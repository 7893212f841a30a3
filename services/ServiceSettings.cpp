/*
 * Reads the ad and probe settings from a JSON resource into one shared object that starts out with
 * the built-in defaults. Load finds the resource and gets its text, Parse checks it, and only a
 * result without a fault replaces what Current() returns.
 */
#include "services/ServiceSettings.h"

#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/Resources.h"
#include "foundation/StrictJson.h"

namespace brawlix {

ServiceSettings& ServiceSettings::Current() {
  static ServiceSettings s;
  return s;
}

bool ServiceSettings::Parse(const std::string& text, const std::string& file, ServiceSettings& out,
                            std::string& error) {
  std::string problem;
  nlohmann::json j = ParseStrictJson(text, problem);
  if (!problem.empty()) {
    error = file + ": " + problem;
    return false;
  }
  if (!j.is_object()) {
    error = file + ": must hold a JSON object of settings";
    return false;
  }
  // Begins with the defaults, so a field the text leaves out keeps its default.
  ServiceSettings read;
  // Ties each JSON key to the member it fills. The pointers lead into `read`, so `out` stays
  // untouched when a later field turns out to be wrong.
  struct Field {
    const char* name;
    std::string* value;
  } fields[] = {{"sdkKey", &read.sdkKey},
                {"adUnitIdInter", &read.adUnitIdInter},
                {"adUnitIdReward", &read.adUnitIdReward},
                {"bannerAdUnitID", &read.bannerAdUnitID},
                {"probeUrl", &read.probeUrl}};
  for (auto it = j.begin(); it != j.end(); ++it) {
    Field* field = nullptr;
    for (auto& f : fields)
      if (it.key() == f.name) field = &f;
    if (!field) continue;  // a setting of another build
    if (!it->is_string()) {
      error = file + ": field '" + it.key() + "' must be text";
      return false;
    }
    *field->value = it->get<std::string>();
  }
  out = read;
  return true;
}

void ServiceSettings::Load() {
  constexpr const char* kPath = "Services/Settings";
  const std::string root = engine::Resources::AssetsRoot();
  if (root.empty()) return;
  const std::string file = std::string("Resources/") + kPath + ".json";
  std::error_code ec;
  const std::filesystem::path base = std::filesystem::path(root) / "Resources" / kPath;
  // Either extension counts as shipped. With an error code, a lookup that fails gives false and
  // does not throw, so it ends up as "none shipped".
  if (!std::filesystem::exists(base.string() + ".json", ec) && !std::filesystem::exists(base.string() + ".txt", ec))
    return;  // none shipped: the local defaults
  std::string text;
  try {
    text = engine::Resources::LoadText(kPath);
  } catch (const std::exception& e) {
    engine::Log::Error("{}: {}; the local defaults are used", file, e.what());
    return;
  }
  ServiceSettings read;
  std::string error;
  if (!Parse(text, file, read, error)) {
    engine::Log::Error("{}; the local defaults are used", error);
    return;
  }
  Current() = read;
}

}  // namespace brawlix
