// `exact-change prefs`: prints every stored key with its type and value, for players and support.
#pragma once

#include <string>

namespace app {

// Prints the store in `dataDir` (the default data directory when empty); returns the exit code.
int RunPrefsCommand(const std::string& dataDir);

} // namespace app
