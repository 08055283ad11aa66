// Reading numbers out of the game's JSON the way its files mean them: as 32-bit floats, truncated
// toward zero where a whole number is wanted. Out-of-range values saturate instead of overflowing.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace plonk {

/// The number as a float; none for anything that is not a number. Values beyond the float range
/// become infinities.
std::optional<float> jsonFloat(const nlohmann::json& value);
/// The member `key` of an object as a float; none when absent, not a number, or not an object.
std::optional<float> jsonMemberFloat(const nlohmann::json& object, std::string_view key);
/// Truncates toward zero, saturating at the int range; NaN gives 0.
int truncateToInt(float value);
/// The member `key` of an object, or null when `object` is not an object or lacks it.
const nlohmann::json* jsonMember(const nlohmann::json& object, std::string_view key);

/// Parses text; none (and `problem` set) when it is not JSON.
std::optional<nlohmann::json> parseJson(std::string_view text);
/// A number as a message shows it: "62", "0.05", "1e+30".
std::string shortNumberText(double value);

/// Quotes a member name for messages: "values".
std::string quotedName(std::string_view name);

} // namespace plonk
