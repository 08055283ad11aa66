// Bidirectional text: splits a line stored in reading order into runs in the order they appear on
// screen, left to right, so that Latin words and digits inside right-to-left text keep their own
// order. Each run keeps its characters in reading order for the shaper, with the direction to shape
// them in.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class BidiScript {
    /// Letters of the Arabic script (Arabic, Persian, Urdu letters and Arabic-Indic digits).
    Arabic,
    /// Anything else: Latin, digits, punctuation and spaces.
    Other,
};

struct BidiRun {
    std::string text;       // UTF-8, in reading order
    bool rightToLeft = false;
    BidiScript script = BidiScript::Other;
};

/// Runs of one line of UTF-8 text in visual order (leftmost first). `rightToLeft` sets the
/// paragraph direction: it decides where neutral characters at the ends go and which end of the
/// line the text starts from. Runs split where the embedding level changes and, within a level,
/// where the script changes between Arabic and the rest. Invalid UTF-8 is shown as U+FFFD.
std::vector<BidiRun> bidiVisualRuns(std::string_view utf8, bool rightToLeft);

/// Whether the line holds a letter of a right-to-left script. A line without one (a number, a
/// score, a Latin word) reads left to right even among right-to-left texts, so "-5HP" stays as it is.
bool hasRightToLeftLetter(std::string_view utf8);

/// The mirrored form of a character shown right to left ('(' becomes ')'); others come back as they are.
char32_t bidiMirror(char32_t c);

/// Code points of UTF-8 text; each byte that does not begin a well-formed character becomes U+FFFD.
std::u32string decodeUtf8(std::string_view utf8);
std::string encodeUtf8(std::u32string_view text);

} // namespace engine
