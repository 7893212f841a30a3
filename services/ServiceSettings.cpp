/*
 * Holds the process-wide service settings and fills them from a shipped JSON resource. Load works
 * on a separate copy and replaces the current settings only once every field present has passed
 * its check.
 */
#include "services/ServiceSettings.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/Resources.h"

namespace brawlix {

ServiceSettings& ServiceSettings::Current() {
  static ServiceSettings s;
  return s;
}

void ServiceSettings::Load() {
  constexpr const char* kPath = "Services/Settings";
  // Without an assets root there is nothing to read, and the current settings stay.
  if (engine::Resources::AssetsRoot().empty()) return;
  std::string text;
  try {
    text = engine::Resources::LoadText(kPath);
  } catch (const std::exception&) {
    return;  // none shipped: the local defaults
  }
  const std::string file = std::string("Resources/") + kPath + ".json";
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    engine::Log::Error("{}: must hold a JSON object of settings", file);
    return;
  }
  // Starts from the built-in defaults, so a key missing from the file gets its default, not the
  // value loaded before.
  ServiceSettings read;
  struct Field {
    const char* name;
    std::string* value;
  } fields[] = {{"sdkKey", &read.sdkKey},
                {"adUnitIdInter", &read.adUnitIdInter},
                {"adUnitIdReward", &read.adUnitIdReward},
                {"bannerAdUnitID", &read.bannerAdUnitID},
                {"probeUrl", &read.probeUrl}};
  for (auto& f : fields) {
    if (!j.contains(f.name)) continue;
    if (!j[f.name].is_string()) {
      engine::Log::Error("{}: {}: must be text", file, f.name);
      return;
    }
    *f.value = j[f.name].get<std::string>();
  }
  // Reached only when no field was refused, so one wrong type leaves all settings unchanged,
  // including fields already read.
  Current() = read;
}

}  // namespace brawlix
