/*
 * Checks an address against two schemes and passes it to SDL only if it fits, logging a warning on
 * either kind of failure.
 */
#include "engine/OpenUrl.h"

#include "engine/Log.h"

#include <SDL.h>

#include <cctype>
#include <string>

namespace engine {

bool isOpenableUrl(std::string_view url) {
    // The cast keeps bytes above 127 from counting as negative and so as control characters.
    for (char c : url)
        if (static_cast<unsigned char>(c) <= ' ' || c == 0x7f) return false;
    size_t colon = url.find(':');
    // "mailto:" with nothing after the colon is refused here.
    if (colon == std::string_view::npos || colon + 1 >= url.size()) return false;
    std::string scheme;
    for (char c : url.substr(0, colon)) scheme += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::string_view rest = url.substr(colon + 1);
    if (scheme == "mailto") return true;
    // A web page only over https, and with a host: "https://" followed by something.
    return scheme == "https" && rest.size() > 2 && rest.substr(0, 2) == "//";
}

bool openUrl(std::string_view url) {
    // SDL needs a NUL-terminated string, which a string_view does not promise.
    std::string text(url);
    if (!isOpenableUrl(url)) {
        Log::warning("Refused to open the address " + text);
        return false;
    }
    if (SDL_OpenURL(text.c_str()) != 0) {
        Log::warning("Could not open the address " + text + ": " + SDL_GetError());
        return false;
    }
    return true;
}

} // namespace engine
