// The tuning tables read from the configuration files: globals, enemy records per tier, player
// levels, boosters, priced items, chest odds and colour gradients, with the rules by which one file
// (packaged or downloaded) is applied to them. Pure data: no timing, no downloads.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/ChestChancesSetup.h"
#include "data/GameTypes.h"
#include "data/ItemData.h"

namespace plonk {

/// Every apply function first checks the whole document for what it reads. A document that lacks
/// any of it changes nothing: the function returns false and `problem` names what is missing.
class ConfigurationData {
public:
    // Fresh, empty tables (the start-up sequence makes each before loading its packaged file).
    void resetGlobals();
    void resetEnemies();
    void resetBoosters();
    void resetItems();
    void resetChestSetup();
    void resetGradients();

    /// Sets every key of the first "values" object (replacing or adding); other keys stay.
    bool applyGlobals(const nlohmann::json& doc, std::string& problem);
    /// Each record of "enemies" replaces the tier's record of the same "enemyId"; others stay.
    bool applyEnemies(TierLevel tier, const nlohmann::json& doc, std::string& problem);
    /// Replaces the whole player-level array with "levels".
    bool applyPlayers(const nlohmann::json& doc, std::string& problem);
    /// Each booster object replaces the one of its type. An entry whose "boosterId" names no
    /// booster type is skipped with a warning.
    bool applyBoosters(const nlohmann::json& doc, std::string& problem);
    /// Each item replaces the item of the same id ("cost" and "amount" are 0 when absent).
    bool applyItems(const nlohmann::json& doc, std::string& problem);
    /// Only the odds present in the document change.
    bool applyChestSetup(const nlohmann::json& doc, std::string& problem);
    /// Adds or replaces the gradients with a "data" array; elements without "data" are skipped.
    bool applyGradients(const nlohmann::json& doc, std::string& problem);

    /// 0 for an absent key.
    float getGlobalValue(std::string_view key) const;
    int getGlobalValuesAmount() const { return static_cast<int>(globals_.size()); }
    /// Entries in the order their keys were first added; none outside 0..amount-1.
    std::optional<std::pair<std::string, float>> getGlobalValueAt(int index) const;
    bool hasGlobalValue(std::string_view key) const;

    /// The tier's record for the enemy id, or null.
    const nlohmann::json* getEnemyData(std::string_view enemyId, TierLevel tier) const;
    size_t enemyRecordsAmount(TierLevel tier) const;
    /// The record of the player level; level 0's when the level is negative or not below the
    /// count; null while no player levels are loaded.
    const nlohmann::json* getPlayerData(int playerLevel) const;
    int getPlayerLevelsAmount() const { return static_cast<int>(players_.size()); }
    /// Element `level` of the booster's "levels"; null when the type has no record or the level is
    /// out of range.
    const nlohmann::json* getBoosterDataPerLevel(BoosterType type, int level) const;
    std::optional<ItemData> getItemData(std::string_view id) const;
    size_t itemsAmount() const { return items_.size(); }
    const ChestChancesSetup& getChestSetup() const { return chestSetup_; }
    /// The gradient's "data"; the "default" gradient's when the id has none; null when neither exists.
    const nlohmann::json* getGradientData(std::string_view gradientId) const;

    /// The defaults the game plays with when a packaged file is missing or unusable: the keys the
    /// game reads, one player level, one level per booster, the pack prices, the chest odds and a
    /// default gradient. No enemy records: enemies then keep their own defaults.
    static const nlohmann::json& builtInGlobals();
    static const nlohmann::json& builtInPlayers();
    static const nlohmann::json& builtInBoosters();
    static const nlohmann::json& builtInItems();
    static const nlohmann::json& builtInChestSetup();
    static const nlohmann::json& builtInGradients();

private:
    struct StringHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    template <typename T>
    using KeyMap = std::unordered_map<std::string, T, StringHash, std::equal_to<>>;

    std::vector<std::pair<std::string, float>> globals_;
    KeyMap<size_t> globalIndex_;
    std::map<TierLevel, KeyMap<nlohmann::json>> tieredEnemiesData_;
    std::vector<nlohmann::json> players_;
    std::map<BoosterType, nlohmann::json> boosters_;
    KeyMap<ItemData> items_;
    ChestChancesSetup chestSetup_;
    KeyMap<nlohmann::json> gradients_;
};

} // namespace plonk
