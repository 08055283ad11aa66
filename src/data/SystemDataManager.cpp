/*
 * Runs start-up as a routine that applies settings and packaged files in steps, then hands over to
 * a second routine that starts the downloads. Both sources use the same apply functions on data_,
 * so an accepted download takes over from the packaged values and a refused one leaves them in
 * force. Globals take an extra step, choosing the grid cell size and rebuilding the colour
 * buffers, which therefore repeats when a downloaded copy is accepted. Routines and requests are
 * given the component's lifetime because their bodies use the manager after awake() has returned.
 * Each hook is tested before it is called.
 */
#include "data/SystemDataManager.h"

#include <algorithm>

#include "data/EpisodesManager.h"
#include "data/GameSettings.h"
#include "data/JsonRead.h"
#include "data/LevelLoadingInfoCache.h"
#include "engine/App.h"
#include "engine/FrameClock.h"
#include "engine/HttpClient.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Trace.h"

namespace plonk {

using nlohmann::json;

SystemDataManager::SystemDataManager(SystemDataServices services) : services_(services) {}

std::string SystemDataManager::BASE_URL() { return GameSettings::shared().contentServerUrl; }

std::string SystemDataManager::enemyDataFileName(TierLevel tier) {
    std::string name = ENEMY_DATA_URL_NO_EXT;
    if (tier != TierLevel::Regular) name += "_" + std::to_string(tierNumber(tier));
    return name + EXTENSION_SUFFIX;
}

std::string SystemDataManager::packagedEnemyDataPath(TierLevel tier) {
    std::string path = "Data/";
    path += ENEMY_DATA_URL_NO_EXT;
    if (tier != TierLevel::Regular) path += "_" + std::to_string(tierNumber(tier));
    return path;
}

void SystemDataManager::awake() {
    // A second manager that cannot claim the instance starts no routine, so it neither loads nor
    // downloads anything.
    if (!engine::claimSingleton(instance, this)) return;
    routines()->start(initialise(), lifetime());
}

void SystemDataManager::onDestroy() {
    // The check keeps a duplicate that is being destroyed from clearing the pointer to the manager
    // in use.
    if (instance == this) instance = nullptr;
}

engine::HttpClient* SystemDataManager::http() const {
    // An injected client wins over the application's. The result is null when there is neither, so
    // callers must check it, as downloadData() does.
    if (services_.http) return services_.http;
    if (engine::App* app = engine::App::current()) return &app->http();
    return nullptr;
}

engine::FrameClock& SystemDataManager::clock() const {
    return services_.clock ? *services_.clock : engine::FrameClock::current();
}

engine::RoutineScheduler* SystemDataManager::routines() const { return &node().scene().routines(); }

void SystemDataManager::applyInitialSettings() {
    LevelLoadingInfoCache::load();
    if (hooks.setMusicVolume) hooks.setMusicVolume(LevelLoadingInfoCache::musicVolume());
    if (hooks.setSfxVolume) hooks.setSfxVolume(LevelLoadingInfoCache::sfxVolume());
    if (hooks.registerForLocalNotifications) hooks.registerForLocalNotifications();
    refreshFrameRate();
    if (hooks.setBackButtonLeavesApplication) hooks.setBackButtonLeavesApplication(false);
}

engine::Routine SystemDataManager::initialise() {
    // The seven waits of 0.1 s spread the loading out and put the first download at least 0.7 s
    // after the settings are applied.
    const engine::WaitSeconds step{LOADING_WAIT_INTERVAL};
    applyInitialSettings();
    co_await step;

    data_.resetGlobals();
    loadPackaged("Data/globals", "globals", [this](const json& d, std::string& p) { return applyGlobalsFile(d, p); },
                 &ConfigurationData::builtInGlobals());
    co_await step;

    // Every tier has its map even when its file is missing: enemies then keep their own defaults.
    data_.resetEnemies();
    for (TierLevel tier : ALL_TIERS) {
        std::string path = packagedEnemyDataPath(tier);
        // Dropping the five characters of "Data/" leaves the trace name: "Data/enemies_setup_1"
        // gives "enemies_setup_1", the same name the download reports. With no fallback, a missing
        // file leaves the tier as resetEnemies() set it.
        loadPackaged(path, path.substr(5), [this, tier](const json& d, std::string& p) { return data_.applyEnemies(tier, d, p); },
                     nullptr);
    }
    co_await step;

    loadPackaged("Data/player_setup", "player_setup", [this](const json& d, std::string& p) { return data_.applyPlayers(d, p); },
                 &ConfigurationData::builtInPlayers());
    co_await step;

    data_.resetBoosters();
    loadPackaged("Data/boosters_setup", "boosters_setup", [this](const json& d, std::string& p) { return data_.applyBoosters(d, p); }, &ConfigurationData::builtInBoosters());
    data_.resetItems();
    loadPackaged("Data/items", "items", [this](const json& d, std::string& p) { return data_.applyItems(d, p); },
                 &ConfigurationData::builtInItems());
    co_await step;

    data_.resetChestSetup();
    loadPackaged("Data/chest_setup", "chest_setup", [this](const json& d, std::string& p) { return data_.applyChestSetup(d, p); },
                 &ConfigurationData::builtInChestSetup());
    data_.resetGradients();
    // loadRemoteData() fetches no gradients, so unlike the other files these are not replaced by a
    // download.
    loadPackaged("Data/gradients", "gradients", [this](const json& d, std::string& p) { return data_.applyGradients(d, p); },
                 &ConfigurationData::builtInGradients());
    co_await step;

    if (EpisodesManager::instance) EpisodesManager::instance->initialise();
    else engine::Log::warning("No episodes manager: episodes are not loaded");
    co_await step;

    routines()->start(loadRemoteData(), lifetime());
    // Set without waiting for any response, so downloaded values can still change the
    // configuration after this turns true.
    startUpFinished_ = true;
}

void SystemDataManager::loadPackaged(const std::string& path, const std::string& file, const Apply& apply,
                                     const json* fallback) {
    std::string problem;
    if (auto text = engine::Resources::loadText(path)) {
        auto doc = parseJson(*text);
        // The order matters: apply runs only on text that parsed, and it fills `problem` when it
        // refuses the document. The log line below reports "not JSON" when there was no document
        // to apply.
        if (doc && apply(*doc, problem)) {
            engine::Trace::emit("config_applied", {{"file", file}, {"source", "packaged"}});
            return;
        }
        engine::Log::error(path + ": " + (doc ? problem : std::string("not JSON")) +
                           (fallback ? "; using the built-in defaults" : "; no records loaded"));
    } else if (fallback) {
        // loadText has logged the missing path.
        engine::Log::error(path + ": using the built-in defaults");
    }
    // Reached both when the file was missing and when it was unusable, since success has already
    // returned. The result is not checked, so each built-in document must stay acceptable to its
    // own apply function.
    if (fallback) {
        apply(*fallback, problem);
        engine::Trace::emit("config_applied", {{"file", file}, {"source", "built-in"}});
    }
}

bool SystemDataManager::applyGlobalsFile(const json& doc, std::string& problem) {
    if (!data_.applyGlobals(doc, problem)) return false;
    // Must come after the globals are accepted, because the cell size is read from them. Packaged
    // and downloaded copies both pass through here.
    refreshGridCellSize();
    return true;
}

void SystemDataManager::refreshGridCellSize() {
    int size = truncateToInt(data_.getGlobalValue("gridCellSize_android"));
    bool allowed = std::find(ALLOWED_GRID_CELL_SIZE_VALUES.begin(), ALLOWED_GRID_CELL_SIZE_VALUES.end(), size) !=
                   ALLOWED_GRID_CELL_SIZE_VALUES.end();
    // A value of 10.9 has already become 10 and is judged as 10. A refused size changes nothing,
    // yet the buffers are still built below, which matters on the first call, when none exist.
    if (size >= 1 && allowed) LevelLoadingInfoCache::selectedGridCellSize = size;
    else
        engine::Log::warning("Data/globals: " + quotedName("gridCellSize_android") + " " + std::to_string(size) +
                             " does not tile the field; keeping " + std::to_string(LevelLoadingInfoCache::selectedGridCellSize));
    // A newer build replaces one still under way; both would end with the same arrays.
    if (colourRoutine_ >= 0) routines()->stop(colourRoutine_);
    colourRoutine_ = routines()->start(initaliseColorsCache(), lifetime());
}

engine::Routine SystemDataManager::initaliseColorsCache() {
    // Copied once so that both arrays of a rebuild use the same size across the waits; a size
    // chosen later gets a routine of its own.
    const int cellSize = LevelLoadingInfoCache::selectedGridCellSize;
    if (!colourBuffers_) {
        // The first build makes all three at once: the full-area array is the large one, and it
        // never changes with the cell size, so later builds keep it.
        colourBuffers_.emplace(cellSize);
        colourRoutine_ = -1;
        co_return;
    }
    co_await engine::WaitSeconds{LOADING_WAIT_INTERVAL};
    colourBuffers_->buildCellAreaTransparent(cellSize);
    co_await engine::WaitSeconds{LOADING_WAIT_INTERVAL};
    colourBuffers_->buildCellAreaBlack(cellSize);
    // Marks the build as ended, so the next refresh does not try to stop a routine that has
    // already finished.
    colourRoutine_ = -1;
}

engine::Routine SystemDataManager::loadRemoteData() {
    const std::string base = BASE_URL();
    // GameSettings says once per run that there is no server; nothing to fetch.
    if (base.empty()) co_return;
    const engine::WaitSeconds between{LOADING_WAIT_INTERVAL};

    // Requests are started here but not awaited, so a slow response does not hold up the next
    // request and the files may arrive in any order. The waits only space out the starts.
    downloadData(base + GLOBALS_URL, "globals", [this](const json& d, std::string& p) { return applyGlobalsFile(d, p); });
    for (TierLevel tier : ALL_TIERS) {
        co_await between;
        std::string name = enemyDataFileName(tier);
        // Cutting the five characters of ".json" turns "enemies_setup_2.json" into the trace name
        // "enemies_setup_2". A change to EXTENSION_SUFFIX has to change this number too.
        downloadData(base + name, name.substr(0, name.size() - 5),
                     [this, tier](const json& d, std::string& p) { return data_.applyEnemies(tier, d, p); });
    }
    co_await between;
    downloadData(base + PLAYERS_DATA_URL, "player_setup", [this](const json& d, std::string& p) { return data_.applyPlayers(d, p); });
    co_await between;
    downloadData(base + BOOSTERS_DATA_URL, "boosters_setup", [this](const json& d, std::string& p) { return data_.applyBoosters(d, p); });
    co_await between;
    downloadData(base + ITEMS_DATA_URL, "items", [this](const json& d, std::string& p) { return data_.applyItems(d, p); });
    co_await between;
    downloadData(base + CHEST_DATA_URL, "chest_setup", [this](const json& d, std::string& p) { return data_.applyChestSetup(d, p); });
}

void SystemDataManager::downloadData(const std::string& url, const std::string& file, Apply apply) {
    engine::HttpClient* client = http();
    if (!client) {
        engine::Log::warning("Failed loading json from " + url);
        return;
    }
    engine::HttpRequestOptions options = GameSettings::shared().downloadOptions(lifetime());
    // The response can arrive after this function has returned, so the callback owns copies of the
    // strings and the moved `apply` instead of referring to the parameters.
    client->get(url, [url, file, apply = std::move(apply)](const engine::HttpResult& result) {
        if (!result.ok) {
            engine::Log::warning("Failed loading json from " + url + ": " + result.error);
            return;
        }
        auto doc = parseJson(result.body);
        if (!doc) {
            engine::Log::warning("Failed parsing json from " + url + " - incorrect format");
            return;
        }
        engine::Log::info("Loaded json from " + url);
        std::string problem;
        if (!apply(*doc, problem)) {
            engine::Log::warning("Discarded " + url + ": " + problem);
            return;
        }
        engine::Trace::emit("config_applied", {{"file", file}, {"source", "remote"}});
    }, options);
}

void SystemDataManager::refreshFrameRate() {
    engine::FrameClock& c = clock();
    // Read once, before the first change: a later read could return the battery-saving 30 set
    // below, and the platform's own rate would be lost.
    if (!platformFrameRate_) platformFrameRate_ = c.targetFrameRate();
    bool saving = hooks.isBatterySaveEnabled && hooks.isBatterySaveEnabled();
    c.setTargetFrameRate(saving ? BATTERY_SAVE_FRAME_RATE : *platformFrameRate_);
}

float SystemDataManager::getDeltaTime(DeltaTimeContext context) const {
    float dt = clock().deltaTime();
    switch (context) {
    case DeltaTimeContext::Game:
        return hooks.isGamePaused && hooks.isGamePaused() ? 0.0f : dt;
    // With a frame of 0.02 s and a factor of 0.25, enemies get 0.02 * 0.75 = 0.015 s. The initial
    // factor of 1 gives 0, so they stand still under the booster until another factor is set.
    case DeltaTimeContext::Enemies:
        // A factor above 1 would run enemies backwards; they stand still instead.
        if (hooks.isBoosterActive && hooks.isBoosterActive(BoosterType::SlowdownEnemies))
            return dt * std::max(0.0f, 1.0f - slowdownFactor_);
        return dt;
    case DeltaTimeContext::Global: break;
    }
    return dt;
}

} // namespace plonk
