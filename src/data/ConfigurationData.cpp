/*
 * Holds the game's configuration tables, fills them from parsed JSON and answers lookups. Each
 * apply method checks the whole document before it changes its table, so a refused one returns
 * false with a reason and leaves the earlier values in place. An accepted document is merged by
 * key into what is already there, except for the player levels, which are replaced as a whole. The
 * reset methods empty a table for callers that do not want such a merge. The built-in documents
 * have the same shape as the packaged ones and go through the same apply methods.
 */
#include "data/ConfigurationData.h"

#include "data/DataBounds.h"
#include "data/JsonRead.h"
#include "engine/Log.h"

namespace plonk {
namespace {

using nlohmann::json;

/// The array under `key` when it is one; else null and `problem` set.
const json* requireArray(const json& doc, const char* key, std::string& problem) {
    const json* member = jsonMember(doc, key);
    // An empty array passes; a caller that needs at least one element has to check for it.
    if (!member || !member->is_array()) {
        problem = "no " + quotedName(key) + " array";
        return nullptr;
    }
    return member;
}

// Refuses a missing, non-text or empty value. `where` names the record in the message, as in: item
// 2 without a text "itemId".
bool requireText(const json& object, const char* key, const std::string& where, std::string& problem) {
    const json* member = jsonMember(object, key);
    if (!member || !member->is_string() || member->get_ref<const std::string&>().empty()) {
        problem = where + " without a text " + quotedName(key);
        return false;
    }
    return true;
}

// An absent number passes, so whoever reads it needs a default; only a present value of another
// type is refused.
bool optionalNumber(const json& object, const char* key, const std::string& where, std::string& problem) {
    const json* member = jsonMember(object, key);
    if (member && !member->is_number()) {
        problem = quotedName(key) + " of " + where + " is not a number";
        return false;
    }
    return true;
}

// Every key needs all five numbers, alpha included, and the first one missing is reported. An
// array with no keys passes.
bool validGradientKeys(const json& data, const std::string& where, std::string& problem) {
    if (!data.is_array()) {
        problem = quotedName("data") + " of " + where + " is not an array";
        return false;
    }
    for (size_t i = 0; i < data.size(); ++i) {
        for (const char* key : {"time", "r", "g", "b", "a"}) {
            if (!jsonMemberFloat(data[i], key)) {
                problem = "key " + std::to_string(i) + " of " + where + " without a number " + quotedName(key);
                return false;
            }
        }
    }
    return true;
}

// Counts from zero, so "item 1" in a message is the second element of the array.
std::string element(const char* what, size_t index) { return std::string(what) + " " + std::to_string(index); }

} // namespace

// The index holds positions in globals_, so both must be cleared together; a leftover index entry
// would point past the end of the list.
void ConfigurationData::resetGlobals() {
    globals_.clear();
    globalIndex_.clear();
}

void ConfigurationData::resetEnemies() {
    tieredEnemiesData_.clear();
    // Indexing alone creates the tier's empty table, so each tier has one even before its file is
    // applied.
    for (TierLevel tier : ALL_TIERS) tieredEnemiesData_[tier];
}

void ConfigurationData::resetBoosters() { boosters_.clear(); }
void ConfigurationData::resetItems() { items_.clear(); }
void ConfigurationData::resetChestSetup() { chestSetup_ = ChestChancesSetup(); }
void ConfigurationData::resetGradients() { gradients_.clear(); }

bool ConfigurationData::applyGlobals(const json& doc, std::string& problem) {
    const json* values = requireArray(doc, "values", problem);
    if (!values) return false;
    if (values->empty() || !(*values)[0].is_object()) {
        problem = "no object in the " + quotedName("values") + " array";
        return false;
    }
    // Only the first element of "values" is read; further ones are ignored.
    const json& table = (*values)[0];
    for (auto it = table.begin(); it != table.end(); ++it) {
        if (!it->is_number()) {
            problem = "global " + quotedName(it.key()) + " is not a number";
            return false;
        }
    }
    for (auto it = table.begin(); it != table.end(); ++it) {
        // The loop above has made sure that this is a number, so there is a value to dereference.
        float value = *jsonFloat(*it);
        // A known key is overwritten in place and a new one goes to the end, so positions already
        // in globalIndex_ stay right. Applying {"a": 1, "b": 2} and then {"b": 5, "c": 3} leaves a
        // = 1, b = 5 and c = 3 at positions 0, 1 and 2.
        if (auto found = globalIndex_.find(it.key()); found != globalIndex_.end()) {
            globals_[found->second].second = value;
        } else {
            globalIndex_.emplace(it.key(), globals_.size());
            globals_.emplace_back(it.key(), value);
        }
    }
    return true;
}

bool ConfigurationData::applyEnemies(TierLevel tier, const json& doc, std::string& problem) {
    const json* enemies = requireArray(doc, "enemies", problem);
    if (!enemies) return false;
    for (size_t i = 0; i < enemies->size(); ++i)
        if (!requireText((*enemies)[i], "enemyId", element("enemy record", i), problem)) return false;
    auto& records = tieredEnemiesData_[tier];
    // Only a label for the bounding step: the Regular tier has no suffix, while a tier numbered 2
    // gives "Data/enemies_setup_2".
    std::string file = "Data/enemies_setup" + (tier == TierLevel::Regular ? std::string() : "_" + std::to_string(tierNumber(tier)));
    for (const json& record : *enemies) {
        // The document is const, so the bounds are applied to a copy. That copy replaces any
        // earlier record with the same enemyId as a whole; fields that only the old record had are
        // gone.
        json bounded = record;
        std::string id = record["enemyId"].get<std::string>();
        boundEnemyParameters(bounded, file + ": " + quotedName(id));
        records.insert_or_assign(id, std::move(bounded));
    }
    return true;
}

bool ConfigurationData::applyPlayers(const json& doc, std::string& problem) {
    const json* levels = requireArray(doc, "levels", problem);
    if (!levels) return false;
    // Readers fall back to level 0, so there must be one.
    if (levels->empty()) {
        problem = "an empty " + quotedName("levels") + " array";
        return false;
    }
    for (size_t i = 0; i < levels->size(); ++i) {
        const json& level = (*levels)[i];
        std::string where = element("player level", i);
        if (!jsonMemberFloat(level, "movementSpeed")) {
            problem = where + " without a number " + quotedName("movementSpeed");
            return false;
        }
        if (!requireText(level, "prefabId", where, problem)) return false;
    }
    // A level is known only by its position, so the list is replaced and not merged. The speeds
    // are bounded afterwards, on the stored copies.
    players_.assign(levels->begin(), levels->end());
    for (size_t i = 0; i < players_.size(); ++i)
        boundNumber(players_[i], "movementSpeed", MIN_MOVEMENT_SPEED, MAX_MOVEMENT_SPEED,
                    "Data/player_setup: " + element("player level", i));
    return true;
}

bool ConfigurationData::applyBoosters(const json& doc, std::string& problem) {
    const json* boosters = requireArray(doc, "boosters", problem);
    if (!boosters) return false;
    for (size_t i = 0; i < boosters->size(); ++i) {
        const json& booster = (*boosters)[i];
        std::string where = element("booster", i);
        if (!requireText(booster, "boosterId", where, problem)) return false;
        const json* levels = jsonMember(booster, "levels");
        // getBoosterDataPerLevel() indexes "levels" on a const record without looking for it
        // first, so no booster may be stored without that array. An empty array is accepted and
        // gives null for every level.
        if (!levels || !levels->is_array()) {
            problem = where + " without a " + quotedName("levels") + " array";
            return false;
        }
        for (size_t l = 0; l < levels->size(); ++l) {
            std::string levelWhere = "level " + std::to_string(l) + " of " + where;
            if (!(*levels)[l].is_object()) {
                problem = levelWhere + " is not an object";
                return false;
            }
            if (!optionalNumber((*levels)[l], "duration", levelWhere, problem) ||
                !optionalNumber((*levels)[l], "slowDownFactor", levelWhere, problem))
                return false;
        }
    }
    for (const json& booster : *boosters) {
        const std::string& id = booster["boosterId"].get_ref<const std::string&>();
        // An unknown name is skipped with a warning and does not refuse the document, so the other
        // boosters still load.
        if (auto type = boosterTypeFromName(id)) boosters_.insert_or_assign(*type, booster);
        else engine::Log::warning("Unknown booster " + quotedName(id) + " skipped");
    }
    return true;
}

bool ConfigurationData::applyItems(const json& doc, std::string& problem) {
    const json* items = requireArray(doc, "items", problem);
    if (!items) return false;
    for (size_t i = 0; i < items->size(); ++i) {
        std::string where = element("item", i);
        if (!requireText((*items)[i], "itemId", where, problem) || !optionalNumber((*items)[i], "cost", where, problem) ||
            !optionalNumber((*items)[i], "amount", where, problem))
            return false;
    }
    for (const json& item : *items) {
        // Each item is built anew: a later record for the same id that gives only "amount" sets
        // the cost to 0 and does not keep the earlier cost.
        ItemData data;
        data.id = item["itemId"].get<std::string>();
        data.coinsCost = truncateToInt(jsonMemberFloat(item, "cost").value_or(0.0f));
        data.amount = truncateToInt(jsonMemberFloat(item, "amount").value_or(0.0f));
        items_.insert_or_assign(data.id, data);
    }
    return true;
}

// Keys the document leaves out keep the odds applied before; after resetChestSetup() they are 0.
bool ConfigurationData::applyChestSetup(const json& doc, std::string& problem) {
    return chestSetup_.populateFromJson(doc, problem);
}

bool ConfigurationData::applyGradients(const json& doc, std::string& problem) {
    const json* gradients = requireArray(doc, "gradients", problem);
    if (!gradients) return false;
    for (size_t i = 0; i < gradients->size(); ++i) {
        const json& gradient = (*gradients)[i];
        std::string where = element("gradient", i);
        if (!requireText(gradient, "id", where, problem)) return false;
        if (const json* data = jsonMember(gradient, "data"); data && !validGradientKeys(*data, where, problem))
            return false;
    }
    // A gradient without "data" is accepted but not stored. An earlier one with that id stays,
    // otherwise lookups of the id fall back to "default".
    for (const json& gradient : *gradients)
        if (const json* data = jsonMember(gradient, "data")) gradients_.insert_or_assign(gradient["id"].get<std::string>(), *data);
    return true;
}

// An unknown key gives 0, the same as a stored 0; hasGlobalValue() tells the two apart.
float ConfigurationData::getGlobalValue(std::string_view key) const {
    auto it = globalIndex_.find(key);
    return it == globalIndex_.end() ? 0.0f : globals_[it->second].second;
}

bool ConfigurationData::hasGlobalValue(std::string_view key) const { return globalIndex_.find(key) != globalIndex_.end(); }

// Positions follow the order in which keys were first applied, and the pair is returned as a copy.
std::optional<std::pair<std::string, float>> ConfigurationData::getGlobalValueAt(int index) const {
    if (index < 0 || index >= static_cast<int>(globals_.size())) return std::nullopt;
    return globals_[static_cast<size_t>(index)];
}

// There is no fallback to another tier. The pointer leads into the stored table, so it must not be
// kept across resetEnemies().
const json* ConfigurationData::getEnemyData(std::string_view enemyId, TierLevel tier) const {
    auto tierIt = tieredEnemiesData_.find(tier);
    if (tierIt == tieredEnemiesData_.end()) return nullptr;
    auto it = tierIt->second.find(enemyId);
    return it == tierIt->second.end() ? nullptr : &it->second;
}

size_t ConfigurationData::enemyRecordsAmount(TierLevel tier) const {
    auto it = tieredEnemiesData_.find(tier);
    return it == tieredEnemiesData_.end() ? 0 : it->second.size();
}

// A level out of range gets level 0: with three levels, both -1 and 3 give the first record. Null
// means that no levels have been applied.
const json* ConfigurationData::getPlayerData(int playerLevel) const {
    if (players_.empty()) return nullptr;
    if (playerLevel < 0 || playerLevel >= static_cast<int>(players_.size())) return &players_[0];
    return &players_[static_cast<size_t>(playerLevel)];
}

// Unlike getPlayerData(), a level out of range gives null and not the first level.
const json* ConfigurationData::getBoosterDataPerLevel(BoosterType type, int level) const {
    auto it = boosters_.find(type);
    if (it == boosters_.end()) return nullptr;
    const json& levels = it->second["levels"];
    if (level < 0 || static_cast<size_t>(level) >= levels.size()) return nullptr;
    return &levels[static_cast<size_t>(level)];
}

std::optional<ItemData> ConfigurationData::getItemData(std::string_view id) const {
    auto it = items_.find(id);
    if (it == items_.end()) return std::nullopt;
    return it->second;
}

// Null is returned only when neither the asked id nor "default" is stored.
const json* ConfigurationData::getGradientData(std::string_view gradientId) const {
    if (auto it = gradients_.find(gradientId); it != gradients_.end()) return &it->second;
    if (auto it = gradients_.find(std::string_view("default")); it != gradients_.end()) return &it->second;
    return nullptr;
}

// The built-in defaults are deliberately plain: enough to play, not a second copy of the tuning.
const json& ConfigurationData::builtInGlobals() {
    // Parsed once, on the first call, and shared after that. json::parse throws on malformed text,
    // so an edit here has to stay valid JSON; the same goes for the documents below.
    static const json doc = json::parse(R"({"values": [{
        "gridCellSize_android": 10, "initialCoinsAmount": 100, "adCooldown": 300,
        "freeStyleSwipeLineThreshold": 1, "maxBoosterSlowdownChest": 5,
        "maxBoosterInvulnerabilityChest": 5, "maxBoosterFreeStyleSwipeChest": 5}]})");
    return doc;
}

