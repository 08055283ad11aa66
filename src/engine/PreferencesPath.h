// Where the game keeps its preferences file on this device.
#pragma once

#include <string>

namespace engine {

/// The per-user data directory for the game (created when missing) + "preferences.sqlite3";
/// empty when the platform gives no such directory (the store then works in memory).
std::string defaultPreferencesPath();

} // namespace engine
