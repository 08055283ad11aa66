// What the menus ask of the platform's play services: sign-in, the episodes' weekly rankings, the
// platform's own leaderboard and achievement lists. The play-services manager implements it and
// installs itself; until one is installed the menus show sign-in and the platform lists as
// unavailable and the ranking rows stay empty.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "data/GameTypes.h"

namespace plonk {

/// One entry of a leaderboard as the play services hand it over.
struct LeaderboardScore {
    std::string userId;
    int rank = 0;
    /// The score as the platform formats it.
    std::string formattedValue;
};

/// A leaderboard's top entries, best first.
using Ranking = std::vector<LeaderboardScore>;

class PlayServices {
public:
    using RankingCallback = std::function<void(int episodeVisualIndex, TierLevel tier, const std::optional<Ranking>& ranking)>;

    virtual ~PlayServices() = default;

    virtual bool isAuthenticated() const = 0;
    virtual bool isWaitingAuthentication() const = 0;
    virtual void retryAuthentication() = 0;
    virtual void logout() = 0;
    virtual void showLeaderboards() = 0;
    virtual void showAchievements() = 0;
    virtual bool hasAnyAchievementToClaim() const = 0;
    /// Counts one step of an achievement group ("GAME_COUNT").
    virtual void reportAchievementProgress(const std::string& group) = 0;
    /// The ranking last received for the episode's leaderboard; none before any arrived.
    virtual std::optional<Ranking> getRankingForEpisode(int episodeVisualIndex, TierLevel tier) const = 0;
    /// Asks for a fresh ranking; the callback runs when it arrives (later, on the main thread).
    virtual void refreshRanking(int episodeVisualIndex, TierLevel tier, RankingCallback callback) = 0;
    /// Asks for the players' names.
    virtual void loadUsers(const std::vector<std::string>& userIds) = 0;
    /// A player's name once it has arrived.
    virtual std::optional<std::string> getUserFromId(const std::string& userId) const = 0;

    /// The installed play services, or none.
    static PlayServices* current() { return current_; }
    static void install(PlayServices* services) { current_ = services; }

private:
    static inline PlayServices* current_ = nullptr;
};

} // namespace plonk
