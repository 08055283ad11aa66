/*
 * Keeps the player's place in memory as static fields and moves it on by a level or a tier;
 * copying it to and from the preferences store happens only in save() and load(). The store is
 * looked up afresh through preferences() on each call and may be null: getters then answer with
 * defaults, while setters, save() and load() do nothing. Advancing changes memory alone, so save()
 * has to follow for the new place to survive a restart.
 */
#include "data/LevelLoadingInfoCache.h"

#include "data/PreferenceKeys.h"

#include "engine/App.h"
#include "engine/Preferences.h"

namespace plonk {
namespace {

engine::Preferences* installedStore = nullptr;

constexpr float DEFAULT_VOLUME = 0.5f;

} // namespace

// The pointer is kept but not owned, so the store must stay alive while it is installed; passing
// null goes back to the running application's store.
void LevelLoadingInfoCache::setPreferences(engine::Preferences* store) { installedStore = store; }

engine::Preferences* LevelLoadingInfoCache::preferences() {
    if (installedStore) return installedStore;
    if (engine::App* app = engine::App::current()) return &app->preferences();
    return nullptr;
}

float LevelLoadingInfoCache::musicVolume() {
    engine::Preferences* store = preferences();
    return store ? store->getFloat(PreferenceKeys::MUSIC_VOLUME, DEFAULT_VOLUME) : DEFAULT_VOLUME;
}

void LevelLoadingInfoCache::setMusicVolume(float volume) {
    if (engine::Preferences* store = preferences()) store->setFloat(PreferenceKeys::MUSIC_VOLUME, volume);
}

float LevelLoadingInfoCache::sfxVolume() {
    engine::Preferences* store = preferences();
    return store ? store->getFloat(PreferenceKeys::SFX_VOLUME, DEFAULT_VOLUME) : DEFAULT_VOLUME;
}

void LevelLoadingInfoCache::setSfxVolume(float volume) {
    if (engine::Preferences* store = preferences()) store->setFloat(PreferenceKeys::SFX_VOLUME, volume);
}

bool LevelLoadingInfoCache::quitOnContinueDialog() {
    engine::Preferences* store = preferences();
    // Only a stored 1 counts as true; no store, no key or another number gives false.
    return store && store->getInt(PreferenceKeys::QUIT_ON_CONTINUE_DIALOG, 0) == 1;
}

void LevelLoadingInfoCache::setQuitOnContinueDialog(bool value) {
    if (engine::Preferences* store = preferences()) store->setInt(PreferenceKeys::QUIT_ON_CONTINUE_DIALOG, value ? 1 : 0);
}

void LevelLoadingInfoCache::setNextLevel() {
    currentLevelIndex += 1;
    // With 10 levels, index 8 moves to 9 and keeps the score; index 9 becomes 10, which turns into
    // level 0 of the next episode with score 0.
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
    store->setInt(PreferenceKeys::EPISODE_INDEX, episodeIndexToLoad);
    store->setInt(PreferenceKeys::LEVEL_INDEX, currentLevelIndex);
    store->setInt(PreferenceKeys::CACHED_SCORE, cachedScore);
    store->setInt(PreferenceKeys::CACHED_LIVES_AMOUNT, cachedLivesAmount);
    store->setInt(PreferenceKeys::CURRENT_TIER, tierNumber(currentTier));
    store->flush();
}

void LevelLoadingInfoCache::load() {
    engine::Preferences* store = preferences();
    if (!store) return;
    episodeIndexToLoad = store->getInt(PreferenceKeys::EPISODE_INDEX, 0);
    currentLevelIndex = store->getInt(PreferenceKeys::LEVEL_INDEX, 0);
    // A tier number from another build or a damaged store plays the regular tier.
    currentTier = tierFromNumber(store->getInt(PreferenceKeys::CURRENT_TIER, 0)).value_or(TierLevel::Regular);
    // Asking for the key first tells an absent score from a stored 0, so that the default is
    // written back only when nothing was there. Unlike save(), this does not flush.
    if (store->hasKey(PreferenceKeys::CACHED_SCORE)) {
        cachedScore = store->getInt(PreferenceKeys::CACHED_SCORE, 0);
    } else {
        store->setInt(PreferenceKeys::CACHED_SCORE, 0);
        cachedScore = 0;
    }
    if (store->hasKey(PreferenceKeys::CACHED_LIVES_AMOUNT)) {
        cachedLivesAmount = store->getInt(PreferenceKeys::CACHED_LIVES_AMOUNT, 3);
    } else {
        store->setInt(PreferenceKeys::CACHED_LIVES_AMOUNT, 3);
        cachedLivesAmount = 3;
    }
}

void LevelLoadingInfoCache::resetToInitialValues() {
    // These values must match the field initialisers in the class. The store's contents and the
    // installed store pointer are left alone.
    episodeIndexToLoad = 1;
    currentLevelIndex = 0;
    currentEpisodeLevelAmount = 10;
    currentTier = TierLevel::Regular;
    selectedGridCellSize = 10;
    cachedScore = 0;
    cachedLivesAmount = 3;
}

} // namespace plonk
