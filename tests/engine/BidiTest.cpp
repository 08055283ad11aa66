#include "engine/Bidi.h"

#include <gtest/gtest.h>

using engine::BidiRun;
using engine::BidiScript;

namespace {

std::string describe(const std::vector<BidiRun>& runs) {
    std::string out;
    for (auto& r : runs) {
        if (!out.empty()) out += " | ";
        out += (r.rightToLeft ? "R" : "L");
        out += (r.script == BidiScript::Arabic ? "a:" : "o:");
        out += r.text;
    }
    return out;
}

} // namespace

TEST(BidiTest, RunsComeInScreenOrder) {
    struct Case {
        const char* text;
        bool rightToLeft;
        const char* expected;
    };
    const Case cases[] = {
        // The Latin words and the number keep their order; the Arabic word is read first, so on
        // screen it is the rightmost run.
        {"مستوى 12", true, "Lo:12 | Ra:مستوى "},
        {"Level 12 مستوى", true, "Ra: مستوى | Lo:Level 12"},
        {"جاهز 2.5 Go", true, "Lo:Go | Ro:  | Lo:2.5 | Ra:جاهز "},
        // After Arabic letters digits are Arabic numbers: a hyphen between two of them is not part
        // of one number, so the pair reads right to left as any bidi display shows it.
        {"المستوى 3-4", true, "Lo:4 | Ro:- | Lo:3 | Ra:المستوى "},
        {"Hello", false, "Lo:Hello"},
        {"Hello", true, "Lo:Hello"},
        // Neutral punctuation at the end of Arabic stays with it.
        {"جاهز!", true, "Ra:جاهز!"},
        {"", true, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(describe(engine::bidiVisualRuns(c.text, c.rightToLeft)), c.expected) << c.text;
}

TEST(BidiTest, Utf8RoundTripAndReplacement) {
    std::string text = "aé€😀";
    EXPECT_EQ(engine::encodeUtf8(engine::decodeUtf8(text)), text);
    EXPECT_EQ(engine::decodeUtf8("a\xff" "b"), (std::u32string{U'a', 0xFFFD, U'b'}));
    EXPECT_EQ(engine::decodeUtf8("\xe2\x82"), (std::u32string{0xFFFD, 0xFFFD})); // cut short
    EXPECT_EQ(engine::decodeUtf8("\xc0\xaf"), (std::u32string{0xFFFD, 0xFFFD})); // overlong slash
}

// Decides whether a line in a right-to-left face is laid out right to left.
TEST(BidiTest, RightToLeftLettersAreFoundWhereverTheyStand) {
    const std::pair<const char*, bool> cases[] = {
        {"-5HP", false}, {"1,200", false}, {"0/75%", false}, {"", false},
        // Arabic-Indic digits are numbers, not letters.
        {"\u0661\u0662", false},
        {"مستوى", true}, {"12 مستوى", true}, {"Level 12 مستوى", true}, {"שלום", true},
    };
    for (auto& [text, expected] : cases) EXPECT_EQ(engine::hasRightToLeftLetter(text), expected) << text;
}
