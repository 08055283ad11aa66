/*
 * Fills a table of six episode slots per tier in two passes, both run as routines tied to this
 * component's lifetime. The packaged pass runs first and starts the download pass as its last
 * step, so a downloaded episode overwrites a packaged one and not the other way round. Readers
 * take shared pointers out of the same table, while the current episode is held separately and
 * changes only when it is set again.
 */
#include "data/EpisodesManager.h"

#include <algorithm>

#include "data/EpisodesJsonDeserialiser.h"
#include "data/GameSettings.h"
#include "engine/App.h"
#include "engine/HttpClient.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Trace.h"

namespace plonk {

std::string EpisodesManager::BASE_EPISODE_URL() { return GameSettings::shared().contentServerUrl + "episode_{0}"; }

std::string EpisodesManager::episodeUrl(int episodeIndex, TierLevel tier) {
    std::string url = BASE_EPISODE_URL();
    // The search needs no failure check because the base address ends in the placeholder; 3 is the
    // length of "{0}".
    url.replace(url.find("{0}"), 3, std::to_string(episodeIndex));
    if (tier != TierLevel::Regular) url += "_" + std::to_string(tierNumber(tier));
    return url + EXTENSION_SUFFIX;
}

void EpisodesManager::awake() { engine::claimSingleton(instance, this); }

void EpisodesManager::onDestroy() {
    // Clears the pointer only while it still refers to this object, so destroying one manager does
    // not unregister another.
    if (instance == this) instance = nullptr;
}

engine::HttpClient* EpisodesManager::http() const {
    // A client passed to the constructor wins over the application's.
    if (http_) return http_;
    if (engine::App* app = engine::App::current()) return &app->http();
    return nullptr;
}

void EpisodesManager::initialise() {
    // Empties the table but leaves the current episode alone; whoever holds an episode keeps it
    // alive through its shared pointer.
    tieredEpisodesDataEntries_.clear();
    packagedFinished_ = false;
    node().scene().routines().start(startLoadingEpisodes(), lifetime());
}

engine::Routine EpisodesManager::startLoadingEpisodes() {
    for (TierLevel tier : ALL_TIERS) {
        Slots slots;
        for (int n = 1; n <= EPISODES_AMOUNT; ++n) {
            // A missing file ends the tier; a malformed one (logged by the loader) leaves its slot empty.
            if (!engine::Resources::resolve(EpisodesJsonDeserialiser::packagedEpisodePath(n, tier))) break;
            if (auto episode = EpisodesJsonDeserialiser::LoadEpisodeFromJsonFile(n, tier)) {
                slots[n - 1] = std::make_shared<const EpisodeDataEntry>(std::move(*episode));
                engine::Trace::emit("episode_loaded", {{"tier", tierNumber(tier)}, {"episode", n}, {"source", "packaged"}});
            }
            // Spreads file reading over time: with all files present, 4 tiers x 6 episodes x 0.09
            // s is about 2.2 s of waiting.
            co_await engine::WaitSeconds{PACKAGED_EPISODE_INTERVAL};
        }
        // Publishes the tier only now, so getEpisode gives null for all its episodes until the
        // tier's loop has ended.
        tieredEpisodesDataEntries_[tier] = slots;
    }
    packagedFinished_ = true;
    // Must come after the last tier is stored, since that assignment replaces a whole tier and
    // would wipe episodes already downloaded into it.
    node().scene().routines().start(loadRemoteEpisodes(), lifetime());
}

engine::Routine EpisodesManager::loadRemoteEpisodes() {
    if (GameSettings::shared().contentServerUrl.empty()) co_return;
    co_await engine::WaitSeconds{DOWNLOAD_INTERVAL};
    for (TierLevel tier : ALL_TIERS) {
        for (int n = 1; n <= EPISODES_AMOUNT; ++n) {
            // Only starts the request; replies may overlap and arrive in another order, which is
            // harmless because each one writes its own slot.
            downloadEpisode(n, tier);
            co_await engine::WaitSeconds{DOWNLOAD_INTERVAL};
        }
    }
}

void EpisodesManager::downloadEpisode(int episodeIndex, TierLevel tier) {
    std::string url = episodeUrl(episodeIndex, tier);
    engine::HttpClient* client = http();
    if (!client) {
        engine::Log::warning("Failed loading episode json from " + url);
        return;
    }
    // The callback captures `this`, so the request carries the component's lifetime as owner and
    // is dropped with it.
    engine::HttpRequestOptions options = GameSettings::shared().downloadOptions(lifetime());
    client->get(url, [this, url, episodeIndex, tier](const engine::HttpResult& result) {
        if (!result.ok) {
            engine::Log::warning("Failed loading episode json from " + url + ": " + result.error);
            return;
        }
        std::string problem;
        auto episode = EpisodesJsonDeserialiser::LoadEpisodeFromJsonFile(result.body, &problem, {}, url);
        if (!episode) {
            engine::Log::warning("Discarded " + url + ": " + problem);
            return;
        }
        // The text loader leaves this number at 0, so it is set before the entry becomes const.
        episode->episodeVisualIndex = episodeIndex;
        // Swaps the pointer rather than editing the entry, so a level in play keeps the episode it
        // started with.
        tieredEpisodesDataEntries_[tier][static_cast<size_t>(episodeIndex - 1)] =
            std::make_shared<const EpisodeDataEntry>(std::move(*episode));
        engine::Log::info("Downloaded online JSON Tier:" + std::to_string(tierNumber(tier)) + ", Epi:" + std::to_string(episodeIndex));
        engine::Trace::emit("episode_loaded", {{"tier", tierNumber(tier)}, {"episode", episodeIndex}, {"source", "remote"}});
    }, options);
}

EpisodesManager::Episode EpisodesManager::getEpisode(int visualIndex, TierLevel tier) const {
    auto it = tieredEpisodesDataEntries_.find(tier);
    if (it == tieredEpisodesDataEntries_.end() || visualIndex < 1 || visualIndex > EPISODES_AMOUNT) return nullptr;
    return it->second[static_cast<size_t>(visualIndex - 1)];
}

void EpisodesManager::setCurrentEpisode(int visualIndex, TierLevel tier) {
    // The number is kept even when the slot is empty; the episode pointer is then null.
    currentEpisodeVisualIndex = visualIndex;
    currentEpisodeData = getEpisode(visualIndex, tier);
}

const LevelDataEntry* EpisodesManager::getLevelFromCurrentEpisode(int levelIndex) const {
    if (!currentEpisodeData || levelIndex < 0 || levelIndex >= static_cast<int>(currentEpisodeData->levelsData.size()))
        return nullptr;
    // Points into the current episode, so it stays valid only while someone still holds that
    // episode.
    return &currentEpisodeData->levelsData[static_cast<size_t>(levelIndex)];
}

bool EpisodesManager::isOnLastEpisode() const {
    int regularSlots = tieredEpisodesDataEntries_.count(TierLevel::Regular) ? EPISODES_AMOUNT : 0;
    // The tier is not considered: once Regular is loaded, episode 6 of whichever tier is current
    // counts as the last.
    return currentEpisodeVisualIndex == regularSlots;
}

} // namespace plonk
