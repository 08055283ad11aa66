/*
 * Turns UTC instants into the device's local date and time, and local dates into culture-formatted
 * text and back. A culture name is normalised, matched to a pattern in a fixed table, and split
 * once by the constructor into tokens; format and parse both walk that same token list, which
 * keeps reading and writing in step. Between text and instants, the C library's time zone rules do
 * the conversion. The formatter keeps no state that changes after construction, and the device's
 * one is built on first use and then shared.
 */
#include "engine/SystemClock.h"

#include <chrono>
#include <cstdlib>
#include <ctime>

namespace engine {
namespace {

struct CulturePattern {
    const char* culture;
    const char* pattern;
};

// Looked up by full name first, then by language alone.
constexpr CulturePattern CULTURES[] = {
    {"en-US", "M/d/yyyy h:mm:ss tt"},  {"en-GB", "dd/MM/yyyy HH:mm:ss"}, {"en-AU", "d/MM/yyyy h:mm:ss tt"},
    {"en", "M/d/yyyy h:mm:ss tt"},     {"fr", "dd/MM/yyyy HH:mm:ss"},    {"de", "dd.MM.yyyy HH:mm:ss"},
    {"es", "dd/MM/yyyy H:mm:ss"},      {"it", "dd/MM/yyyy HH:mm:ss"},    {"pt", "dd/MM/yyyy HH:mm:ss"},
    {"ru", "dd.MM.yyyy H:mm:ss"},      {"tr", "dd.MM.yyyy HH:mm:ss"},    {"sv", "yyyy-MM-dd HH:mm:ss"},
    {"id", "dd/MM/yyyy HH.mm.ss"},     {"vi", "dd/MM/yyyy HH:mm:ss"},    {"th", "d/M/yyyy H:mm:ss"},
    {"ja", "yyyy/MM/dd H:mm:ss"},      {"ko", "yyyy-MM-dd HH:mm:ss"},    {"zh", "yyyy/M/d H:mm:ss"},
    {"ar", "dd/MM/yyyy hh:mm:ss tt"},
};
constexpr const char* FALLBACK_CULTURE = "en-US";

// Reduces a POSIX locale name to the table's form: "de_DE.UTF-8" stops at the dot and becomes
// "de-DE", and "C.UTF-8" becomes "C" and so falls back to en-US. Letter case is kept, and the
// table lookup is case-sensitive.
std::string normaliseCulture(std::string_view name) {
    std::string out;
    for (char c : name) {
        if (c == '.' || c == '@') break;
        out += c == '_' ? '-' : c;
    }
    if (out.empty() || out == "C" || out == "POSIX") return FALLBACK_CULTURE;
    return out;
}

// Two passes, so a regional entry wins over its language: "en-GB" matches at once, while "fr-CA"
// fails the first pass and is found as "fr". A name without a hyphen is searched whole both times.
// Null means that neither matched.
const char* patternFor(const std::string& culture) {
    for (const auto& entry : CULTURES)
        if (culture == entry.culture) return entry.pattern;
    std::string language = culture.substr(0, culture.find('-'));
    for (const auto& entry : CULTURES)
        if (language == entry.culture) return entry.pattern;
    return nullptr;
}

bool isLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// The month must already be 1 to 12, because it indexes the array directly.
int daysInMonth(int year, int month) {
    static const int DAYS[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeapYear(year) ? 29 : DAYS[month - 1];
}

// The width is a minimum: 7 at width 2 gives "07", while 12 at width 1 is written in full.
void appendNumber(std::string& out, int value, int width) {
    std::string digits = std::to_string(value);
    if (static_cast<int>(digits.size()) < width) out.append(width - digits.size(), '0');
    out += digits;
}

} // namespace

// Follows the system's wall clock, so a later call can return a smaller value if that clock is set
// back.
int64_t utcNowSeconds() {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

SystemClock& SystemClock::shared() {
    static SystemClock clock;
    return clock;
}

LocalDateTime toLocalDateTime(int64_t utcSeconds) {
    std::time_t t = static_cast<std::time_t>(utcSeconds);
    std::tm tm{};
    localtime_r(&t, &tm);
    // tm counts years from 1900 and months from 0, so tm_year 126 and tm_mon 11 become 2026 and
    // 12. toUtcSeconds applies the same offsets in reverse.
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

int64_t toUtcSeconds(const LocalDateTime& local) {
    std::tm tm{};
    tm.tm_year = local.year - 1900;
    tm.tm_mon = local.month - 1;
    tm.tm_mday = local.day;
    tm.tm_hour = local.hour;
    tm.tm_min = local.minute;
    tm.tm_sec = local.second;
    tm.tm_isdst = -1; // let the zone rules decide whether summer time applies
    return static_cast<int64_t>(std::mktime(&tm));
}

// The body must read the member pattern_, since the parameter of nearly the same name has been
// moved from by then.
DateTimeFormat::DateTimeFormat(std::string culture, std::string pattern)
    : culture_(std::move(culture)), pattern_(std::move(pattern)) {
    // Length of the run of equal characters starting at a position, at least 1. "yyyy" gives 4 and
    // becomes one token.
    auto repeat = [&](size_t at) {
        size_t n = 1;
        while (at + n < pattern_.size() && pattern_[at + n] == pattern_[at]) ++n;
        return n;
    };
    for (size_t i = 0; i < pattern_.size();) {
        char c = pattern_[i];
        size_t n = repeat(i);
        Field field = Field::Literal;
        switch (c) {
        case 'd': field = Field::Day; break;
        case 'M': field = Field::Month; break;
        case 'y': field = Field::Year; break;
        case 'H': field = Field::Hour24; break;
        case 'h': field = Field::Hour12; break;
        case 'm': field = Field::Minute; break;
        case 's': field = Field::Second; break;
        case 't': field = Field::Designator; break;
        default: break;
        }
        if (field == Field::Literal) {
            // Neighbouring literal characters share one token, so a separator of several
            // characters is compared as a whole when parsing.
            if (tokens_.empty() || tokens_.back().field != Field::Literal) tokens_.push_back({Field::Literal, false, {}});
            tokens_.back().literal += c;
            ++i;
            continue;
        }
        // Minutes and seconds are always two digits, as are the years' four.
        bool padded = n >= 2 || field == Field::Minute || field == Field::Second;
        tokens_.push_back({field, padded, {}});
        i += n;
    }
}

// A regional name matched by its language alone keeps its full name, so "fr-CA" reports "fr-CA"
// with the pattern of "fr". An unknown culture reports en-US instead of the name asked for. The
// fallback must stay in the table, because its pattern is used without a null check.
DateTimeFormat DateTimeFormat::forCulture(std::string_view culture) {
    std::string name = normaliseCulture(culture);
    const char* pattern = patternFor(name);
    if (!pattern) return DateTimeFormat(FALLBACK_CULTURE, patternFor(FALLBACK_CULTURE));
    return DateTimeFormat(name, pattern);
}

DateTimeFormat DateTimeFormat::fromEnvironment() {
    for (const char* variable : {"LC_ALL", "LC_TIME", "LANG"}) {
        const char* value = std::getenv(variable);
        // An empty variable counts as unset. The first non-empty one decides even if its culture
        // is unknown; the later variables are then not consulted.
        if (value && *value) return forCulture(value);
    }
    return forCulture(FALLBACK_CULTURE);
}

const DateTimeFormat& DateTimeFormat::device() {
    static const DateTimeFormat format = fromEnvironment();
    return format;
}

std::string DateTimeFormat::format(const LocalDateTime& t) const {
    std::string out;
    for (const Token& token : tokens_) {
        int width = token.padded ? 2 : 1;
        switch (token.field) {
        case Field::Literal: out += token.literal; break;
        case Field::Day: appendNumber(out, t.day, width); break;
        case Field::Month: appendNumber(out, t.month, width); break;
        case Field::Year: appendNumber(out, t.year, 4); break;
        case Field::Hour24: appendNumber(out, t.hour, width); break;
        // Hours 0 and 12 both show as 12, and 20 shows as 8; the designator tells the halves of
        // the day apart.
        case Field::Hour12: appendNumber(out, t.hour % 12 == 0 ? 12 : t.hour % 12, width); break;
        case Field::Minute: appendNumber(out, t.minute, 2); break;
        case Field::Second: appendNumber(out, t.second, 2); break;
        case Field::Designator: out += t.hour < 12 ? "AM" : "PM"; break;
        }
    }
    return out;
}

std::optional<LocalDateTime> DateTimeFormat::parse(std::string_view text) const {
    LocalDateTime t;
    // -1 means not read yet. The 12-hour value and the designator are gathered separately and
    // combined after the loop, so the pattern may have them in either order.
    int hour12 = -1;
    int afternoon = -1;
    size_t at = 0;
    // Reads the digits of one field: exactly `width` when padded, else one or two without a
    // leading zero, which is what format writes.
    auto number = [&](bool padded, int width, int& value) {
        size_t start = at;
        // Stopping at the limit leaves further digits for the next token, which then fails to
        // match them. It also caps a value at four digits, so the sum below cannot overflow.
        size_t limit = padded ? static_cast<size_t>(width) : 2;
        while (at < text.size() && at - start < limit && text[at] >= '0' && text[at] <= '9') ++at;
        size_t digits = at - start;
        if (digits == 0 || (padded && digits != static_cast<size_t>(width))) return false;
        // "07" is refused where format would write "7", which gives each value a single spelling.
        // A lone "0" passes here and is left to the range checks.
        if (!padded && digits == 2 && text[start] == '0') return false;
        value = 0;
        for (size_t i = start; i < at; ++i) value = value * 10 + (text[i] - '0');
        return true;
    };
    for (const Token& token : tokens_) {
        int width = token.padded ? 2 : 1;
        bool ok = true;
        switch (token.field) {
        case Field::Literal:
            // The position never passes the end of the text, so substr cannot throw; at the end it
            // yields an empty view, which fails the comparison.
            ok = text.substr(at, token.literal.size()) == token.literal;
            at += ok ? token.literal.size() : 0;
            break;
        case Field::Day: ok = number(token.padded, width, t.day); break;
        case Field::Month: ok = number(token.padded, width, t.month); break;
        case Field::Year: ok = number(true, 4, t.year); break;
        case Field::Hour24: ok = number(token.padded, width, t.hour); break;
        case Field::Hour12: ok = number(token.padded, width, hour12); break;
        case Field::Minute: ok = number(true, 2, t.minute); break;
        case Field::Second: ok = number(true, 2, t.second); break;
        case Field::Designator: {
            std::string_view word = text.substr(at, 2);
            ok = word == "AM" || word == "PM";
            if (ok) {
                afternoon = word == "PM";
                at += 2;
            }
            break;
        }
        }
        if (!ok) return std::nullopt;
    }
    // Text left over after the last token makes the whole parse fail.
    if (at != text.size()) return std::nullopt;
    if (hour12 >= 0) {
        if (hour12 < 1 || hour12 > 12 || afternoon < 0) return std::nullopt;
        // 12 AM gives 0, 12 PM gives 12 and 8 PM gives 20. A 12-hour value without a designator
        // was rejected above as ambiguous.
        t.hour = hour12 % 12 + (afternoon ? 12 : 0);
    }
    // The month is tested before daysInMonth runs, which keeps its array index in range. February
    // 29 passes in 2028 but not in 2027.
    if (t.year < 1 || t.month < 1 || t.month > 12 || t.day < 1 || t.day > daysInMonth(t.year, t.month)) return std::nullopt;
    if (t.hour > 23 || t.minute > 59 || t.second > 59) return std::nullopt;
    return t;
}

// The text carries no time zone, so it is read in the device's current one; the same text can name
// another instant after the zone changes.
std::optional<int64_t> DateTimeFormat::parseInstant(std::string_view text) const {
    std::optional<LocalDateTime> local = parse(text);
    if (!local) return std::nullopt;
    return toUtcSeconds(*local);
}

} // namespace engine
