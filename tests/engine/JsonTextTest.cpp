// Bounded reading of JSON text from files and downloads.
#include <gtest/gtest.h>

#include <string>

#include "engine/JsonText.h"

namespace {
// The NUL is appended separately because a literal converted to std::string would stop at an
// embedded one and lose the tail.
std::string withNul(std::string before, const std::string& after) {
    before.push_back('\0');
    return before + after;
}
// nested(2) gives "[[]]", so the argument is exactly the depth.
std::string nested(int depth) { return std::string(static_cast<size_t>(depth), '[') + std::string(static_cast<size_t>(depth), ']'); }
} // namespace

TEST(JsonText, RefusesWhatTheParserWouldOnlyHalfRead) {
    struct Case {
        std::string text;
        bool accepted;
        // Compared for accepted texts too, where it must stay empty.
        const char* why;
    };
    const Case cases[] = {
        {R"({"a": [1, 2, {"b": "x"}]})", true, ""},
        {withNul(R"({"a": 1})", "garbage}"), false, "holds a NUL byte"},
        {withNul(R"({"a": "x)", "\"}"), false, "holds a NUL byte"},
        {nested(engine::MAX_JSON_DEPTH), true, ""},
        {nested(engine::MAX_JSON_DEPTH + 1), false, "nested deeper than 64 levels"},
        {nested(200000), false, "nested deeper than 64 levels"},
        {R"(["[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[\"["])", true, ""},
        {R"({"a": 1,})", false, "not valid JSON"},
        {"", false, "not valid JSON"},
    };
    for (const Case& c : cases) {
        std::string why;
        auto doc = engine::parseJsonText(c.text, &why);
        // Only a prefix is printed on failure, as the deepest case is 400,000 characters long.
        EXPECT_EQ(doc.has_value(), c.accepted) << c.text.substr(0, 40);
        EXPECT_EQ(why, c.why) << c.text.substr(0, 40);
    }
}

TEST(JsonText, DepthCountStopsEarlyOnHugeNesting) {
    // The second argument caps the count, so a million open brackets report 70; the small document
    // below nests object, array, object, array, giving 4.
    EXPECT_EQ(engine::jsonNestingDepth(nested(1000000), 70), 70);
    EXPECT_EQ(engine::jsonNestingDepth(R"({"a": [{}, {"b": []}]})"), 4);
}
