// The player's progress: one table from text keys to integers. Every part of the game reads and
// writes progress through it. Saving to the device and to the cloud builds on this table.
#pragma once

#include <map>
#include <string>

#include "data/GameTypes.h"

namespace plonk {

class SaveDataIDs {
public:
    static constexpr const char* SOFT_CURRENCY_ID = "CoinsAmount";
    static constexpr const char* PLAYER_ID = "PlayerLevel";
    static constexpr const char* SEEN_TUTORIAL = "seenTutorial";
    static constexpr const char* SEEN_TUTORIAL_BOSS = "seenTutorialBoss";
    static constexpr const char* SEEN_TUTORIAL_BOOSTER_1 = "seenTutorialBooster1";
    static constexpr const char* SEEN_TUTORIAL_BOOSTER_2 = "seenTutorialBooster2";
    static constexpr const char* SEEN_TUTORIAL_BOOSTER_3 = "seenTutorialBooster3";
    static constexpr const char* BATTERY_SAVE_ID = "batterySaveEnabled";
};

class UserSaveData {
public:
    static inline std::map<std::string, int> androidData;

    /// The value, 0 when absent (not inserted).
    static int getPref(const std::string& key);
    static void setPref(const std::string& key, int value);

    /// Boosters of that type held; 3 when absent, and the 3 is then inserted.
    static int getAmountForBooster(BoosterType type);
    static void setAmountForBooster(BoosterType type, int amount);

    /// The key of an episode's completion: "Episode_complete_e" for the regular tier,
    /// "Episode_complete_e_t" for tiers 1..3.
    static std::string episodeCompletedKey(int episodeIndex, TierLevel tier);
    /// True only when the stored value is exactly 1.
    static bool isEpisodeCompleted(int episodeIndex, TierLevel tier);
    static void markEpisodeCompleted(int episodeIndex, TierLevel tier);
    static bool isBatterySaveEnabled() { return getPref(SaveDataIDs::BATTERY_SAVE_ID) == 1; }
};

} // namespace plonk
