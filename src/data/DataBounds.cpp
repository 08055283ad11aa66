/*
 * Holds number fields of content JSON within limits, changing the object in place, and applies
 * this to the enemy fields.
 */
#include "data/DataBounds.h"

#include "data/JsonRead.h"
#include "engine/Log.h"
#include "geometry/FieldSize.h"

namespace plonk {

bool boundNumber(nlohmann::json& object, const char* key, float low, float high, const std::string& where) {
    if (!object.is_object()) return false;
    auto it = object.find(key);
    if (it == object.end() || !it->is_number()) return false;
    double value = it->get<double>();
    // Both bounds are allowed values. With 0..3000, a speed of 5000 becomes 3000 and -1 becomes 0.
    if (value >= low && value <= high) return false;
    float bounded = value < low ? low : high;
    engine::Log::warning(where + ": " + quotedName(key) + " " + shortNumberText(value) + " is outside " + shortNumberText(low) +
                         ".." + shortNumberText(high) + "; using " + shortNumberText(bounded));
    *it = bounded;
    return true;
}

void boundEnemyParameters(nlohmann::json& params, const std::string& where) {
    boundNumber(params, "startX", 0.0f, GAME_AREA_WIDTH, where);
    boundNumber(params, "startY", 0.0f, GAME_AREA_HEIGHT, where);
    boundNumber(params, "speed", 0.0f, MAX_ENEMY_SPEED, where);
    boundNumber(params, "scale", MIN_ENEMY_SCALE, MAX_ENEMY_SCALE, where);
}

} // namespace plonk
