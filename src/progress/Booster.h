// One timed booster: its duration at the player's upgrade level, whether its effect runs, the
// time since it started and the one-second warning before its end.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "data/GameTypes.h"

namespace plonk {

class BoostersManager;

/// One per booster type, kept by BoostersManager for the whole run. The events of a use are raised
/// through the manager: activated, then (normally) running out of time once, then deactivated.
class Booster {
public:
    /// A threshold counts as reached this close below it, in seconds: summed float frame times
    /// fall short by a few microseconds (ninety frames of 0.1 s add up to 8.999998 s), which
    /// would put the warning and the end a frame late.
    static constexpr float TIME_TOLERANCE = 0.001f;
    /// Seconds before the end at which the warning comes.
    static constexpr float WARNING_BEFORE_END = 1.0f;

    Booster(BoosterType type, BoostersManager& manager) : id(type), manager_(&manager) {}

    /// The icon of a booster type (content path).
    static std::string iconArt(BoosterType type);

    BoosterType id;
    /// The icon's art (content path), shown on its HUD button and the buy screen.
    std::string boosterSprite;
    /// Seconds the effect lasts at the current upgrade level; 0 until a record has been read.
    float effectDuration = 0.0f;
    bool active = false;
    /// Seconds since activation.
    float internalTimer = 0.0f;
    /// The boosters file's record of the current upgrade level; null until one has been read.
    nlohmann::json currentLevelJson;
    /// The warning of this activation has been given.
    bool hasPlayedRunningOutOfTimeSound = false;

    /// Reads the upgrade level from the save data and that level's record; with no record the
    /// duration and record stay as they were. Becomes inactive with a zero timer (no event).
    void initialise();
    /// The number under parName in the level's record, 0 when it has none.
    float getParameter(const std::string& parName) const;
    void activate();
    void deactivate();
    bool isActive() const { return active; }
    /// Advances the timer; an active booster ends once it reaches the duration, and warns once at
    /// one second before. The end test comes first, so a frame that crosses both ends the effect
    /// without a warning.
    void update(float deltaTime);
    /// internalTimer / effectDuration while active (the HUD's fill), otherwise 0.
    float getNormalisedActivationTime() const;

private:
    BoostersManager* manager_;
};

} // namespace plonk
