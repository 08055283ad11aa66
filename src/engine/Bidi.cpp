/*
 * Converts between UTF-8 and code points, and cuts a line into runs of one direction and script,
 * ordered left to right. bidiVisualRuns decodes the line, has FriBidi give each code point an
 * embedding level, lends neutral characters a script from their neighbours, groups the result into
 * runs and reorders those. Only whole runs move. Indices count code points, not bytes, until the
 * runs are encoded again.
 */
#include "engine/Bidi.h"

#include <fribidi.h>

#include <algorithm>

namespace engine {
namespace {

constexpr char32_t REPLACEMENT = 0xFFFD;

} // namespace

std::u32string decodeUtf8(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        auto b = static_cast<unsigned char>(s[i]);
        // The high bits of the lead byte give the number of continuation bytes; -1 marks a byte
        // that cannot lead, such as a stray continuation byte.
        int extra = b < 0x80 ? 0 : (b & 0xE0) == 0xC0 ? 1 : (b & 0xF0) == 0xE0 ? 2 : (b & 0xF8) == 0xF0 ? 3 : -1;
        if (extra < 0 || i + static_cast<size_t>(extra) >= s.size()) {
            out.push_back(REPLACEMENT);
            ++i;
            continue;
        }
        // The mask keeps the lead byte's payload: 0x1F, 0x0F or 0x07 for one, two or three extra
        // bytes. C3 A9 starts with 3, and the loop makes it (3 << 6) | 0x29 = 0xE9.
        char32_t c = extra == 0 ? b : b & (0x3F >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            auto cb = static_cast<unsigned char>(s[i + k]);
            if ((cb & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            c = (c << 6) | (cb & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not characters.
        static constexpr char32_t MIN_FOR_LENGTH[] = {0, 0x80, 0x800, 0x10000};
        // A failure skips one byte only, so decoding resumes at the very next one: C3 41 gives
        // U+FFFD and then 'A', and the overlong C0 80 gives U+FFFD twice.
        if (!ok || c < MIN_FOR_LENGTH[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
            out.push_back(REPLACEMENT);
            ++i;
            continue;
        }
        out.push_back(c);
        i += extra + 1;
    }
    return out;
}

namespace {

// Picks the shortest form for the value without checking it. Surrogates and values past U+10FFFF
// are the caller's concern; decodeUtf8 does not produce them.
void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

} // namespace

std::string encodeUtf8(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t c : text) appendUtf8(out, c);
    return out;
}

namespace {

bool isArabicScript(char32_t c) {
    return (c >= 0x0600 && c <= 0x06FF) || (c >= 0x0750 && c <= 0x077F) || (c >= 0x08A0 && c <= 0x08FF) ||
           (c >= 0xFB50 && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF);
}

// Spaces, punctuation and marks belong to no script: they join the run they stand in.
bool isNeutral(FriBidiCharType t) {
    return t == FRIBIDI_TYPE_WS || t == FRIBIDI_TYPE_ON || t == FRIBIDI_TYPE_CS || t == FRIBIDI_TYPE_ES ||
           t == FRIBIDI_TYPE_ET || t == FRIBIDI_TYPE_BN || t == FRIBIDI_TYPE_NSM || t == FRIBIDI_TYPE_SS ||
           t == FRIBIDI_TYPE_BS;
}

// A stretch of the decoded line, end exclusive. An odd level reads right to left, an even one left
// to right.
struct LogicalRun {
    size_t begin, end; // code point indices
    FriBidiLevel level;
    BidiScript script;
};

} // namespace

bool hasRightToLeftLetter(std::string_view utf8) {
    for (char32_t c : decodeUtf8(utf8)) {
        FriBidiCharType t = fribidi_get_bidi_type(c);
        if (t == FRIBIDI_TYPE_RTL || t == FRIBIDI_TYPE_AL) return true;
    }
    return false;
}

char32_t bidiMirror(char32_t c) {
    FriBidiChar mirrored = c;
    return fribidi_get_mirror_char(c, &mirrored) ? static_cast<char32_t>(mirrored) : c;
}

std::vector<BidiRun> bidiVisualRuns(std::string_view utf8, bool rightToLeft) {
    std::vector<BidiRun> result;
    std::u32string text = decodeUtf8(utf8);
    if (text.empty()) return result;
    const auto length = static_cast<FriBidiStrIndex>(text.size());
    std::vector<FriBidiChar> chars(text.begin(), text.end());
    std::vector<FriBidiCharType> types(text.size());
    std::vector<FriBidiBracketType> brackets(text.size());
    std::vector<FriBidiLevel> levels(text.size());
    fribidi_get_bidi_types(chars.data(), length, types.data());
    fribidi_get_bracket_types(chars.data(), length, types.data(), brackets.data());
    FriBidiParType base = rightToLeft ? FRIBIDI_PAR_RTL : FRIBIDI_PAR_LTR;
    // FriBidi returns 0 on failure. The whole line then takes the plain paragraph level, 1 or 0,
    // so text still comes out.
    if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), length, &base, levels.data()) == 0)
        std::fill(levels.begin(), levels.end(), static_cast<FriBidiLevel>(rightToLeft ? 1 : 0));

    // Scripts per character; neutrals take the script of what precedes them at their level, or
    // of what follows when they open it.
    std::vector<BidiScript> scripts(text.size(), BidiScript::Other);
    std::vector<bool> neutral(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // The script test overrides the type: the Arabic comma and vowel marks have neutral types
        // but must stay in Arabic runs.
        neutral[i] = isNeutral(types[i]) && !isArabicScript(text[i]);
        scripts[i] = isArabicScript(text[i]) ? BidiScript::Arabic : BidiScript::Other;
    }
    for (size_t i = 0; i < text.size(); ++i) {
        if (!neutral[i]) continue;
        if (i > 0 && levels[i - 1] == levels[i]) {
            scripts[i] = scripts[i - 1];
        } else {
            // No settled neighbour at this level, so look ahead past the other neutrals. A line of
            // spaces alone finds nothing and becomes Other.
            size_t j = i;
            while (j < text.size() && neutral[j] && levels[j] == levels[i]) ++j;
            scripts[i] = (j < text.size() && levels[j] == levels[i]) ? scripts[j] : BidiScript::Other;
        }
    }

    std::vector<LogicalRun> runs;
    for (size_t i = 0; i < text.size(); ++i) {
        if (runs.empty() || runs.back().level != levels[i] || runs.back().script != scripts[i])
            runs.push_back({i, i + 1, levels[i], scripts[i]});
        else
            runs.back().end = i + 1;
    }

    // From the highest level down to the lowest odd one, reverse every stretch of runs at or above it.
    FriBidiLevel highest = 0, lowestOdd = 255;
    for (auto& r : runs) {
        highest = std::max(highest, r.level);
        if (r.level % 2 == 1) lowestOdd = std::min(lowestOdd, r.level);
    }
    // Arabic A, digits 12 and Arabic B in a right-to-left line have levels 1, 2, 1. The pass for
    // level 2 reverses the digits' run alone, which changes nothing; the pass for level 1 reverses
    // all three, giving B, 12, A from left to right.
    for (int level = highest; level >= lowestOdd && level > 0; --level) {
        size_t i = 0;
        while (i < runs.size()) {
            if (runs[i].level < level) {
                ++i;
                continue;
            }
            size_t j = i;
            while (j < runs.size() && runs[j].level >= level) ++j;
            std::reverse(runs.begin() + static_cast<std::ptrdiff_t>(i), runs.begin() + static_cast<std::ptrdiff_t>(j));
            i = j;
        }
    }

    for (auto& r : runs) {
        BidiRun out;
        out.rightToLeft = r.level % 2 == 1;
        out.script = r.script;
        for (size_t i = r.begin; i < r.end; ++i) appendUtf8(out.text, text[i]);
        result.push_back(std::move(out));
    }
    return result;
}

} // namespace engine
