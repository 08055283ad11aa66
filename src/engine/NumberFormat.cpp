/*
 * Turns an integer into text by choosing a separator and grouping pattern from the locale's
 * language and region, then inserting separators while copying the digits from left to right. The
 * one-argument form takes its locale from the environment on each call.
 */
#include "engine/NumberFormat.h"

#include <cctype>
#include <cstdlib>
#include <set>

namespace engine {
namespace {

const char* const COMMA = ",";
const char* const DOT = ".";
// Separators are strings, not single characters, because this one and the next two take more than
// one byte in UTF-8.
const char* const NARROW_NBSP = "\u202F";
const char* const NBSP = "\u00A0";
const char* const APOSTROPHE = "\u2019";

struct Grouping {
    const char* separator;
    bool indian; // groups of three, then of two: 12,34,567
};

Grouping groupingFor(const std::string& locale) {
    // Language and region from "ll", "ll-RR", "ll_RR.codeset@modifier".
    std::string lang, region;
    // "pt_BR.UTF-8" gives lang "pt" and region "BR"; the scan stops at the dot.
    size_t i = 0;
    while (i < locale.size() && std::isalpha(static_cast<unsigned char>(locale[i])))
        lang += static_cast<char>(std::tolower(static_cast<unsigned char>(locale[i++])));
    if (i < locale.size() && (locale[i] == '-' || locale[i] == '_'))
        for (++i; i < locale.size() && std::isalnum(static_cast<unsigned char>(locale[i])); ++i)
            region += static_cast<char>(std::toupper(static_cast<unsigned char>(locale[i])));

    // Regional exceptions come before the language sets, since "de", "it" and "pt" are also in the
    // dot set.
    if ((lang == "de" || lang == "it") && (region == "CH" || region == "LI")) return {APOSTROPHE, false};
    if (lang == "hi" || lang == "bn" || (lang == "en" && region == "IN")) return {COMMA, true};
    if (lang == "fr") return {region == "CH" ? APOSTROPHE : NARROW_NBSP, false};
    if (lang == "pt" && region == "PT") return {NBSP, false};
    static const std::set<std::string> dot{"de", "es", "it", "nl", "pt", "id", "tr", "da", "el", "ro", "hr", "sl", "sr", "vi"};
    static const std::set<std::string> space{"ru", "pl", "cs", "sk", "sv", "fi", "nb", "no", "nn", "uk", "hu", "bg", "et", "lt", "lv"};
    if (dot.count(lang)) return {DOT, false};
    if (space.count(lang)) return {NBSP, false};
    return {COMMA, false};
}

} // namespace

std::string formatNumberN0(long long value, const std::string& locale) {
    Grouping g = groupingFor(locale);
    // Work on the magnitude unsigned, so the most negative value has one too.
    unsigned long long magnitude = value < 0 ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
    std::string digits = std::to_string(magnitude);
    std::string out;
    int n = static_cast<int>(digits.size());
    for (int k = 0; k < n; ++k) {
        out += digits[static_cast<size_t>(k)];
        int left = n - 1 - k; // digits still to come
        // For 1234567 the Indian rule fires with 5 and 3 digits left, giving 12,34,567; the other
        // fires with 6 and 3, giving 1,234,567.
        bool boundary = g.indian ? (left == 3 || (left > 3 && (left - 3) % 2 == 0)) : (left > 0 && left % 3 == 0);
        if (left > 0 && boundary) out += g.separator;
    }
    return value < 0 ? "-" + out : out;
}

std::string deviceNumberLocale() {
    for (const char* name : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
        const char* v = std::getenv(name);
        // A variable set to nothing counts as unset, and the next one is tried.
        if (!v || !*v) continue;
        std::string s = v;
        // The prefix test catches names such as "C.UTF-8".
        if (s == "C" || s == "POSIX" || s.rfind("C.", 0) == 0) return "en";
        return s;
    }
    return "en";
}

std::string formatNumberN0(long long value) { return formatNumberN0(value, deviceNumberLocale()); }

} // namespace engine
