// Per-level and per-episode counters that travel with the level and episode analytics events.
#pragma once

namespace plonk {

/// The lv_ / epi_ counters of the analytics events.
struct AnalyticsCounters {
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

class AnalyticsCache {
public:
    /// The counters of the level being played.
    static inline AnalyticsCounters level;
    /// The counters summed over the episode.
    static inline AnalyticsCounters episode;

    static void refreshLevelVariables() { level = AnalyticsCounters{}; }
    static void refreshEpisodesVariables() { episode = AnalyticsCounters{}; }
};

} // namespace plonk
