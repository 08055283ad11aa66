#include "engine/PreferencesPath.h"

#include "engine/Log.h"

#include <SDL.h>

namespace engine {

std::string defaultPreferencesPath() {
    char* dir = SDL_GetPrefPath("Plonkwise", "Plonkwise");
    if (!dir) {
        Log::error(std::string("No directory for preferences: ") + SDL_GetError());
        return {};
    }
    // SDL's path already ends in the directory separator.
    std::string path = std::string(dir) + "preferences.sqlite3";
    SDL_free(dir);
    return path;
}

} // namespace engine
