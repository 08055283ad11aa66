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

// Progress and device-only choices (UserSaveData).
/// The save data as one compact JSON text of named integers. Before it existed each value had a
/// key of its own here, named as the save-data key (SaveDataIDs); loading migrates those once.
inline constexpr const char* SAVE_DATA = "SAVE_DATA";
/// A stored save text that was not a JSON object of integers is kept under this prefix followed
/// by the local time it was found ("YYYYMMDD-HHMMSS", "-2" and on when taken); the cloud's under
/// the second.
inline constexpr const char* SAVE_DATA_KEPT_ASIDE_PREFIX = "SAVE_DATA.corrupt-";
inline constexpr const char* CLOUD_SAVE_DATA_KEPT_ASIDE_PREFIX = "CLOUD_SAVE_DATA.corrupt-";
/// 1 once the rate-the-game screen has been offered.
inline constexpr const char* SEEN_ASK_REVIEW_DIALOG = "hasSeenAskReviewDialog";
/// 1 while local notifications are wanted (1 when never set).
inline constexpr const char* PUSH_NOTIFICATION_ENABLED = "pushNotificationEnabled";

} // namespace plonk::PreferenceKeys
