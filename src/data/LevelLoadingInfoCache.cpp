#include "data/LevelLoadingInfoCache.h"

#include "engine/App.h"
#include "engine/Preferences.h"

namespace plonk {
namespace {

engine::Preferences* installedStore = nullptr;

constexpr const char* MUSIC_VOLUME_KEY = "musicVolume";
constexpr const char* SFX_VOLUME_KEY = "sfxVolume";
constexpr const char* QUIT_ON_CONTINUE_KEY = "quitOnContinueDialog";
constexpr float DEFAULT_VOLUME = 0.5f;

} // namespace

void LevelLoadingInfoCache::setPreferences(engine::Preferences* store) { installedStore = store; }

engine::Preferences* LevelLoadingInfoCache::preferences() {
    if (installedStore) return installedStore;
    if (engine::App* app = engine::App::current()) return &app->preferences();
    return nullptr;
}

float LevelLoadingInfoCache::musicVolume() {
    engine::Preferences* store = preferences();
    return store ? store->getFloat(MUSIC_VOLUME_KEY, DEFAULT_VOLUME) : DEFAULT_VOLUME;
}

void LevelLoadingInfoCache::setMusicVolume(float volume) {
    if (engine::Preferences* store = preferences()) store->setFloat(MUSIC_VOLUME_KEY, volume);
}

float LevelLoadingInfoCache::sfxVolume() {
    engine::Preferences* store = preferences();
    return store ? store->getFloat(SFX_VOLUME_KEY, DEFAULT_VOLUME) : DEFAULT_VOLUME;
}

void LevelLoadingInfoCache::setSfxVolume(float volume) {
    if (engine::Preferences* store = preferences()) store->setFloat(SFX_VOLUME_KEY, volume);
}

bool LevelLoadingInfoCache::quitOnContinueDialog() {
    engine::Preferences* store = preferences();
    return store && store->getInt(QUIT_ON_CONTINUE_KEY, 0) == 1;
}

void LevelLoadingInfoCache::setQuitOnContinueDialog(bool value) {
    if (engine::Preferences* store = preferences()) store->setInt(QUIT_ON_CONTINUE_KEY, value ? 1 : 0);
}

void LevelLoadingInfoCache::setNextLevel() {
    currentLevelIndex += 1;
    if (currentLevelIndex >= currentEpisodeLevelAmount) {
        episodeIndexToLoad += 1;
        cachedScore = 0;
        currentLevelIndex = 0;
    }
}

void LevelLoadingInfoCache::restartFromNextTier() {
    currentLevelIndex = 0;
    cachedScore = 0;
    cachedLivesAmount = 3;
    episodeIndexToLoad = 1;
    // There is no tier after Tier3; the caller does not ask for one.
    if (currentTier != TierLevel::Tier3) currentTier = static_cast<TierLevel>(tierNumber(currentTier) + 1);
}

void LevelLoadingInfoCache::save() {
    engine::Preferences* store = preferences();
    if (!store) return;
    store->setInt("episodeIndex", episodeIndexToLoad);
    store->setInt("levelIndex", currentLevelIndex);
    store->setInt("cachedScore", cachedScore);
    store->setInt("cachedLivesAmount", cachedLivesAmount);
    store->setInt("currentTier", tierNumber(currentTier));
    store->flush();
}

void LevelLoadingInfoCache::load() {
    engine::Preferences* store = preferences();
    if (!store) return;
    episodeIndexToLoad = store->getInt("episodeIndex", 0);
    currentLevelIndex = store->getInt("levelIndex", 0);
    // A tier number from another build or a damaged store plays the regular tier.
    currentTier = tierFromNumber(store->getInt("currentTier", 0)).value_or(TierLevel::Regular);
    if (store->hasKey("cachedScore")) {
        cachedScore = store->getInt("cachedScore", 0);
    } else {
        store->setInt("cachedScore", 0);
        cachedScore = 0;
    }
    if (store->hasKey("cachedLivesAmount")) {
        cachedLivesAmount = store->getInt("cachedLivesAmount", 3);
    } else {
        store->setInt("cachedLivesAmount", 3);
        cachedLivesAmount = 3;
    }
}

void LevelLoadingInfoCache::resetToInitialValues() {
    episodeIndexToLoad = 1;
    currentLevelIndex = 0;
    currentEpisodeLevelAmount = 10;
    currentTier = TierLevel::Regular;
    selectedGridCellSize = 10;
    cachedScore = 0;
    cachedLivesAmount = 3;
}

} // namespace plonk
