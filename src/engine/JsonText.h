// JSON text from files and downloads, read with bounds: nesting is limited before the parser
// runs (a body nested a hundred thousand deep would otherwise cost seconds of the frame, and
// the readers that walk the result recurse), and a text that carries bytes the parser would not
// look at (a NUL and whatever follows it) is refused rather than half read.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

/// Deepest nesting of arrays and objects accepted. The shipped files nest at most 8 deep.
inline constexpr int MAX_JSON_DEPTH = 64;

/// The deepest nesting of arrays and objects in the text (strings skipped), counting no further
/// than `stopAt`.
int jsonNestingDepth(std::string_view text, int stopAt = MAX_JSON_DEPTH + 1);

/// Parses the text, or gives none with the reason in `why`: not JSON, nested deeper than
/// MAX_JSON_DEPTH, or holding a NUL byte.
std::optional<nlohmann::json> parseJsonText(std::string_view text, std::string* why = nullptr);

} // namespace engine
