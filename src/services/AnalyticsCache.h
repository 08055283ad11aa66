// Per-level and per-episode counters that travel with the level and episode analytics events.
#pragma once

namespace plonk {

class AnalyticsCache {
public:
    struct Counters {
        int score = 0;
        int clearbonus = 0;
        int perc = 0;
        int liveslost = 0;
        int continues = 0;
        int boosterused = 0;
        int mobcaptured = 0;
        int mobleft = 0;
        int moves = 0;
        int fruit = 0;
        int chest = 0;
    };

    /// The lv_ counters of the level being played.
    static inline Counters level;
    /// The epi_ counters summed over the episode.
    static inline Counters episode;

    static void refreshLevelVariables() { level = {}; }
    static void refreshEpisodesVariables() { episode = {}; }
};

} // namespace plonk
