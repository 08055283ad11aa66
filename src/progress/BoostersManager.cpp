/*
 * Owns the three boosters, spends the player's stock on them and sends out their sounds and
 * events. start claims the singleton and loads the level records, and update then ticks the timers
 * while the level is in play. A booster calls back into the manager for its record, its sounds and
 * its events. Frame time, saving, records and sound each use a function from the services when one
 * is set, and otherwise fall back to the shared systems.
 */
#include "progress/BoostersManager.h"

#include "data/LevelLoadingInfoCache.h"
#include "data/SystemDataManager.h"
#include "engine/App.h"
#include "engine/FrameClock.h"
#include "engine/Scene.h"
#include "engine/Trace.h"
#include "progress/BoosterLevel.h"
#include "progress/ProgressSaver.h"
#include "progress/UserSaveData.h"
#include "services/AnalyticsCache.h"

namespace plonk {

// The HUD order, which the booster tutorials' numbers (1 free-style, 2 shield, 3 slow-down) follow.
BoostersManager::BoostersManager(BoostersServices services)
    : services_(std::move(services)),
      boosters_{Booster(BoosterType::FreeStyleSwipe, *this), Booster(BoosterType::Invulnerability, *this),
                Booster(BoosterType::SlowdownEnemies, *this)} {
    for (Booster& b : boosters_) b.boosterSprite = Booster::iconArt(b.id);
}

void BoostersManager::start() {
    // A manager that fails the claim loads nothing here, and the instance check in update keeps it
    // from ticking.
    if (!engine::claimSingleton(instance, this)) return;
    reset();
}

void BoostersManager::onDestroy() {
    // The check keeps a duplicate's destruction from clearing the pointer to the manager in use.
    if (instance == this) instance = nullptr;
}

float BoostersManager::frameTime() const {
    if (services_.deltaTime) return services_.deltaTime();
    if (SystemDataManager::instance) return SystemDataManager::instance->getDeltaTime(DeltaTimeContext::Game);
    return engine::FrameClock::current().deltaTime();
}

void BoostersManager::update() {
    if (instance != this) return;
    // Timers stand still while play is held or input is off, so a pause costs the player none of
    // the effect's duration.
    if (!level_ || !level_->isLevelRunning() || level_->isGamePaused() || !level_->isInputEnabled()) return;
    float dt = frameTime();
    for (Booster& b : boosters_) b.update(dt);
}

Booster* BoostersManager::getBooster(BoosterType type) {
    for (Booster& b : boosters_)
        if (b.id == type) return &b;
    // A type that is not among the three gives null, so callers check the result before using it.
    return nullptr;
}

bool BoostersManager::isBoosterActive(BoosterType boosterType) {
    Booster* b = getBooster(boosterType);
    return b && b->isActive();
}

bool BoostersManager::tryActivateBooster(BoosterType boosterType) {
    Booster* b = getBooster(boosterType);
    // Running already: using it again would take one from the stock for nothing.
    if (!b || b->isActive()) return false;
    int held = UserSaveData::getAmountForBooster(boosterType);
    if (held <= 0) {
        // Play is held before the screen opens. The false result tells the caller that no effect
        // started, and nothing is taken from the stock.
        if (level_) level_->pauseGame();
        if (openBuyBoosterScreen) openBuyBoosterScreen(boosterType);
        return false;
    }
    // Handlers of the activation event run inside this call, before the stock is written: with 3
    // held, 2 is stored only after they return.
    startBoosterEffect(*b);
    UserSaveData::setAmountForBooster(boosterType, held - 1);
    ++AnalyticsCache::level.boosterused;
    ++AnalyticsCache::episode.boosterused;
    // Saving comes last, once the stock has been reduced and the use counted.
    if (services_.saveProgress) services_.saveProgress(SaveReason::BOOSTER_USED);
    else ProgressSaver::saveProgress(SaveReason::BOOSTER_USED);
    return true;
}

void BoostersManager::startBoosterEffect(Booster& b) {
    // Activating again would set the timer back to zero and raise a second activation event.
    if (b.isActive()) return;
    // A booster whose record has never been read (the manager started before the configuration
    // was in) reads it now rather than end at its first tick.
    if (b.effectDuration <= 0.0f) b.initialise();
    b.activate();
}

void BoostersManager::stopBoosterEffect(Booster& b) { b.deactivate(); }

void BoostersManager::forceStopBooster(BoosterType boosterType) {
    // A booster that is not running has nothing to end: no sound, no event.
    if (Booster* b = getBooster(boosterType); b && b->isActive()) stopBoosterEffect(*b);
}

void BoostersManager::reset() {
    // A booster still running goes inactive here without a sound or an ended event;
    // forceStopBooster is the way to end one so that listeners hear of it.
    for (Booster& b : boosters_) b.initialise();
}

const nlohmann::json* BoostersManager::boosterDataPerLevel(BoosterType type, int level) const {
    if (services_.boosterData) return services_.boosterData(type, level);
    // Null means no record, and Booster::initialise then keeps the values it has.
    return SystemDataManager::instance ? SystemDataManager::instance->getBoosterDataPerLevel(type, level) : nullptr;
}

void BoostersManager::playSound(const std::string& name) const {
    // With neither a service nor a current app, the sound is dropped.
    if (services_.playSound) services_.playSound(name);
    else if (engine::App* app = engine::App::current()) app->sound().playEffect(name, LevelLoadingInfoCache::sfxVolume());
}

void BoostersManager::raiseActivated(BoosterType type) {
    // The trace entry is written before the handlers run, so it precedes whatever they trace
    // themselves; the warning and the end keep the same order.
    engine::Trace::emit("booster_activated", {{"type", boosterTypeName(type)}});
    onBoosterActivated.raise(type);
}

void BoostersManager::raiseRunningOutOfTime(BoosterType type) {
    engine::Trace::emit("booster_warning", {{"type", boosterTypeName(type)}});
    onBoosterRunningOutOfTime.raise(type);
}

void BoostersManager::raiseDeactivated(BoosterType type) {
    engine::Trace::emit("booster_ended", {{"type", boosterTypeName(type)}});
    onBoosterDeactivated.raise(type);
}

} // namespace plonk