// Its single level has index 0, the one getPlayerData() falls back to, so any level asked for
// finds a record.
const json& ConfigurationData::builtInPlayers() {
    static const json doc = json::parse(R"({"levels": [{"movementSpeed": 10, "prefabId": "Hero_0"}]})");
    return doc;
}

// Each booster has one level here, so with these defaults alone only level 0 can be looked up.
const json& ConfigurationData::builtInBoosters() {
    static const json doc = json::parse(R"({"boosters": [
        {"boosterId": "SlowdownEnemies", "levels": [{"duration": 5, "slowDownFactor": 0.3}]},
        {"boosterId": "Invulnerability", "levels": [{"duration": 4}]},
        {"boosterId": "FreeStyleSwipe", "levels": [{"duration": 4}]}]})");
    return doc;
}

// Fields left out become 0 in applyItems(): "continue" gets amount 0 and "ad_coins_pack" gets cost
// 0.
const json& ConfigurationData::builtInItems() {
    static const json doc = json::parse(R"({"items": [
        {"itemId": "continue", "cost": 100}, {"itemId": "ad_coins_pack", "amount": 25},
        {"itemId": "chest_coins_pack", "amount": 20},
        {"itemId": "SlowdownEnemies_pack", "cost": 150, "amount": 3},
        {"itemId": "Invulnerability_pack", "cost": 200, "amount": 3},
        {"itemId": "FreeStyleSwipe_pack", "cost": 250, "amount": 3}]})");
    return doc;
}

// The five weights add up to 100 (15 + 45 + 15 + 10 + 15); keep that sum when changing one.
const json& ConfigurationData::builtInChestSetup() {
    static const json doc = json::parse(R"({"chances": [{"lifeUp": 15, "coins": 45,
        "booster_SlowdownEnemies": 15, "booster_FreeStyleSwipe": 10, "booster_Invulnerability": 15}]})");
    return doc;
}

// The id must stay "default", since getGradientData() looks for that name when it does not know
// the one asked for.
const json& ConfigurationData::builtInGradients() {
    static const json doc = json::parse(R"({"gradients": [{"id": "default", "data": [
        {"time": 0, "r": 0.16, "g": 0.55, "b": 0.85, "a": 1},
        {"time": 1, "r": 0.45, "g": 0.25, "b": 0.7, "a": 1}]}]})");
    return doc;
}

} // namespace plonk
