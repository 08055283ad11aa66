/*
 * Sells upgrade levels for coins and tells whether one is affordable. A fixed table links each
 * kind to its save key, price prefix and analytics name, and the other methods look their strings
 * up there. A purchase reads the saved level, finds the price of the level above it, checks the
 * coins, and then writes the level before spending.
 */
#include "progress/Upgrades.h"

#include "data/SystemDataManager.h"
#include "engine/Trace.h"
#include "progress/CurrencyManager.h"
#include "progress/UserSaveData.h"

namespace plonk {

const std::array<UpgradeInfo, 4>& Upgrades::all() {
    static const std::array<UpgradeInfo, 4> table{{
        {UpgradeKind::FreeStyleSwipe, SaveDataIDs::FREE_SWIPE_ID, UpgradePrefixes::FREESTYLESWIPE_UPGRADE_PREFIX, "FreeDraw"},
        {UpgradeKind::Invulnerability, SaveDataIDs::INVULNERABILITY_ID, UpgradePrefixes::INVULNERABILITY_UPGRADE_PREFIX, "Shield"},
        {UpgradeKind::Player, SaveDataIDs::PLAYER_ID, UpgradePrefixes::PLAYER_UPGRADE_PREFIX, "Hero"},
        {UpgradeKind::SlowdownEnemies, SaveDataIDs::SLOWDOWN_ID, UpgradePrefixes::SLOWDOWN_UPGRADE_PREFIX, "Freeze"},
    }};
    return table;
}

const UpgradeInfo& Upgrades::info(UpgradeKind kind) {
    for (const UpgradeInfo& u : all())
        if (u.kind == kind) return u;
    // Reached only by a value outside the enumerators, since the table holds all four kinds; the
    // first entry keeps the reference valid.
    return all().front();
}

int Upgrades::level(UpgradeKind kind) { return UserSaveData::getPref(info(kind).levelKey); }

std::string Upgrades::priceItemId(UpgradeKind kind, int levelBought) { return info(kind).pricePrefix + std::to_string(levelBought); }

std::optional<int> Upgrades::nextPrice(UpgradeKind kind) {
    int current = level(kind);
    if (current >= MAX_LEVEL || !SystemDataManager::instance) return std::nullopt;
    auto item = SystemDataManager::instance->getItemData(priceItemId(kind, current + 1));
    if (!item) return std::nullopt;
    return item->coinsCost;
}

std::string Upgrades::descriptionKey(UpgradeKind kind, int currentLevel) {
    // The character at level 2 gives "Player_upgrade_desc2".
    return info(kind).pricePrefix + std::string("desc") + std::to_string(currentLevel);
}

UpgradeResult Upgrades::buy(UpgradeKind kind) {
    const UpgradeInfo& u = info(kind);
    int current = level(kind);
    if (current > MAX_LEVEL - 1) return UpgradeResult::AtMaxLevel;
    std::optional<int> price = nextPrice(kind);
    CurrencyManager* coins = CurrencyManager::instance;
    // A missing price or currency manager gives the same answer as too few coins, and nothing has
    // been changed yet.
    if (!price || !coins || !coins->hasEnoughSoftCurrency(*price)) return UpgradeResult::NotEnoughCoins;
    // The level first: the spend saves progress, and that save must hold the new level.
    UserSaveData::setPref(u.levelKey, current + 1);
    // From level 2 the price is that of item 3, the saved and traced level is 3, and analytics
    // receives "4".
    coins->trySpendingSoftCurrency(*price, "Upgrade", u.analyticsName, std::to_string(current + 2), "");
    engine::Trace::emit("upgrade_bought", {{"upgrade", u.analyticsName}, {"level", current + 1}, {"price", *price}});
    return UpgradeResult::Bought;
}

bool Upgrades::upgradeCheck() {
    CurrencyManager* coins = CurrencyManager::instance;
    if (!coins) return false;
    for (const UpgradeInfo& u : all()) {
        // An upgrade at the top level is passed over so that the remaining ones are still checked.
        if (level(u.kind) > MAX_LEVEL - 1) continue;
        if (std::optional<int> price = nextPrice(u.kind); price && coins->hasEnoughSoftCurrency(*price)) return true;
    }
    return false;
}

} // namespace plonk
