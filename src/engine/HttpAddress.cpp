// The address rules both HTTP clients (libcurl on the desktop, fetch in the browser) follow.
#include "engine/HttpClient.h"

#include <cctype>

namespace engine {

bool HttpClient::isWebAddress(std::string_view url) {
    auto starts = [url](std::string_view p) {
        if (url.size() < p.size()) return false;
        for (size_t i = 0; i < p.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != p[i]) return false;
        return true;
    };
    return starts("http://") || starts("https://");
}

std::string HttpClient::urlEncode(std::string_view value) {
    static const char* HEX = "0123456789ABCDEF";
    std::string out;
    // The worst case is three output characters per input byte, so the string never regrows.
    out.reserve(value.size() * 3);
    for (char c : value) {
        auto b = static_cast<unsigned char>(c);
        bool unreserved = (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9') || b == '-' ||
                          b == '.' || b == '_' || b == '~';
        if (unreserved) {
            out += c;
        } else {
            // Upper four bits first, then the lower four: byte 0xC3 gives HEX[12] and HEX[3],
            // written "%C3".
            out += '%';
            out += HEX[b >> 4];
            out += HEX[b & 15];
        }
    }
    return out;
}

} // namespace engine
