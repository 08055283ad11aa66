// Enumerations shared across the game: difficulty tiers, booster kinds, frame-time contexts and
// control schemes. Their numbers and names appear in save keys, file names and item ids.
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace plonk {

/// Difficulty tier of episodes, enemy records, leaderboards and save keys.
enum class TierLevel { Regular = 0, Tier1 = 1, Tier2 = 2, Tier3 = 3 };

constexpr std::array<TierLevel, 4> ALL_TIERS = {TierLevel::Regular, TierLevel::Tier1, TierLevel::Tier2, TierLevel::Tier3};

constexpr int tierNumber(TierLevel tier) { return static_cast<int>(tier); }
/// None for numbers outside 0..3.
std::optional<TierLevel> tierFromNumber(int number);
const char* tierName(TierLevel tier);

/// The three timed boosters; the names are save keys, item-id prefixes and booster ids.
enum class BoosterType { SlowdownEnemies = 0, Invulnerability = 1, FreeStyleSwipe = 2 };

constexpr std::array<BoosterType, 3> ALL_BOOSTER_TYPES = {BoosterType::SlowdownEnemies, BoosterType::Invulnerability,
                                                          BoosterType::FreeStyleSwipe};

const char* boosterTypeName(BoosterType type);
/// Matches a booster type's name without regard to letter case; none for any other text.
std::optional<BoosterType> boosterTypeFromName(std::string_view name);

/// Which frame time a timed behaviour takes: `Game` stops while the level is paused, `Enemies` is
/// scaled by the slow-enemies booster.
enum class DeltaTimeContext { Global = 0, Enemies = 1, Game = 2 };

/// `Swipe` is free-style drawing while its booster runs, `Crossy` the standard scheme.
enum class ControlsSchemeType { Swipe = 0, Crossy = 1 };

} // namespace plonk
