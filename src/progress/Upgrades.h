// The four upgrades the player buys with coins: the character and the three boosters, each from
// level 0 to 5. A level is a save-data integer; the price of the next level is an item of the
// items file; the new level is read where it takes effect (the character's figure and speed, the
// boosters' durations), which is at the start of the next level.
#pragma once

#include <array>
#include <optional>
#include <string>

namespace plonk {

/// The items-file prefixes of the upgrade prices: the prefix followed by the level bought (1..5).
struct UpgradePrefixes {
    static constexpr const char* PLAYER_UPGRADE_PREFIX = "Player_upgrade_";
    static constexpr const char* FREESTYLESWIPE_UPGRADE_PREFIX = "FreeStyleSwipe_upgrade_";
    static constexpr const char* INVULNERABILITY_UPGRADE_PREFIX = "Invulnerability_upgrade_";
    static constexpr const char* SLOWDOWN_UPGRADE_PREFIX = "SlowdownEnemies_upgrade_";
};

enum class UpgradeKind { Player, FreeStyleSwipe, Invulnerability, SlowdownEnemies };

/// One upgrade's keys: where its level is saved, how its prices are named, what analytics calls it.
struct UpgradeInfo {
    UpgradeKind kind;
    /// Save-data key of the level (SaveDataIDs).
    const char* levelKey;
    /// Price items are this prefix followed by the level bought.
    const char* pricePrefix;
    /// Name of the upgrade in the coin-sink event.
    const char* analyticsName;
};

/// What a press of an upgrade's buy button did.
enum class UpgradeResult { Bought, NotEnoughCoins, AtMaxLevel };

class Upgrades {
public:
    /// The top level; levels run 0..MAX_LEVEL.
    static constexpr int MAX_LEVEL = 5;

    /// In the order the main menu's badge checks them: free-style drawing, invulnerability,
    /// character, slow enemies.
    static const std::array<UpgradeInfo, 4>& all();
    static const UpgradeInfo& info(UpgradeKind kind);

    /// The saved level, 0 when absent.
    static int level(UpgradeKind kind);
    /// "Player_upgrade_3" for the character's level 3.
    static std::string priceItemId(UpgradeKind kind, int levelBought);
    /// Coins the next level costs; none at the top level or when the items file has no such item.
    static std::optional<int> nextPrice(UpgradeKind kind);
    /// The translation key describing the next level from `currentLevel`: prefix + "desc" + level.
    static std::string descriptionKey(UpgradeKind kind, int currentLevel);

    /// Buys one level: at the top level nothing happens; without the coins nothing changes;
    /// otherwise the level is raised and the price spent (coin sink "Upgrade", the analytics name,
    /// the new level + 1 as text), which saves progress.
    static UpgradeResult buy(UpgradeKind kind);

    /// True when some upgrade below the top level has a next price the player can pay (the main
    /// menu's upgrades badge).
    static bool upgradeCheck();
};

} // namespace plonk
