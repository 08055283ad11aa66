/*
 * Converts tiers and boosters between their enumerators and the numbers or names used outside the
 * code. Numbers and names that match nothing give none, so the caller decides on a fallback.
 */
#include "data/GameTypes.h"

#include <cctype>

namespace plonk {

std::optional<TierLevel> tierFromNumber(int number) {
    // The range check comes before the cast, which would otherwise produce a tier that no switch
    // handles.
    if (number < 0 || number > 3) return std::nullopt;
    return static_cast<TierLevel>(number);
}

const char* tierName(TierLevel tier) {
    switch (tier) {
    case TierLevel::Regular: return "Regular";
    case TierLevel::Tier1: return "Tier1";
    case TierLevel::Tier2: return "Tier2";
    case TierLevel::Tier3: return "Tier3";
    }
    // Reached only for a value outside the enumerators, such as one made by a cast.
    return "Regular";
}

const char* boosterTypeName(BoosterType type) {
    switch (type) {
    case BoosterType::SlowdownEnemies: return "SlowdownEnemies";
    case BoosterType::Invulnerability: return "Invulnerability";
    case BoosterType::FreeStyleSwipe: return "FreeStyleSwipe";
    }
    return "SlowdownEnemies";
}

std::optional<BoosterType> boosterTypeFromName(std::string_view name) {
    for (BoosterType type : ALL_BOOSTER_TYPES) {
        std::string_view candidate = boosterTypeName(type);
        // Equal lengths keep the indexing below inside both texts and stop a mere prefix from
        // matching.
        if (candidate.size() != name.size()) continue;
        bool same = true;
        for (size_t i = 0; i < name.size() && same; ++i)
            same = std::tolower(static_cast<unsigned char>(name[i])) == std::tolower(static_cast<unsigned char>(candidate[i]));
        if (same) return type;
    }
    return std::nullopt;
}

} // namespace plonk
