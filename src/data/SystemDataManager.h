// The application-wide owner of the gameplay tuning outside episodes. At start it applies the
// saved settings, loads the packaged configuration step by step, starts the episode loading, then
// downloads newer copies of the configuration from the content server and applies each as it
// arrives (nothing downloaded is stored). It builds the field's colour buffers and is the one
// source of frame time, scaled per context.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include <nlohmann/json.hpp>

#include "data/ConfigurationData.h"
#include "data/GameTypes.h"
#include "engine/Node.h"
#include "engine/Routine.h"
#include "data/FieldColourBuffers.h"

namespace engine {
class FrameClock;
class HttpClient;
} // namespace engine

namespace plonk {

/// Services of the configuration manager; an empty one is taken from the running application.
struct SystemDataServices {
    engine::HttpClient* http = nullptr;
    engine::FrameClock* clock = nullptr;
};

class SystemDataManager : public engine::Component {
public:
    /// What the manager needs from parts of the game built elsewhere. Each hook may stay empty:
    /// then nothing happens, or the answer is false.
    struct Hooks {
        /// The player's battery-saving choice.
        std::function<bool()> isBatterySaveEnabled;
        /// Whether a booster's effect is running.
        std::function<bool(BoosterType)> isBoosterActive;
        /// True only while a level controller exists and its game is paused.
        std::function<bool()> isGamePaused;
        std::function<void(float)> setMusicVolume;
        std::function<void(float)> setSfxVolume;
        std::function<void()> registerForLocalNotifications;
        /// Called with false at start: the platform back button must not leave the application.
        std::function<void(bool)> setBackButtonLeavesApplication;
    };
    static inline Hooks hooks;

    static inline SystemDataManager* instance = nullptr;

    /// Seconds waited between start-up steps and between download starts.
    static constexpr float LOADING_WAIT_INTERVAL = 0.1f;
    static constexpr const char* GLOBALS_URL = "globals.json";
    static constexpr const char* ENEMY_DATA_URL_NO_EXT = "enemies_setup";
    static constexpr const char* EXTENSION_SUFFIX = ".json";
    static constexpr const char* PLAYERS_DATA_URL = "player_setup.json";
    static constexpr const char* BOOSTERS_DATA_URL = "boosters_setup.json";
    static constexpr const char* ITEMS_DATA_URL = "items.json";
    static constexpr const char* CHEST_DATA_URL = "chest_setup.json";
    /// Frames per second while battery saving is on.
    static constexpr int BATTERY_SAVE_FRAME_RATE = 30;

    explicit SystemDataManager(SystemDataServices services = {});

    /// The content server's base address (a setting), ending in "/"; empty when there is none.
    static std::string BASE_URL();
    /// "enemies_setup" + "" / "_1" / "_2" / "_3" + ".json" for the tier.
    static std::string enemyDataFileName(TierLevel tier);
    /// "Data/enemies_setup", "Data/enemies_setup_1", ... for the tier.
    static std::string packagedEnemyDataPath(TierLevel tier);

    void awake() override;
    void onDestroy() override;

    float getGlobalValue(std::string_view key) const { return data_.getGlobalValue(key); }
    int getGlobalValuesAmount() const { return data_.getGlobalValuesAmount(); }
    std::optional<std::pair<std::string, float>> getGlobalValueAt(int index) const { return data_.getGlobalValueAt(index); }
    const nlohmann::json* getEnemyData(std::string_view enemyId, TierLevel tier) const { return data_.getEnemyData(enemyId, tier); }
    const nlohmann::json* getPlayerData(int playerLevel) const { return data_.getPlayerData(playerLevel); }
    const nlohmann::json* getBoosterDataPerLevel(BoosterType type, int level) const {
        return data_.getBoosterDataPerLevel(type, level);
    }
    std::optional<ItemData> getItemData(std::string_view id) const { return data_.getItemData(id); }
    const nlohmann::json* getGradientData(std::string_view gradientId) const { return data_.getGradientData(gradientId); }
    const ChestChancesSetup& getChestSetup() const { return data_.getChestSetup(); }
    const ConfigurationData& data() const { return data_; }

    /// Battery saving: 30 frames per second; otherwise the clock's rate from before the first call.
    void refreshFrameRate();
    /// Share of enemy speed removed while the slow-enemies booster runs (1 when it ends).
    void setSlowdownFactor(float factor) { slowdownFactor_ = factor; }
    float slowdownFactor() const { return slowdownFactor_; }
    /// Frame time in seconds: `Game` is 0 while a level is paused; `Enemies` is scaled by
    /// (1 - slowdown factor) while the slow-enemies booster runs; `Global` is the frame time.
    float getDeltaTime(DeltaTimeContext context = DeltaTimeContext::Global) const;

    /// The colour buffers the field paints with; null until the first build has begun.
    const FieldColourBuffers* colourBuffers() const { return colourBuffers_ ? &*colourBuffers_ : nullptr; }

    /// True once the start-up sequence has started the downloads (or found no server).
    bool startUpFinished() const { return startUpFinished_; }

private:
    using Apply = std::function<bool(const nlohmann::json&, std::string&)>;

    engine::Routine initialise();
    engine::Routine loadRemoteData();
    engine::Routine initaliseColorsCache();
    void applyInitialSettings();
    /// Loads a packaged file; when it is missing or unusable, logs an error and applies `fallback`.
    void loadPackaged(const std::string& path, const std::string& file, const Apply& apply, const nlohmann::json* fallback);
    /// One GET of the URL; when it arrives and parses, `apply` takes it (or discards it whole).
    void downloadData(const std::string& url, const std::string& file, Apply apply);
    bool applyGlobalsFile(const nlohmann::json& doc, std::string& problem);
    /// Takes "gridCellSize_android" when it is an allowed size, then rebuilds the colour buffers.
    void refreshGridCellSize();
    engine::HttpClient* http() const;
    engine::FrameClock& clock() const;
    engine::RoutineScheduler* routines() const;

    SystemDataServices services_;
    ConfigurationData data_;
    std::optional<FieldColourBuffers> colourBuffers_;
    int colourRoutine_ = -1;
    float slowdownFactor_ = 1.0f;
    std::optional<int> platformFrameRate_;
    bool startUpFinished_ = false;
};

} // namespace plonk
