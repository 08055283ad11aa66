// The player's progress: one table from text keys to integers (coins, boosters held, upgrade
// levels, completed episodes, achievement progress and claims, tutorial flags, battery saving).
// Every part of the game reads and writes progress through it. The table is stored as one compact
// JSON text under "SAVE_DATA" in the preferences store, and the same text, as UTF-8 bytes, is the
// cloud copy. A few device-only choices live in the preferences store directly and are reached
// here too, so that every stored key has one home.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "data/GameTypes.h"
#include "data/PreferenceKeys.h"
#include "engine/Event.h"

namespace engine {
class Preferences;
}

namespace plonk {

/// The save-data keys. Names are stored on players' devices and in their cloud saves: never
/// rename one.
class SaveDataIDs {
public:
    static constexpr const char* SOFT_CURRENCY_ID = "CoinsAmount";
    static constexpr const char* PLAYER_ID = "PlayerLevel";
    /// Booster upgrade levels: the booster type's name followed by "_Level".
    static constexpr const char* SLOWDOWN_ID = "SlowdownEnemies_Level";
    static constexpr const char* INVULNERABILITY_ID = "Invulnerability_Level";
    static constexpr const char* FREE_SWIPE_ID = "FreeStyleSwipe_Level";
    /// The pattern of an episode's completion key, {0} the episode number; tiers 1..3 add "_" and
    /// the tier number (see UserSaveData::episodeCompletedKey).
    static constexpr const char* EPISODE_COMPLETED_ID = "Episode_complete_{0}";
    static constexpr const char* SEEN_TUTORIAL = "seenTutorial";
    static constexpr const char* SEEN_TUTORIAL_BOSS = "seenTutorialBoss";
    static constexpr const char* SEEN_TUTORIAL_BOOSTER_1 = "seenTutorialBooster1";
    static constexpr const char* SEEN_TUTORIAL_BOOSTER_2 = "seenTutorialBooster2";
    static constexpr const char* SEEN_TUTORIAL_BOOSTER_3 = "seenTutorialBooster3";
    static constexpr const char* BATTERY_SAVE_ID = "batterySaveEnabled";
    static constexpr const char* ACHIEVEMENTS_GROUP_ID = "AchievementsGroup";
    /// A preferences-store key, not a save-data one.
    static constexpr const char* SEEN_ASK_REVIEW_ID = PreferenceKeys::SEEN_ASK_REVIEW_DIALOG;
};

/// Static, main thread only. Readers supply defaults for absent keys; those marked "inserted"
/// also put the default into the table, so it is written with the next save.
class UserSaveData {
public:
    /// Boosters of each type a fresh game holds.
    static constexpr int DEFAULT_BOOSTER_AMOUNT = 3;
    /// Coins a first installation starts with when no configuration says otherwise.
    static constexpr int DEFAULT_COINS_AMOUNT = 100;
    /// Claim levels of an achievement group: 0..4.
    static constexpr int ACHIEVEMENT_LEVELS = 5;

    static inline std::map<std::string, int> androidData;

    /// Raised with the key whenever a setter changes a value (not by loading or migrating).
    static inline engine::Event<const std::string&> onValueChanged;

    // Generic access.
    /// The value, 0 when absent (not inserted).
    static int getPref(const std::string& key);
    static void setPref(const std::string& key, int value);

    // Typed access.
    /// Coins held; when absent the configuration's "initialCoinsAmount" (truncated), inserted.
    /// Apart from the save text only CurrencyManager calls these two.
    static int getCointAmount();
    static void setCoinsAmount(int amount);
    /// Boosters of that type held; 3 when absent, inserted.
    static int getAmountForBooster(BoosterType type);
    static void setAmountForBooster(BoosterType type, int amount);
    /// The key of a booster's upgrade level: its type name followed by "_Level".
    static std::string boosterLevelKey(BoosterType type);
    /// The booster's upgrade level, 0 when absent (not inserted).
    static int getBoosterLevel(BoosterType type);

