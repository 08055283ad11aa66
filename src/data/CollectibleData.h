// A level's chest drop rule: what moment drops the level's one collectible, and how likely that
// collectible is a chest rather than fruit.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace plonk {

enum class CollectibleDropCondition { CaptureMobs = 0, TotalFill = 1, SingleMoveFill = 2, None = 3, LevelPlayTime = 4 };

struct CollectibleData {
    /// `None` drops nothing (a level without "collectibles").
    CollectibleDropCondition dropCondition = CollectibleDropCondition::None;
    /// Enemies caught, percent filled or seconds of play, by condition.
    int conditionParameter = 0;
    /// Percent chance, 0..100, that the drop is a chest.
    float chestDropProbability = 0.0f;

    /// Reads one element of a level's "collectibles" array. "condition" is optional (an unknown or
    /// absent condition is `CaptureMobs`); "conditionParameter" and "chestDropProbability" must be
    /// numbers, else nothing changes and false is returned with `problem` set.
    bool populateFromJson(const nlohmann::json& rule, std::string& problem);
    void setCondition(CollectibleDropCondition condition) { dropCondition = condition; }
};

} // namespace plonk
