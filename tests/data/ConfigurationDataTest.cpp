// The configuration tables and the rules by which one file is applied to them.
#include <gtest/gtest.h>

#include "data/ConfigurationData.h"

using namespace plonk;
using nlohmann::json;

namespace {

// Runs one of the apply methods through a member pointer on parsed text and drops the problem
// message, for tests that only need to know whether the file was accepted.
bool apply(bool (ConfigurationData::*f)(const json&, std::string&), ConfigurationData& d, const char* text) {
    std::string problem;
    return (d.*f)(json::parse(text), problem);
}

} // namespace

// Before any file is applied, a missing number reads as 0, a missing record as a null pointer and
// a missing indexed value as an empty optional.
TEST(ConfigurationData, GettersBeforeAndAfterLoading) {
    ConfigurationData d;
    EXPECT_FLOAT_EQ(d.getGlobalValue("initialCoinsAmount"), 0.0f);
    EXPECT_EQ(d.getPlayerData(0), nullptr);
    EXPECT_EQ(d.getGradientData("default"), nullptr);
    EXPECT_FALSE(d.getGlobalValueAt(0));

    // Only the first object of "values" is read, so "ignored" never becomes a global. The second
    // file merges into the first: "a" goes from 1.5 to 9, "b" stays and "c" is added, which makes
    // three values with "c" at index 2.
    ASSERT_TRUE(apply(&ConfigurationData::applyGlobals, d, R"({"values": [{"b": 2, "a": 1.5}, {"ignored": 1}]})"));
    ASSERT_TRUE(apply(&ConfigurationData::applyGlobals, d, R"({"values": [{"c": 3, "a": 9}]})"));
    EXPECT_EQ(d.getGlobalValuesAmount(), 3);
    ASSERT_TRUE(d.getGlobalValueAt(2));
    EXPECT_EQ(d.getGlobalValueAt(2)->first, "c");
    EXPECT_FLOAT_EQ(d.getGlobalValue("a"), 9.0f);
    EXPECT_FALSE(d.hasGlobalValue("ignored"));
    EXPECT_FALSE(d.getGlobalValueAt(3));

    // Five levels give indices 0 to 4. Level 4 is the last record, while 7 and -1 lie outside and
    // fall back to the first record, "A".
    ASSERT_TRUE(apply(&ConfigurationData::applyPlayers, d,
                      R"({"levels": [{"movementSpeed": 10, "prefabId": "A"}, {"movementSpeed": 11, "prefabId": "B"},
                         {"movementSpeed": 12, "prefabId": "C"}, {"movementSpeed": 13, "prefabId": "D"},
                         {"movementSpeed": 14, "prefabId": "E"}]})"));
    for (int level : {7, -1, 4}) ASSERT_NE(d.getPlayerData(level), nullptr) << level;
    EXPECT_EQ((*d.getPlayerData(7))["prefabId"], "A");
    EXPECT_EQ((*d.getPlayerData(-1))["prefabId"], "A");
    EXPECT_EQ((*d.getPlayerData(4))["prefabId"], "E");

    // Boosters have no such fallback. Six levels make 5 the last valid index, and 6, -1 or a
    // booster without a record all give null.
    ASSERT_TRUE(apply(&ConfigurationData::applyBoosters, d,
                      R"({"boosters": [{"boosterId": "INVULNERABILITY", "levels": [{}, {}, {}, {}, {}, {"duration": 9}]}]})"));
    ASSERT_NE(d.getBoosterDataPerLevel(BoosterType::Invulnerability, 5), nullptr);
    EXPECT_EQ((*d.getBoosterDataPerLevel(BoosterType::Invulnerability, 5))["duration"], 9);
    EXPECT_EQ(d.getBoosterDataPerLevel(BoosterType::Invulnerability, 6), nullptr);
    EXPECT_EQ(d.getBoosterDataPerLevel(BoosterType::Invulnerability, -1), nullptr);
    EXPECT_EQ(d.getBoosterDataPerLevel(BoosterType::FreeStyleSwipe, 0), nullptr);

    // Fractions are cut towards zero, so 99.9 becomes 99 and -2.5 becomes -2; rounding down would
    // give -3.
    ASSERT_TRUE(apply(&ConfigurationData::applyItems, d, R"({"items": [{"itemId": "x", "cost": 99.9, "amount": -2.5}]})"));
    ASSERT_TRUE(d.getItemData("x"));
    EXPECT_EQ(*d.getItemData("x"), (ItemData{"x", 99, -2}));
    EXPECT_FALSE(d.getItemData("y"));

    ASSERT_TRUE(apply(&ConfigurationData::applyGradients, d,
                      R"({"gradients": [{"id": "nodata"}, {"id": "default", "data": []},
                         {"id": "red", "data": [{"time": 0, "r": 1, "g": 0, "b": 0, "a": 1}]}]})"));
    ASSERT_NE(d.getGradientData("red"), nullptr);
    EXPECT_EQ(d.getGradientData("red")->size(), 1u);
    // Both sides are pointers, so this checks that a gradient without data and an unknown id lead
    // to the very same result as "default".
    EXPECT_EQ(d.getGradientData("nodata"), d.getGradientData("default"));
    EXPECT_EQ(d.getGradientData("missing"), d.getGradientData("default"));
}

