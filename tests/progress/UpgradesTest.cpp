// The upgrades over the shipped prices: what a level costs, what a press buys and saves, the top
// level, and the main menu's question whether any upgrade can be bought.
#include "progress/Upgrades.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "data/TestGame.h"
#include "engine/Scene.h"
#include "progress/CurrencyManager.h"
#include "progress/UserSaveData.h"

using plonk::CoinFlow;
using plonk::CurrencyManager;
using plonk::SaveDataIDs;
using plonk::UpgradeKind;
using plonk::UpgradeResult;
using plonk::Upgrades;
using plonk::UserSaveData;

namespace {

/// The shipped items file loaded, a fresh save table and a currency manager recording its events.
class UpgradesTest : public ::testing::Test {
protected:
    // One economy event as the manager reported it, in the order of the callback's arguments; the
    // coin flow is dropped.
    struct Spend {
        std::string name, amount, misc1, misc2, misc3;
    };
    data_test::DataTestEnvironment env;
    data_test::TestGame game;
    engine::Scene scene{"Test"};
    std::vector<Spend> spends;
    int saves = 0;

    void SetUp() override {
        UserSaveData::resetToInitialValues();
        UserSaveData::loadFromDisk();
        // Prices come from the items file, so no test may begin until the start-up has finished
        // loading it.
        ASSERT_TRUE(game.driver.runUntil([&] { return game.systemData->startUpFinished(); }));
        plonk::CurrencyServices services;
        services.logEconomyEvent = [this](CoinFlow, const std::string& n, const std::string& a, const std::string& m1,
                                          const std::string& m2, const std::string& m3) { spends.push_back({n, a, m1, m2, m3}); };
        // Counts the save and reports success in one expression: the counter is at least 1 after
        // the increment, so the result is true.
        services.saveProgress = [this](std::string_view) { return ++saves > 0; };
        // Adding the component also sets CurrencyManager::instance. Its callbacks point into this
        // fixture, which is why TearDown destroys the scene while the counters still exist.
        scene.root().createChild("coins").addComponent<CurrencyManager>(services);
        ASSERT_NE(CurrencyManager::instance, nullptr);
    }
    void TearDown() override {
        scene.destroyAll();
        UserSaveData::resetToInitialValues();
    }
    // Writes the levels straight into the save table, so no coins are spent and no event is
    // recorded.
    static void setLevels(int player, int freeStyle, int shield, int freeze) {
        UserSaveData::setPref(SaveDataIDs::PLAYER_ID, player);
        UserSaveData::setPref(SaveDataIDs::FREE_SWIPE_ID, freeStyle);
        UserSaveData::setPref(SaveDataIDs::INVULNERABILITY_ID, shield);
        UserSaveData::setPref(SaveDataIDs::SLOWDOWN_ID, freeze);
    }
};

// Price items are numbered from 1 and descriptions from 0. At level 4 the runner's next item is
// Player_upgrade_5, costing 900, with description desc4. At level 5 the price is empty, though an
// id ending in 6 can still be formed.
TEST_F(UpgradesTest, TheNextLevelCostsItsItemAndTheTopLevelHasNoPrice) {
    struct Case {
        UpgradeKind kind;
        int level;
        std::optional<int> price;
        const char* item;
        const char* description;
    } cases[] = {
        {UpgradeKind::Player, 0, 80, "Player_upgrade_1", "Player_upgrade_desc0"},
        {UpgradeKind::Player, 4, 900, "Player_upgrade_5", "Player_upgrade_desc4"},
        {UpgradeKind::Player, 5, std::nullopt, "Player_upgrade_6", "Player_upgrade_desc5"},
        {UpgradeKind::FreeStyleSwipe, 2, 500, "FreeStyleSwipe_upgrade_3", "FreeStyleSwipe_upgrade_desc2"},
        {UpgradeKind::Invulnerability, 0, 120, "Invulnerability_upgrade_1", "Invulnerability_upgrade_desc0"},
        {UpgradeKind::SlowdownEnemies, 3, 700, "SlowdownEnemies_upgrade_4", "SlowdownEnemies_upgrade_desc3"},
        {UpgradeKind::SlowdownEnemies, 5, std::nullopt, "SlowdownEnemies_upgrade_6", "SlowdownEnemies_upgrade_desc5"},
    };
    for (const Case& c : cases) {
        // The level is written under the key that info gives for the kind, so a kind tied to the
        // wrong key would show another upgrade's price.
        UserSaveData::setPref(Upgrades::info(c.kind).levelKey, c.level);
        EXPECT_EQ(Upgrades::nextPrice(c.kind), c.price) << c.item;
        EXPECT_EQ(Upgrades::priceItemId(c.kind, c.level + 1), c.item);
        EXPECT_EQ(Upgrades::descriptionKey(c.kind, c.level), c.description);
    }
}

TEST_F(UpgradesTest, APressBuysOneLevelSpendsItsPriceAndSavesBoth) {
    UserSaveData::setCoinsAmount(100);
    // Level 0 costs 80 to leave, so 100 coins become 20 and the level becomes 1.
    EXPECT_EQ(Upgrades::buy(UpgradeKind::Player), UpgradeResult::Bought);
    EXPECT_EQ(Upgrades::level(UpgradeKind::Player), 1);
    EXPECT_EQ(UserSaveData::getCointAmount(), 20);
    ASSERT_EQ(spends.size(), 1u);
    EXPECT_EQ(spends[0].name, "Upgrade");
    EXPECT_EQ(spends[0].amount, "80");
    EXPECT_EQ(spends[0].misc1, "Hero");
    // The event carries "2" while the stored level is 1: the reported number is one above the
    // saved one.
    EXPECT_EQ(spends[0].misc2, "2");
    // One save covers both changes. With a save for each, a process ending between the two could
    // keep the coins spent and lose the level, or the reverse.
    EXPECT_EQ(saves, 1);
    EXPECT_NE(UserSaveData::saveDataToString().find("\"PlayerLevel\":1"), std::string::npos);
    // The price follows the new level at once: going from 1 to 2 costs 160.
    EXPECT_EQ(Upgrades::nextPrice(UpgradeKind::Player), 160);
}

// The boundary is inclusive: 159 coins buy nothing and 160 leave 0. At the top even 5000 coins
// change nothing, and the result differs from a lack of coins so that a caller can tell the two
// apart.
TEST_F(UpgradesTest, WhatAPressDoesWithTooFewCoinsExactlyEnoughAndAtTheTop) {
    // The runner's second level costs 160.
    struct Case {
        const char* what;
        int level, coins;
        UpgradeResult result;
        int levelAfter, coinsAfter;
    } cases[] = {
        {"no coins", 0, 0, UpgradeResult::NotEnoughCoins, 0, 0},
        {"one coin short", 1, 159, UpgradeResult::NotEnoughCoins, 1, 159},
        {"exactly the price", 1, 160, UpgradeResult::Bought, 2, 0},
        {"top level", 5, 5000, UpgradeResult::AtMaxLevel, 5, 5000},
    };
    for (const Case& c : cases) {
        UserSaveData::setPref(SaveDataIDs::PLAYER_ID, c.level);
        UserSaveData::setCoinsAmount(c.coins);
        // The cases share one fixture, so an event left by an earlier case would be counted again.
        spends.clear();
        EXPECT_EQ(Upgrades::buy(UpgradeKind::Player), c.result) << c.what;
        EXPECT_EQ(Upgrades::level(UpgradeKind::Player), c.levelAfter) << c.what;
        EXPECT_EQ(UserSaveData::getCointAmount(), c.coinsAfter) << c.what;
        EXPECT_EQ(spends.size(), c.result == UpgradeResult::Bought ? 1u : 0u) << c.what;
    }
}

// The coin amounts sit on the edges of the prices. The runner's first level costs 80, so 79 coins
// show no badge and 80 do; the last step of the freeze costs 1100, so 1099 is one short. With all
// four at level 5 there is nothing left to buy, whatever the coins.
TEST_F(UpgradesTest, TheBadgeAsksWhetherAnyUpgradeBelowTheTopIsAffordable) {
    struct Case {
        const char* what;
        int player, freeStyle, shield, freeze, coins;
        bool badge;
    } cases[] = {
        {"free draw at the top, shield affordable", 0, 5, 0, 0, 120, true},
        {"nothing affordable", 0, 0, 0, 0, 79, false},
        {"only the runner affordable", 0, 0, 0, 0, 80, true},
        {"everything at the top", 5, 5, 5, 5, 100000, false},
        {"only the freeze below the top, affordable", 5, 5, 5, 4, 1100, true},
        {"only the freeze below the top, not affordable", 5, 5, 5, 4, 1099, false},
    };
    for (const Case& c : cases) {
        // All four levels are set each time, because one left low by the case before could light
        // the badge by itself.
        setLevels(c.player, c.freeStyle, c.shield, c.freeze);
        UserSaveData::setCoinsAmount(c.coins);
        EXPECT_EQ(Upgrades::upgradeCheck(), c.badge) << c.what;
    }
}

} // namespace
