/*
 * Copies chest odds from a parsed JSON document into float fields, through a table that pairs each
 * key with the field it fills. The table is walked twice, first to check and then to write, so a
 * bad value in the last key cannot leave the odds half updated.
 */
#include "data/ChestChancesSetup.h"

#include <array>
#include <utility>

#include "data/JsonRead.h"

namespace plonk {

bool ChestChancesSetup::populateFromJson(const nlohmann::json& doc, std::string& problem) {
    const nlohmann::json* chances = jsonMember(doc, "chances");
    if (!chances || !chances->is_array() || chances->empty() || !(*chances)[0].is_object()) {
        problem = "no object in a " + quotedName("chances") + " array";
        return false;
    }
    const nlohmann::json& first = (*chances)[0];
    const std::array<std::pair<const char*, float*>, 5> fields = {{
        {LIFE_UP_KEY, &lifeDropChance},
        {COINS_KEY, &coinsDropChance},
        {BOOSTER_SLOWDOWN_KEY, &boosterSlowdownChance},
        {BOOSTER_FREESWIPE_KEY, &boosterFreeSwipeChance},
        {BOOSTER_INVULNERABILITY_KEY, &boosterInvulnerabilityChance},
    }};
    for (const auto& [key, field] : fields) {
        const nlohmann::json* member = jsonMember(first, key);
        if (member && !member->is_number()) {
            problem = quotedName(key) + " is not a number";
            return false;
        }
    }
    // With {"coins": 50} only coinsDropChance changes, to 50; the other four fields are left
    // alone.
    for (const auto& [key, field] : fields)
        if (auto v = jsonMemberFloat(first, key)) *field = *v;
    return true;
}

bool ChestChancesSetup::populateFromJson(const nlohmann::json& doc) {
    std::string ignored;
    return populateFromJson(doc, ignored);
}

} // namespace plonk
