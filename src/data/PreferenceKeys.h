// Every key the game keeps in the preferences store, in one table. The names are stored on players'
// devices: never rename one. The engine's own key (the device id, "deviceUniqueId") is the
// engine's.
#pragma once

namespace plonk::PreferenceKeys {

// The level cache: the player's place and what carries into the next level.
inline constexpr const char* EPISODE_INDEX = "episodeIndex";
inline constexpr const char* LEVEL_INDEX = "levelIndex";
inline constexpr const char* CACHED_SCORE = "cachedScore";
inline constexpr const char* CACHED_LIVES_AMOUNT = "cachedLivesAmount";
inline constexpr const char* CURRENT_TIER = "currentTier";
/// 1 while the continue offer is open: a game left there is not offered to resume.
inline constexpr const char* QUIT_ON_CONTINUE_DIALOG = "quitOnContinueDialog";

// Settings.
/// Volumes, 0..1.
inline constexpr const char* MUSIC_VOLUME = "musicVolume";
inline constexpr const char* SFX_VOLUME = "sfxVolume";
/// The chosen language's code.
inline constexpr const char* CURRENT_LANGUAGE = "currentLang";

} // namespace plonk::PreferenceKeys
