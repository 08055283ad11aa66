/*
 * Small helpers for reading JSON without exceptions: a wrong type or missing member comes back as
 * none or null, and numbers are narrowed with defined results.
 */
#include "data/JsonRead.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <limits>

#include "engine/JsonText.h"

namespace plonk {

std::optional<float> jsonFloat(const nlohmann::json& value) {
    if (!value.is_number()) return std::nullopt;
    double d = value.get<double>();
    // NaN fails both comparisons below, so it is handled first; converting a double beyond the
    // float range would be undefined, hence the infinities.
    if (std::isnan(d)) return std::numeric_limits<float>::quiet_NaN();
    if (d > FLT_MAX) return std::numeric_limits<float>::infinity();
    if (d < -FLT_MAX) return -std::numeric_limits<float>::infinity();
    return static_cast<float>(d);
}

const nlohmann::json* jsonMember(const nlohmann::json& object, std::string_view key) {
    if (!object.is_object()) return nullptr;
    auto it = object.find(key);
    // The pointer refers into `object` and lives no longer than that member does.
    return it == object.end() ? nullptr : &*it;
}

std::optional<float> jsonMemberFloat(const nlohmann::json& object, std::string_view key) {
    const nlohmann::json* member = jsonMember(object, key);
    return member ? jsonFloat(*member) : std::nullopt;
}

int truncateToInt(float value) {
    if (std::isnan(value)) return 0;
    // INT_MAX has no exact float, so the test uses 2^31, the first float too large for an int.
    // Values inside the range lose their fraction: -3.7 gives -3.
    if (value >= 2147483648.0f) return INT_MAX;
    if (value <= -2147483648.0f) return INT_MIN;
    return static_cast<int>(value);
}

std::optional<nlohmann::json> parseJson(std::string_view text) {
    return engine::parseJsonText(text);
}

std::string shortNumberText(double value) {
    char text[32];
    // "%g" keeps six significant digits and drops trailing zeros, so 0.50 prints as 0.5; the
    // result fits easily in 32 characters.
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

std::string quotedName(std::string_view name) { return "\"" + std::string(name) + "\""; }

} // namespace plonk
