// The pieces of level select's episode cards: the card of the browser (number and name, portrait,
// the first level's colour and pattern, the weekly ranking rows, the locked look), the card of the
// resume offer, one ranking row, the pattern behind the portrait with its archive, and the row of
// level markers.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/EpisodesManager.h"
#include "data/GameTypes.h"
#include "engine/Drawables.h"
#include "engine/Lifetime.h"
#include "engine/Widgets.h"
#include "engine/Node.h"
#include "playfield/GridLayer.h"
#include "services/PlayServices.h"

namespace plonk {

/// One entry of the pattern archive: the pattern's sprite (a content path), and the animation
/// it plays, if any.
using PatternsArchiveEntry = PatternEntry;

/// The level patterns by name (the grid-patterns archive); a later entry of a name replaces an
/// earlier one.
class PatternsArchive {
public:
    std::vector<std::pair<std::string, PatternsArchiveEntry>> entries;
    std::map<std::string, PatternsArchiveEntry> patternsDict;

    /// The archive of the shipped grid patterns (Archives::gridPatterns).
    static PatternsArchive fromGridPatterns();
    void build();
    const PatternsArchiveEntry* getSpriteByName(const std::string& name) const;
};

/// The colour and pattern behind an episode's portrait: its first level's.
class LevelSelectPattern : public engine::Component {
public:
    engine::ImageRenderer* patternImage = nullptr;
    engine::PanelRenderer* colorBgImage = nullptr;
    /// The pattern's animation and its speed (played by the pattern's view when it has one).
    std::string playingAnimation;
    float animationSpeed = 1.0f;

    void setPattern(const PatternsArchiveEntry& entry);
    /// The first key's "r", "g", "b" (0..1) colour the background, fully opaque; an empty or
    /// missing gradient changes nothing.
    void setLevelColorGradient(const nlohmann::json& gradientData);
};

/// One row of an episode's weekly ranking: "rank. name" and the score, the name asked for at most
/// every USER_REFRESH_INTERVAL seconds until it is known (the user id shows meanwhile).
class LeaderboardUIEntry : public engine::Component {
public:
    static constexpr float USER_REFRESH_INTERVAL = 2.0f;

    engine::TextRenderer* userNameText = nullptr;
    engine::TextRenderer* scoreText = nullptr;
    std::optional<LeaderboardScore> currentScore;
    float counterChecker = USER_REFRESH_INTERVAL;

    void setScore(std::optional<LeaderboardScore> score);
    void refreshScore(const std::optional<LeaderboardScore>& score);
    void update() override;
};

/// The browser's episode card.
class LevelCell : public engine::Component {
public:
    static constexpr const char* LEVEL_DESC_TRANSLATION_PREFIX = "episode_desc_";
    static constexpr int RANKING_ROWS = 5;

    engine::TextRenderer* levelTitleText = nullptr;
    engine::TextRenderer* levelDescText = nullptr;
    engine::ImageRenderer* portrait = nullptr;
    LevelSelectPattern* levelPattern = nullptr;
    std::vector<LeaderboardUIEntry*> rankingEntries;
    engine::Node* lockedInfo = nullptr;
    engine::Node* unlockedInfo = nullptr;
    /// Shown for a slot that holds no episode (a tier whose files are missing).
    engine::Node* unavailableInfo = nullptr;
    engine::Node* lockIcon = nullptr;
    EpisodesManager::Episode currentActiveData;
    TierLevel currentTier = TierLevel::Regular;
    /// The episode number shown (also for an empty slot).
    int shownEpisode = 0;

    /// Builds the card's parts under its node (card centre at the node).
    void buildCard(const PatternsArchive* patterns);
    void setEpisodeData(EpisodesManager::Episode data, const std::string& levelPortrait, bool unlocked, TierLevel tier);
    /// Shows an episode slot with nothing in it: its number, "unavailable", no ranking.
    void setUnavailable(int episodeVisualIndex, const std::string& levelPortrait, TierLevel tier);
    void clearScores();
    void onGotNewScores(int episodeVisualIndex, TierLevel tier, const std::optional<Ranking>& ranking);

private:
    void applyPattern(const EpisodeDataEntry& data);
    const PatternsArchive* patterns_ = nullptr;
    engine::Lifetime lifetime_;
};

/// A row of markers, one per level of an episode: done, current, still ahead; the first and last
/// (the boss level) have markers of their own.
class LevelMarkerController : public engine::Component {
public:
    struct LevelMarkerImageGroup {
        std::string completedLevelImage;
        std::string currentLevelImage;
        std::string unreachedLevelImage;
    };
    LevelMarkerImageGroup leftGroup, middleGroup, rightGroup;
    int gap = 48;
    /// Drawn size of one marker, canvas units.
    float markerSize = 44.0f;
    int currentLevel = 0;
    int numLevels = 0;
    /// The row's width after setup.
    float width = 0.0f;
    std::vector<engine::ImageRenderer*> markers;

    LevelMarkerController();
    /// n levels, c the current one counted from 1.
    void setup(int n, int c);
    void updateMarkerImage(engine::ImageRenderer& marker, int index);
    /// Where marker i sits along the row (the row centred on the node).
    static float markerOffset(int i, int n, int gap);
};

/// The resume offer's card: the saved episode's name, portrait and pattern, and where in the
/// episode the saved game stands.
class ResumeLevelCell : public engine::Component {
public:
    static constexpr const char* LEVEL_DESC_TRANSLATION_PREFIX = LevelCell::LEVEL_DESC_TRANSLATION_PREFIX;

    engine::TextRenderer* levelTitleText = nullptr;
    engine::TextRenderer* levelDescText = nullptr;
    engine::ImageRenderer* portrait = nullptr;
    LevelSelectPattern* levelPattern = nullptr;
    LevelMarkerController* markers = nullptr;

    void buildCard(const PatternsArchive* patterns);
    void setEpisodeData(EpisodesManager::Episode data, const std::string& levelPortrait);
    /// The saved episode's slot is empty: its number and "unavailable".
    void setUnavailable(int episodeVisualIndex, const std::string& levelPortrait);

private:
    const PatternsArchive* patterns_ = nullptr;
};

} // namespace plonk
