// Limits on the numbers that come from content files and downloads. A value outside its range is
// brought to the nearer bound with one warning naming the file and field, so that broken or
// hostile data leaves the level playable and winnable instead of being silently obeyed.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace plonk {

/// Enemy speeds in texels per second (the shipped records reach 1,200).
inline constexpr float MAX_ENEMY_SPEED = 3000.0f;
/// Enemy scale factors (the shipped ones are around 1).
inline constexpr float MIN_ENEMY_SCALE = 0.05f;
inline constexpr float MAX_ENEMY_SCALE = 20.0f;
/// Goal percentages of an ordinary level (the shipped goals run 60 to 85); more than this could
/// never be captured.
inline constexpr int MIN_GOAL_FILL_RATE = 1;
inline constexpr int MAX_GOAL_FILL_RATE = 95;
/// Hit points of a boss (its level's goal).
inline constexpr int MAX_BOSS_HIT_POINTS = 1000;
/// A player level's movementSpeed (the shipped levels run 10 to 17).
inline constexpr float MIN_MOVEMENT_SPEED = 1.0f;
inline constexpr float MAX_MOVEMENT_SPEED = 100.0f;
/// Start indices of the start-point table.
inline constexpr int START_INDEX_COUNT = 8;
inline constexpr int DEFAULT_START_INDEX = 6;

/// Brings `object[key]`, when it is a number, into [low, high]; true (with a warning naming
/// `where` and the key) when it had to be changed.
bool boundNumber(nlohmann::json& object, const char* key, float low, float high, const std::string& where);

/// The limits of every enemy parameter object, record or placement: its start inside the field,
/// its speed and scale.
void boundEnemyParameters(nlohmann::json& params, const std::string& where);

} // namespace plonk
