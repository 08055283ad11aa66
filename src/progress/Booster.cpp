/*
 * Runs one booster's timer and reports its activation, warning and end through the manager.
 * initialise loads the level's record, activate restarts the timer, and update ends the effect by
 * calling deactivate.
 */
#include "progress/Booster.h"

#include "data/JsonRead.h"
#include "progress/BoostersManager.h"
#include "progress/UserSaveData.h"

namespace plonk {

std::string Booster::iconArt(BoosterType type) { return std::string("Art/HUD/Booster") + boosterTypeName(type) + ".svg"; }

void Booster::initialise() {
    int level = UserSaveData::getBoosterLevel(id);
    if (const nlohmann::json* record = manager_->boosterDataPerLevel(id, level)) {
        // A record without a duration keeps the earlier one, though the record itself is still
        // replaced.
        if (std::optional<float> duration = jsonMemberFloat(*record, "duration")) effectDuration = *duration;
        currentLevelJson = *record;
    }
    active = false;
    internalTimer = 0.0f;
}

float Booster::getParameter(const std::string& parName) const { return jsonMemberFloat(currentLevelJson, parName).value_or(0.0f); }

void Booster::activate() {
    active = true;
    internalTimer = 0.0f;
    manager_->raiseActivated(id);
    hasPlayedRunningOutOfTimeSound = false;
}

void Booster::deactivate() {
    // State is cleared before the event, so its handlers already see the booster as inactive.
    active = false;
    internalTimer = 0.0f;
    manager_->playSound(BoostersManager::END_SFX_ID);
    manager_->raiseDeactivated(id);
}

void Booster::update(float deltaTime) {
    // The timer also advances while inactive; activate sets it back to zero.
    internalTimer += deltaTime;
    if (!active) return;
    if (internalTimer + TIME_TOLERANCE >= effectDuration) {
        deactivate();
        return;
    }
    // With a duration of 10 s the warning comes from 8.999 s and the end from 9.999 s.
    if (internalTimer + TIME_TOLERANCE >= effectDuration - WARNING_BEFORE_END && !hasPlayedRunningOutOfTimeSound) {
        hasPlayedRunningOutOfTimeSound = true;
        manager_->playSound(BoostersManager::RUNNING_OUT_SFX_ID);
        manager_->raiseRunningOutOfTime(id);
    }
}

float Booster::getNormalisedActivationTime() const {
    if (!active || effectDuration <= 0.0f) return 0.0f;
    return internalTimer / effectDuration;
}

} // namespace plonk
