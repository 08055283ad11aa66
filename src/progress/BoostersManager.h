// The three timed boosters: using one from the player's stock, its timed effect with the warning
// one second before the end, the three events the play field listens to, and the silent reset at
// the end of every level.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "data/GameTypes.h"
#include "engine/Event.h"
#include "engine/Node.h"
#include "progress/Booster.h"

namespace plonk {

class BoosterLevel;

/// What the boosters manager uses; an empty member takes the running game's.
struct BoostersServices {
    /// The frame time in seconds in the `Game` context (SystemDataManager::getDeltaTime).
    std::function<float()> deltaTime;
    /// Plays a sound effect by name at the effects volume.
    std::function<void(const std::string& name)> playSound;
    /// The boosters file's record of a booster's upgrade level, or null
    /// (SystemDataManager::getBoosterDataPerLevel).
    std::function<const nlohmann::json*(BoosterType, int level)> boosterData;
    /// ProgressSaver::saveProgress.
    std::function<bool(std::string_view reason)> saveProgress;
};

/// Application-wide; takes `instance` when its first frame starts (a later copy then destroys
/// itself) and re-initialises every booster then. Boosters tick only while a level is running,
/// not paused and taking input (the BoosterLevel given to setLevel).
class BoostersManager : public engine::Component {
public:
    static inline BoostersManager* instance = nullptr;
    static constexpr const char* RUNNING_OUT_SFX_ID = "BoosterPowerDown";
    static constexpr const char* END_SFX_ID = "BoosterEnd";

    explicit BoostersManager(BoostersServices services = {});
    /// The boosters point back at their manager.
    BoostersManager(const BoostersManager&) = delete;
    BoostersManager& operator=(const BoostersManager&) = delete;

    engine::Event<BoosterType> onBoosterActivated;
    engine::Event<BoosterType> onBoosterRunningOutOfTime;
    engine::Event<BoosterType> onBoosterDeactivated;

    /// Opens the buy-booster screen for a type the player has none of (the game is paused first).
    /// Empty: nothing opens.
    std::function<void(BoosterType)> openBuyBoosterScreen;

    void start() override;
    void update() override;
    void onDestroy() override;

    /// The level being played, or none; the level sets itself while it exists.
    void setLevel(BoosterLevel* level) { level_ = level; }
    BoosterLevel* level() const { return level_; }

    /// In HUD order: the booster bar pairs its buttons with it.
    std::array<Booster, 3>& getBoostersList() { return boosters_; }
    /// The first booster of that type, or none.
    Booster* getBooster(BoosterType type);
    /// False when no booster has the type.
    bool isBoosterActive(BoosterType boosterType);
    /// Using a booster: with none left the game is paused and the buy screen opened; otherwise
    /// its effect starts, one is taken from the stock, the level's and episode's counts of boosters
    /// used go up and progress is saved. True when the effect started. A booster that is already
    /// running is not used again.
    bool tryActivateBooster(BoosterType boosterType);
    /// Activates b unless it is already active.
    void startBoosterEffect(Booster& b);
    void stopBoosterEffect(Booster& b);
    /// Deactivates that type's booster at once, with the end sound and event, when it is running.
    void forceStopBooster(BoosterType boosterType);
    /// Re-initialises every booster: each re-reads its level's record and becomes inactive with a
    /// zero timer. No events.
    void reset();
    void initialise() { reset(); }

    // What the boosters use, through the services.
    const nlohmann::json* boosterDataPerLevel(BoosterType type, int level) const;
    void playSound(const std::string& name) const;
    /// Trace and event of each step of a use.
    void raiseActivated(BoosterType type);
    void raiseRunningOutOfTime(BoosterType type);
    void raiseDeactivated(BoosterType type);

private:
    float frameTime() const;

    BoostersServices services_;
    std::array<Booster, 3> boosters_;
    BoosterLevel* level_ = nullptr;
};

} // namespace plonk
