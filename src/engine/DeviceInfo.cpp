/*
 * Gathers a description of the device: app version, system, model, language, country, local
 * address and a lasting identifier. Each source that can fail has a fallback, so collect() always
 * returns a result. The identifier lives in the preferences, which must be usable before the call.
 */
#include "engine/DeviceInfo.h"

#include "engine/Preferences.h"

#include <SDL.h>

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <sys/utsname.h>

#include <cctype>
#include <fstream>
#include <random>

namespace engine {
namespace {

std::string generateId() {
    // Not the game's seeded random source: two devices started with the same seed must still
    // get different identifiers, and drawing here must not shift the game's sequence.
    std::random_device entropy;
    static const char* HEX = "0123456789abcdef";
    std::string id;
    for (int i = 0; i < 32; ++i) id += HEX[entropy() & 15];
    return id;
}

// Must agree with generateId on length and digits; otherwise collect() would reject its own stored
// identifier and replace it on each call.
bool isValidId(const std::string& id) {
    if (id.size() != 32) return false;
    for (char c : id)
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

std::string trimmed(std::string text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.pop_back();
    return text;
}

std::string localIpv4() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return "127.0.0.1";
    std::string found = "127.0.0.1";
    for (ifaddrs* it = list; it; it = it->ifa_next) {
        if (!it->ifa_addr || it->ifa_addr->sa_family != AF_INET) continue;
        // Takes the first IPv4 interface that is up and not loopback; the loopback address remains
        // the answer if none qualifies.
        if (!(it->ifa_flags & IFF_UP) || (it->ifa_flags & IFF_LOOPBACK)) continue;
        char text[INET_ADDRSTRLEN] = {};
        const auto* address = reinterpret_cast<const sockaddr_in*>(it->ifa_addr);
        if (inet_ntop(AF_INET, &address->sin_addr, text, sizeof text)) {
            found = text;
            break;
        }
    }
    freeifaddrs(list);
    return found;
}

} // namespace

DeviceInfo DeviceInfo::collect(Preferences& preferences) {
    DeviceInfo info;
    info.appVersion = APP_VERSION;

    utsname names{};
    bool haveNames = uname(&names) == 0;
    info.operatingSystem = SDL_GetPlatform();
    if (haveNames) info.operatingSystem += std::string(" ") + names.release;

    // If this Linux file cannot be read, the model stays empty and becomes, for example, "Desktop
    // (x86_64)".
    std::ifstream product("/sys/devices/virtual/dmi/id/product_name");
    std::getline(product, info.model);
    info.model = trimmed(info.model);
    if (info.model.empty()) info.model = std::string("Desktop (") + (haveNames ? names.machine : "unknown") + ")";

    info.language = "en";
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        // The list ends with an entry whose language is null, so an empty list keeps "en" and no
        // country.
        if (locales[0].language) {
            info.language = locales[0].language;
            for (char& c : info.language) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            if (locales[0].country) info.country = locales[0].country;
            for (char& c : info.country) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
        SDL_free(locales);
    }

    info.localIpAddress = localIpv4();

    info.uniqueId = preferences.getString(DEVICE_ID_KEY);
    // Covers both a first run and a damaged stored value. The new identifier is stored and flushed
    // at once, so later runs can find it.
    if (!isValidId(info.uniqueId)) {
        info.uniqueId = generateId();
        preferences.setString(DEVICE_ID_KEY, info.uniqueId);
        preferences.flush();
    }
    return info;
}

} // namespace engine
