// The episodes of all four tiers: loads the packaged episode files at start, then downloads newer
// copies from the content server, each replacing (or filling) its slot when it arrives. Hands out
// episodes and levels by number. Nothing downloaded is stored on the device.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>

#include "data/EpisodeDataEntry.h"
#include "data/GameTypes.h"
#include "engine/Node.h"
#include "engine/Routine.h"

namespace engine {
class HttpClient;
}

namespace plonk {

class EpisodesManager : public engine::Component {
public:
    /// Episodes per tier.
    static constexpr int EPISODES_AMOUNT = 6;
    static constexpr const char* EXTENSION_SUFFIX = ".json";
    /// Seconds between two packaged episode files.
    static constexpr float PACKAGED_EPISODE_INTERVAL = 0.09f;
    /// Seconds before the first download and between two download starts.
    static constexpr float DOWNLOAD_INTERVAL = 0.1f;

    static inline EpisodesManager* instance = nullptr;

    /// An episode is shared: a level keeps the one it took even when a download replaces the slot.
    using Episode = std::shared_ptr<const EpisodeDataEntry>;
    using Slots = std::array<Episode, EPISODES_AMOUNT>;

    /// `http` may be null: the running application's client is used.
    explicit EpisodesManager(engine::HttpClient* http = nullptr) : http_(http) {}

    /// The content server's base address followed by "episode_{0}".
    static std::string BASE_EPISODE_URL();
    /// ".../episode_4.json" for episode 4 of Regular, ".../episode_4_3.json" for Tier3.
    static std::string episodeUrl(int episodeIndex, TierLevel tier);

    void awake() override;
    void onDestroy() override;

    /// Starts loading; called once by the configuration manager's start-up sequence.
    void initialise();
    int getEpisodesAmount() const { return EPISODES_AMOUNT; }
    /// Slot visualIndex - 1 of the tier; none for an empty slot or a number outside 1..6.
    Episode getEpisode(int visualIndex, TierLevel tier) const;
    void setCurrentEpisode(int visualIndex, TierLevel tier);
    Episode getCurrentEpisode() const { return currentEpisodeData; }
    /// The current episode's level at a 0-based index; null without an episode or out of range.
    const LevelDataEntry* getLevelFromCurrentEpisode(int levelIndex) const;
    bool isOnLastEpisode() const;
    /// True once packaged loading has filled all four tiers.
    bool packagedLoadingFinished() const { return packagedFinished_; }

    int currentEpisodeVisualIndex = 0;
    Episode currentEpisodeData;

private:
    engine::Routine startLoadingEpisodes();
    engine::Routine loadRemoteEpisodes();
    void downloadEpisode(int episodeIndex, TierLevel tier);
    engine::HttpClient* http() const;

    engine::HttpClient* http_;
    std::map<TierLevel, Slots> tieredEpisodesDataEntries_;
    bool packagedFinished_ = false;
};

} // namespace plonk
