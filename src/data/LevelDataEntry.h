// One level as read from an episode file.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "data/CollectibleData.h"

namespace plonk {

struct LevelDataEntry {
    std::string levelId;
    /// Percent of the play area to capture to win; on the boss level, the boss's hit points.
    int goalFillRate = 0;
    /// Array of enemy placements, handed unchanged to the play field.
    nlohmann::json enemiesData = nlohmann::json::array();
    CollectibleData collectibleData;
    /// Array of gradient keys ({"time", "r", "g", "b", "a"}); null when no gradient could be found.
    nlohmann::json colorGradientData;
    std::string gridPatternName;
    /// Which of the eight border start points the character starts at.
    int playerStartIndex = 6;
};

} // namespace plonk
