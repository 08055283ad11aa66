/*
 * Turns settings text into checked fields. A run starts from the defaults, then the settings
 * document and the overrides both pass through set(), so they obey the same rules and the later
 * value wins. A table gives each key its kind, and the kind decides the check and the normalising.
 * The address rule used for settings is also handed to the HTTP client, so a redirect cannot lead
 * where a setting could not.
 */
#include "data/GameSettings.h"

#include <cctype>
#include <charconv>

#include <nlohmann/json.hpp>

#include "data/JsonRead.h"
#include "engine/Log.h"
#include "engine/Resources.h"

namespace plonk {
namespace {

std::string lower(std::string_view s) {
    std::string out(s);
    // tolower is undefined for negative values, which a plain char above 0x7f can have, hence the
    // cast.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// substr stops at the end of the text, so a text shorter than the prefix simply compares unequal.
bool startsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

bool hasControlOrBlank(std::string_view s) {
    // Reading bytes as unsigned lets those above 0x7f pass; as signed values they would fall under
    // the 0x20 limit.
    for (unsigned char c : s)
        if (c <= 0x20 || c == 0x7f) return true;
    return false;
}

/// The host of scheme://host[:port][/...]; empty when the authority carries user information or
/// has no host.
std::string hostOf(std::string_view url) {
    size_t start = url.find("://");
    if (start == std::string_view::npos) return {};
    std::string_view rest = url.substr(start + 3);
    // The authority ends at the first slash, question mark or hash, or at the end of the text when
    // there is none.
    std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    // Text before an "@" can look like a host while the real host follows it, so such addresses
    // get no host at all.
    if (authority.find('@') != std::string_view::npos) return {};
    // An IPv6 host contains colons itself, so it is cut at the bracket: "[::1]:8080" gives
    // "[::1]", the form isLoopbackHost compares with.
    if (!authority.empty() && authority.front() == '[') {
        size_t close = authority.find(']');
        return close == std::string_view::npos ? std::string() : lower(authority.substr(0, close + 1));
    }
    return lower(authority.substr(0, authority.find(':')));
}

bool isWebAddress(std::string_view url) {
    if (url.empty() || hasControlOrBlank(url)) return false;
    return GameSettings::isAllowedFetchAddress(url);
}

bool isMailAddress(std::string_view s) {
    size_t at = s.find('@');
    // Demands exactly one "@" with text on both sides.
    if (at == 0 || at == std::string_view::npos || at + 1 >= s.size() || s.find('@', at + 1) != std::string_view::npos)
        return false;
    for (unsigned char c : s)
        if (c <= 0x20 || c == 0x7f || c == '?' || c == '&' || c == '#' || c == '/' || c == ':') return false;
    // The dot must come after the "@", in the domain part.
    return s.find('.', at) != std::string_view::npos;
}

template <typename T>
bool parseWhole(std::string_view s, T& out) {
    // from_chars stops at the first character it cannot use, so the end check refuses "15s"; a
    // number too large for T is reported through `ec`.
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

enum class Kind { FetchAddress, BaseAddress, HostAddress, PageAddress, StoreAddress, Mail, Milliseconds, Bytes };

struct Key {
    const char* name;
    Kind kind;
};

// A new key needs a row here and, if it holds text, a branch at the end of set(), where a name not
// listed falls through to the store page.
constexpr Key KEYS[] = {
    {"contentServerUrl", Kind::BaseAddress},  {"statisticsServerUrl", Kind::HostAddress},
    {"translationTableUrl", Kind::FetchAddress}, {"supportMail", Kind::Mail},
    {"twitterPageUrl", Kind::PageAddress},    {"facebookPageUrl", Kind::PageAddress},
    {"storePageUrl", Kind::StoreAddress},     {"downloadTimeoutMs", Kind::Milliseconds},
    {"maxDownloadBytes", Kind::Bytes},
};

} // namespace

GameSettings& GameSettings::shared() {
    static GameSettings settings;
    return settings;
}

bool GameSettings::isLoopbackHost(std::string_view host) {
    std::string h = lower(host);
    if (h == "localhost" || h == "[::1]") return true;
    // 127.0.0.0/8 written as four decimal parts.
    if (!startsWith(h, "127.")) return false;
    int parts = 0;
    size_t i = 0;
    // Running up to and including the length makes a trailing dot yield an empty last part, which
    // is refused: "127.0.0." fails on its fourth part.
    while (i <= h.size()) {
        size_t dot = h.find('.', i);
        std::string_view part = std::string_view(h).substr(i, dot == std::string::npos ? std::string::npos : dot - i);
        int value = 0;
        if (part.empty() || part.size() > 3 || !parseWhole(part, value) || value > 255) return false;
        ++parts;
        if (dot == std::string::npos) break;
        i = dot + 1;
    }
    // Short forms are not loopback here: "127.1" has only two parts.
    return parts == 4;
}

bool GameSettings::isAllowedFetchAddress(std::string_view url) {
    if (hasControlOrBlank(url)) return false;
    // Without "://" this is the whole text, but hostOf then returns nothing and the address is
    // refused below.
    std::string scheme = lower(url.substr(0, url.find("://")));
    std::string host = hostOf(url);
    if (host.empty()) return false;
    if (scheme == "https") return true;
    return scheme == "http" && isLoopbackHost(host);
}

engine::HttpRequestOptions GameSettings::downloadOptions(engine::LifetimeToken owner) const {
    engine::HttpRequestOptions options;
    options.totalTimeoutMs = downloadTimeoutMs;
    // Connecting may not take longer than the whole download is allowed to.
    options.connectTimeoutMs = std::min(options.connectTimeoutMs, downloadTimeoutMs);
    options.maxBodyBytes = maxDownloadBytes;
    options.owner = std::move(owner);
    options.allowRedirectTo = [](std::string_view url) { return isAllowedFetchAddress(url); };
    return options;
}

bool GameSettings::set(std::string_view key, std::string_view value, std::string_view origin) {
    const Key* found = nullptr;
    for (const Key& k : KEYS)
        if (key == k.name) found = &k;
    std::string where = std::string(origin) + ": ";
    if (!found) {
        engine::Log::warning(where + "unknown setting " + quotedName(key));
        return false;
    }
    // Called before a field is assigned, so a refused value leaves the previous one in place.
    auto refuse = [&](const char* why) {
        engine::Log::warning(where + "refused " + std::string(key) + " " + quotedName(value) + " (" + why + ")");
        return false;
    };
    std::string text(value);
    switch (found->kind) {
    case Kind::BaseAddress:
    case Kind::HostAddress:
    case Kind::FetchAddress:
        // An empty address switches that service off.
        if (!text.empty() && !isWebAddress(text)) return refuse("needs https://, or http:// to a loopback address");
        // File names are appended directly to the base address, so it must end in a slash.
        if (found->kind == Kind::BaseAddress && !text.empty() && text.back() != '/') text += '/';
        if (found->kind == Kind::HostAddress)
            while (!text.empty() && text.back() == '/') text.pop_back();
        break;
    case Kind::PageAddress:
        if (!text.empty() && !isWebAddress(text)) return refuse("needs https://");
        break;
    case Kind::StoreAddress:
        if (!text.empty() && !isWebAddress(text) &&
            !(startsWith(lower(text), "market://") && !hasControlOrBlank(text) && text.size() > 9))
            return refuse("needs https:// or market://");
        break;
    case Kind::Mail:
        if (!text.empty() && !isMailAddress(text)) return refuse("not a mail address");
        break;
    case Kind::Milliseconds: {
        long ms = 0;
        // Parsed into a local first, so the field changes only once the range is checked.
        if (!parseWhole(text, ms) || ms < 100 || ms > 600'000) return refuse("needs milliseconds from 100 to 600000");
        downloadTimeoutMs = ms;
        return true;
    }
    case Kind::Bytes: {
        size_t bytes = 0;
        // The upper limit is 64 x 1024 x 1024 = 67108864; a minus sign does not parse into an
        // unsigned type.
        if (!parseWhole(text, bytes) || bytes < 1024 || bytes > 64u * 1024 * 1024)
            return refuse("needs bytes from 1024 to 67108864");
        maxDownloadBytes = bytes;
        return true;
    }
    }
    // Only the text kinds get here; the two numeric kinds have already returned.
    std::string* field = nullptr;
    if (key == "contentServerUrl") field = &contentServerUrl;
    else if (key == "statisticsServerUrl") field = &statisticsServerUrl;
    else if (key == "translationTableUrl") field = &translationTableUrl;
    else if (key == "supportMail") field = &supportMail;
    else if (key == "twitterPageUrl") field = &twitterPageUrl;
    else if (key == "facebookPageUrl") field = &facebookPageUrl;
    else field = &storePageUrl;
    *field = std::move(text);
    return true;
}

bool GameSettings::loadText(std::string_view text, std::string_view origin) {
    auto doc = parseJson(text);
    std::string where = std::string(origin) + ": ";
    if (!doc || !doc->is_object()) {
        engine::Log::error(where + "not a JSON object; using the built-in settings");
        return false;
    }
    bool clean = true;
    for (auto it = doc->begin(); it != doc->end(); ++it) {
        const std::string& key = it.key();
        // Keys starting with an underscore are comments.
        if (!key.empty() && key.front() == '_') continue;
        // Whole numbers become text so that set() checks 15000 and "15000" alike; negative and
        // fractional numbers are errors.
        std::string value;
        if (it->is_string()) value = it->get<std::string>();
        else if (it->is_number_unsigned()) value = std::to_string(it->get<unsigned long long>());
        else {
            engine::Log::error(where + quotedName(key) + " must be text or a whole number");
            clean = false;
            continue;
        }
        // A bad key only marks the result, and the loop goes on to the keys after it.
        if (!set(key, value, origin)) clean = false;
    }
    return clean;
}

void GameSettings::loadForRun(const std::vector<std::pair<std::string, std::string>>& overrides) {
    *this = GameSettings();
    // A missing or unreadable document leaves the defaults in place, and the overrides still apply
    // after it.
    if (auto text = engine::Resources::loadText("settings")) loadText(*text, "settings");
    for (const auto& [key, value] : overrides) set(key, value, "--set");
    if (contentServerUrl.empty())
        engine::Log::info("No content server configured: the game uses its packaged configuration and episodes");
    if (translationTableUrl.empty())
        engine::Log::info("No translation table address configured: the game uses its packaged translations");
}

} // namespace plonk
