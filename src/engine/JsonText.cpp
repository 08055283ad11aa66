/*
 * Measures bracket nesting in one pass without recursion, and lets the parser see only text that
 * has passed the NUL check and that measure.
 */
#include "engine/JsonText.h"

namespace engine {

int jsonNestingDepth(std::string_view text, int stopAt) {
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (char c : text) {
        if (inString) {
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
            continue;
        }
        if (c == '"') inString = true;
        else if (c == '[' || c == '{') {
            // With the default stopAt of 65 the 65th open level returns at once, so 65 means 65 or
            // more, enough to exceed the limit of 64.
            if (++depth > deepest && (deepest = depth) >= stopAt) return deepest;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return deepest;
}

std::optional<nlohmann::json> parseJsonText(std::string_view text, std::string* why) {
    auto refuse = [why](std::string reason) -> std::optional<nlohmann::json> {
        if (why) *why = reason;
        return std::nullopt;
    };
    if (text.find('\0') != std::string_view::npos) return refuse("holds a NUL byte");
    if (jsonNestingDepth(text) > MAX_JSON_DEPTH) return refuse("nested deeper than " + std::to_string(MAX_JSON_DEPTH) + " levels");
    // The false turns exceptions off, so malformed text yields a discarded value for the next
    // test.
    nlohmann::json doc = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (doc.is_discarded()) return refuse("not valid JSON");
    return doc;
}

} // namespace engine