    /// "Episode_complete_e" for the regular tier, "Episode_complete_e_t" for tiers 1..3.
    static std::string episodeCompletedKey(int episodeIndex, TierLevel tier);
    /// True only when the stored value is exactly 1; absent is 0, inserted.
    static bool isEpisodeCompleted(int episodeIndex, TierLevel tier);
    static void markEpisodeCompleted(int episodeIndex, TierLevel tier);
    /// Episode 1 (and any index below 2) is always open; episode e opens when e - 1 of the same
    /// tier is completed.
    static bool isEpisodeUnlocked(int episodeIndex, TierLevel tier);
    /// The highest tier the player may choose: one more than the number of leading tiers (from
    /// Regular) whose last episode is completed, capped at Tier3.
    static TierLevel getHighestTierUnlocked();

    /// group + "_claimed_" + level.
    static std::string achievementClaimedKey(const std::string& groupName, int level);
    /// The group's progress counter; 0 when absent, inserted.
    static int getProgressForAchievement(const std::string& achievementGroupName);
    static void setProgressForAchievement(const std::string& achievementGroupName, int progress);
    /// 1 when that level's reward has been claimed; 0 when absent, inserted.
    static int getAchievementClaimed(const std::string& groupName, int level);
    /// Stores 1 for that level.
    static void setAchievementClaimed(const std::string& achievementGroupName, int claimLevel);

    /// True only for the value 1; absent is 0, inserted.
    static bool isBatterySaveEnabled();
    static void setBatterySaveEnabled(bool enabled);

    // Device-only choices, in the preferences store itself (written through at once).
    /// Absent: 0 is written and false returned.
    static bool hasSeenAskReviewDialog();
    static void markSeenAskReviewDialog();
    static void resetSeenAskReviewDialog();
    /// Absent: 1 is written and true returned.
    static bool isPushNotificationEnabled();
    static void setPushNotificationEnabled(bool enabled);

    // Persistence.
    /// The save text: a JSON object without whitespace, members in the fixed order (coins,
    /// booster counts, achievement groups, episodes per tier, levels and flags). Keys of the table
    /// outside that list are not written.
    static std::string saveDataToString();
    /// Stores the save text under "SAVE_DATA" and flushes the store. True only when the text
    /// reached the file. A failed flush is logged (once until a save gets through); the table and
    /// the store's pending change are kept, the store retries by itself, and the next save tries
    /// again. Refused (false, a warning) before the table has been loaded this run, so that a run
    /// that never read the store cannot overwrite the progress in it.
    static bool saveToDisk();
    /// Reads "SAVE_DATA" into the table. When it is absent or empty, migrates the older per-key
    /// values and saves at once. A text that is not a JSON object of integers is kept aside under
    /// its own key (PreferenceKeys::SAVE_DATA_KEPT_ASIDE_PREFIX), logged as an error, and its
    /// valid members are applied.
    static void loadFromDisk();
    /// Merges the text over the table: every member whose value is a JSON integer within the
    /// 32-bit range sets its key; other members are skipped. A text that does not parse gives the
    /// well-formed integer members before the point where it stops making sense. Never throws.
    /// True when the text was a JSON object of such integers only.
    static bool populateFromString(std::string_view jsonString);
    /// The cloud copy's bytes: decoded and merged over the table when not empty. A bad copy is
    /// kept aside like a bad stored text (PreferenceKeys::CLOUD_SAVE_DATA_KEPT_ASIDE_PREFIX).
    static void loadData(const std::vector<uint8_t>& bytes);
    /// UTF-8 encoding of a text and back (the texts are UTF-8 already, so bytes pass as they are).
    static std::vector<uint8_t> ToBytes(std::string_view saveString);
    static std::string FromBytes(const std::vector<uint8_t>& bytes);
    /// Removes every key of the preferences store (flushed at once) and empties the table.
    static void deleteLocalData();

    /// True once loadFromDisk (or deleteLocalData) has run in this run.
    static bool isLoaded() { return loaded_; }
    /// The preferences store progress lives in: the game's store (LevelLoadingInfoCache's).
    static engine::Preferences* preferences();
    /// Empties the table and forgets that it was loaded (tests).
    static void resetToInitialValues();

private:
    static int getOrInsert(const std::string& key, int defaultValue);
    static void store(const std::string& key, int value);
    static void migrateFromPlayerPrefs(engine::Preferences& prefs);
    /// Stores a bad text under prefix + local time and logs the error, with the members applied.
    static void keepAside(engine::Preferences* prefs, std::string_view text, int applied, const char* prefix, const char* from);

    static inline bool loaded_ = false;
    /// The last save did not reach the file: the next success says so in the log.
    static inline bool lastSaveFailed_ = false;
};

} // namespace plonk
