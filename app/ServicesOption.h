#pragma once
// What --services FILE does: reads the service script and installs the local services with it.
#include <string>

namespace app {

// Installs the local services (windowed: placeholders wait for the player). The analytics log and
// the store's ledger go beside the profile file (profile, else defaultProfile); with neither (a
// throw-away profile) they stay in memory. False with a message naming the file and the field
// when the script is unreadable or wrong.
bool InstallServices(const std::string& scriptFile, bool windowed, const std::string& defaultProfile,
                     const std::string& profile, std::string& error);

}  // namespace app
