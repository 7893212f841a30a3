/*
 * Turns an optional script file and a profile path into the setup of the local services,
 * installing them only once the script has been read and parsed.
 */
#include "app/ServicesOption.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "services/ServiceScript.h"
#include "services/Services.h"

namespace app {

bool InstallServices(const std::string& scriptFile, bool windowed, const std::string& defaultProfile,
                     const std::string& profile, std::string& error) {
  brawlix::ServiceScript script;
  // With no script named, as in the browser build, the services get a default-constructed one.
  if (!scriptFile.empty()) {
    std::ifstream in(scriptFile);
    if (!in) {
      error = "cannot read the service script '" + scriptFile + "'";
      return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    // A script is a few lines; anything large is not one.
    if (ss.str().size() > 1 << 20) {
      error = scriptFile + ": larger than a service script can be";
      return false;
    }
    if (!brawlix::ServiceScript::Parse(ss.str(), scriptFile, script, error)) return false;
  }
  brawlix::LocalServiceOptions options;
  options.windowed = windowed;
  const std::string& file = profile.empty() ? defaultProfile : profile;
  if (!file.empty()) {
    std::filesystem::path dir = std::filesystem::path(file).parent_path();
    // A bare file name such as "game.db" has an empty parent path, so the current directory is
    // named instead; "/profile/profile.db" gives "/profile".
    options.dataDirectory = dir.empty() ? "." : dir.string();
  }
  brawlix::Services::UseLocal(script, options);
  return true;
}

}  // namespace app