// A file is applied whole or not at all. One known global and one known enemy are stored first, so
// that a rejected file which still wrote something would show up in the checks at the end.
TEST(ConfigurationData, IncompleteFilesChangeNothing) {
    ConfigurationData d;
    d.resetEnemies();
    ASSERT_TRUE(apply(&ConfigurationData::applyGlobals, d, R"({"values": [{"a": 1}]})"));
    std::string ignored;
    ASSERT_TRUE(d.applyEnemies(TierLevel::Tier2, json::parse(R"({"enemies": [{"enemyId": "E", "speed": 1}]})"), ignored));
    struct Case {
        const char* text;
        bool (ConfigurationData::*f)(const json&, std::string&);
        const char* problem;
    };
    // Several texts put a valid entry before the broken one, such as "a": 2 before a null "b", or
    // item "a" before an item without an id. An apply method that stored values while still
    // checking would leave these behind.
    const Case cases[] = {
        {R"({"value": [{"a": 2}]})", &ConfigurationData::applyGlobals, "no \"values\" array"},
        {R"({"values": []})", &ConfigurationData::applyGlobals, "no object in the \"values\" array"},
        {R"({"values": [{"a": 2, "b": null}]})", &ConfigurationData::applyGlobals, "global \"b\" is not a number"},
        {R"({"levels": [{"movementSpeed": 1}]})", &ConfigurationData::applyPlayers, "player level 0 without a text \"prefabId\""},
        {R"({"levels": [{"prefabId": "A"}]})", &ConfigurationData::applyPlayers, "player level 0 without a number \"movementSpeed\""},
        {R"({"boosters": [{"levels": []}]})", &ConfigurationData::applyBoosters, "booster 0 without a text \"boosterId\""},
        {R"({"boosters": [{"boosterId": "FreeStyleSwipe", "levels": [{"duration": "long"}]}]})", &ConfigurationData::applyBoosters,
         "\"duration\" of level 0 of booster 0 is not a number"},
        {R"({"items": [{"itemId": "a"}, {"cost": 5}]})", &ConfigurationData::applyItems, "item 1 without a text \"itemId\""},
        {R"({"items": [{"itemId": "a", "cost": "5"}]})", &ConfigurationData::applyItems, "\"cost\" of item 0 is not a number"},
        {R"({"chances": [{"coins": "many"}]})", &ConfigurationData::applyChestSetup, "\"coins\" is not a number"},
        {R"({"gradients": [{"id": "g", "data": [{"time": 0, "r": 1}]}]})", &ConfigurationData::applyGradients,
         "key 0 of gradient 0 without a number \"g\""},
    };
    // All cases share the same object, so anything a rejected file leaves in it reaches the final
    // checks.
    for (const Case& c : cases) {
        std::string problem;
        EXPECT_FALSE((d.*c.f)(json::parse(c.text), problem)) << c.text;
        EXPECT_EQ(problem, c.problem) << c.text;
    }
    std::string problem;
    // The first record is valid and would raise the speed from 1 to 5, but the second has an empty
    // id, which counts as missing, so the whole file is refused and the speed stays 1.
    EXPECT_FALSE(d.applyEnemies(TierLevel::Tier2, json::parse(R"({"enemies": [{"enemyId": "E", "speed": 5}, {"enemyId": ""}]})"), problem));
    EXPECT_EQ(problem, "enemy record 1 without a text \"enemyId\"");
    ASSERT_NE(d.getEnemyData("E", TierLevel::Tier2), nullptr);
    EXPECT_EQ((*d.getEnemyData("E", TierLevel::Tier2))["speed"], 1);
    // Still one global with value 1: neither the 2 from the rejected globals nor any of the
    // rejected players, items or chest chances was kept.
    EXPECT_EQ(d.getGlobalValuesAmount(), 1);
    EXPECT_FLOAT_EQ(d.getGlobalValue("a"), 1.0f);
    EXPECT_EQ(d.getPlayerData(0), nullptr);
    EXPECT_EQ(d.itemsAmount(), 0u);
    EXPECT_FLOAT_EQ(d.getChestSetup().coinsDropChance, 0.0f);
}
