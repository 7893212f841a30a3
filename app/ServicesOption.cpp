/*
 * Reads and parses the optional script before touching the services, so a failed read or parse
 * returns false with nothing installed and `error` filled by the step that failed.
 */
#include "app/ServicesOption.h"

#include <filesystem>

#include "app/ScriptFile.h"

#include "services/ServiceScript.h"
#include "services/Services.h"

namespace app {

bool InstallServices(const std::string& scriptFile, bool windowed, const std::string& defaultProfile,
                     const std::string& profile, std::string& error) {
  brawlix::ServiceScript script;
  // Without a file name the default-constructed script is installed.
  if (!scriptFile.empty()) {
    std::string text;
    if (!ReadScriptFile(scriptFile, kMaxScriptBytes, text, error)) return false;
    if (!brawlix::ServiceScript::Parse(text, scriptFile, script, error)) return false;
  }
  brawlix::LocalServiceOptions options;
  options.windowed = windowed;
  const std::string& file = profile.empty() ? defaultProfile : profile;
  if (!file.empty()) {
    std::filesystem::path dir = std::filesystem::path(file).parent_path();
    // A bare "p.db" has an empty parent path and becomes "."; "saves/p.db" gives "saves".
    options.dataDirectory = dir.empty() ? "." : dir.string();
  }
  brawlix::Services::UseLocal(script, options);
  return true;
}

}  // namespace app
