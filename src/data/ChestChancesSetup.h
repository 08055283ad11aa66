// The chest odds: chance weights of each chest reward, in percentage points on a 0..99 draw.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace plonk {

class ChestChancesSetup {
public:
    static constexpr const char* LIFE_UP_KEY = "lifeUp";
    static constexpr const char* COINS_KEY = "coins";
    static constexpr const char* BOOSTER_SLOWDOWN_KEY = "booster_SlowdownEnemies";
    static constexpr const char* BOOSTER_FREESWIPE_KEY = "booster_FreeStyleSwipe";
    static constexpr const char* BOOSTER_INVULNERABILITY_KEY = "booster_Invulnerability";

    float lifeDropChance = 0.0f;
    float coinsDropChance = 0.0f;
    /// Kept for completeness: the slow-enemies booster takes whatever share the others leave.
    float boosterSlowdownChance = 0.0f;
    float boosterFreeSwipeChance = 0.0f;
    float boosterInvulnerabilityChance = 0.0f;

    /// Reads the first element of the "chances" array; each of the five keys present sets its
    /// value, absent ones keep theirs. A document without that element, or with a key that is not
    /// a number, changes nothing: false, with `problem` saying what is wrong.
    bool populateFromJson(const nlohmann::json& doc, std::string& problem);
    /// The same, for callers that do not need the reason.
    bool populateFromJson(const nlohmann::json& doc);
};

} // namespace plonk
