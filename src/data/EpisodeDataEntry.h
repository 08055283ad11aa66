// One episode: its levels in play order (the last is the boss level) and its completion bonus.
#pragma once

#include <vector>

#include "data/LevelDataEntry.h"

namespace plonk {

struct EpisodeDataEntry {
    /// Score added after the last level ("episodeEndScoreBonus").
    int episodeEndBonusScore = 0;
    /// The episode's number as shown to the player, 1..6; 0 until the loader sets it.
    int episodeVisualIndex = 0;
    std::vector<LevelDataEntry> levelsData;
};

} // namespace plonk
