// Turns one episode file into an EpisodeDataEntry.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "data/EpisodeDataEntry.h"
#include "data/GameTypes.h"

namespace plonk {

class EpisodesJsonDeserialiser {
public:
    /// Finds a gradient's key array by id (with the "default" fallback); null when there is none.
    using GradientLookup = std::function<const nlohmann::json*(const std::string& gradientId)>;

    /// Builds an episode from file text; its `episodeVisualIndex` is left 0. None, with `problem`
    /// saying why, for text that is not JSON or lacks a required member: "episodeEndScoreBonus",
    /// a non-empty "levels" array, and in every level "id", "goalFillRate", "enemies",
    /// "gridPatternName" and one of "gradient" and "gradientId". Without `gradients`, ids are
    /// looked up in the running configuration manager. Numbers out of their range (goals, start
    /// indices, enemy placements, speeds and scales) are brought inside with a warning naming
    /// `source`, and a gradient without keys gives way to the "default" one.
    static std::optional<EpisodeDataEntry> LoadEpisodeFromJsonFile(std::string_view jsonText, std::string* problem = nullptr,
                                                                   const GradientLookup& gradients = {},
                                                                   const std::string& source = "episode");
    /// Loads the packaged file of that episode and tier and sets `episodeVisualIndex`. None when no
    /// such resource exists, or (with an error naming the path) when it is malformed.
    static std::optional<EpisodeDataEntry> LoadEpisodeFromJsonFile(int episodeIndex, TierLevel tierLevel,
                                                                   const GradientLookup& gradients = {});

    /// "Data/Episodes/episode_3" for episode 3 of Regular, "Data/Episodes/episode_3_2" for Tier2.
    static std::string packagedEpisodePath(int episodeIndex, TierLevel tierLevel);
};

} // namespace plonk
