// The configuration manager as the game runs it: the timed start-up steps over packaged files, the
// nine downloads from a local content server (good, partial, broken, slow and out-of-order
// answers), the grid cell size and colour buffers, and the frame time per context.
#include <gtest/gtest.h>

#include "data/DataManagers.h"
#include "data/EpisodesManager.h"
#include "data/LevelLoadingInfoCache.h"
#include "data/SystemDataManager.h"
#include "data/TestGame.h"
#include "engine/Log.h"
#include "engine/Trace.h"

using namespace plonk;
using data_test::Answer;
using data_test::TestGame;
using engine::LogCapture;
using engine::LogLevel;

namespace {

// Runs the configuration manager inside a TestGame, whose driver moves game time forward, and
// checks which data it ends up with. Packaged files are read in timed steps; downloads are then
// laid over them as the answers arrive, and a file that fails its checks leaves the earlier data
// in place. Tests with a ContentServer put its address into the settings before creating the game.
// The hooks and the trace observer are process-wide and capture local variables by reference, so
// they are cleared before those variables go away.
std::string enemies(const std::string& records) { return R"({"enemies": [)" + records + "]}"; }

} // namespace

// Checks both sides of most steps: the data of the step just run is there, that of the next one is
// not. The running total lands 0.02 s past each tenth, which leaves room for frame lengths that do
// not add up exactly.
TEST(SystemDataManager, StartUpStepsAreSpreadOverSevenWaitsOfATenthOfASecond) {
    data_test::DataTestEnvironment env;
    // Must be stored before the game exists, because the saved place is read at creation.
    env.store().setInt("episodeIndex", 3);
    TestGame game; // shipped content, no content server
    SystemDataManager& m = *game.systemData;
    // Step 1 runs at creation: the saved place is read, nothing is loaded yet.
    EXPECT_EQ(LevelLoadingInfoCache::episodeIndexToLoad, 3);
    EXPECT_EQ(m.getGlobalValuesAmount(), 0);
    EXPECT_EQ(m.getPlayerData(0), nullptr);

    // 0.06 s is still short of the first wait, so nothing has been read.
    game.driver.run(0.06f);
    EXPECT_EQ(m.getGlobalValuesAmount(), 0);
    game.driver.run(0.06f); // 0.12 s: globals
    EXPECT_FLOAT_EQ(m.getGlobalValue("initialCoinsAmount"), 100.0f);
    EXPECT_EQ(m.getEnemyData("SlimeEnemy", TierLevel::Regular), nullptr);
    game.driver.run(0.1f); // 0.22 s: enemy records
    EXPECT_NE(m.getEnemyData("SlimeEnemy", TierLevel::Tier3), nullptr);
    EXPECT_EQ(m.getPlayerData(0), nullptr);
    game.driver.run(0.1f); // 0.32 s: player levels
    ASSERT_NE(m.getPlayerData(0), nullptr);
    EXPECT_FALSE(m.getItemData("continue"));
    game.driver.run(0.1f); // 0.42 s: boosters and items
    EXPECT_TRUE(m.getItemData("continue"));
    EXPECT_EQ(m.getGradientData("default"), nullptr);
    game.driver.run(0.1f); // 0.52 s: chest odds and gradients
    EXPECT_NE(m.getGradientData("default"), nullptr);
    EXPECT_FLOAT_EQ(m.getChestSetup().coinsDropChance, 45.0f);
    EXPECT_FALSE(m.startUpFinished());
    // Covers the last two waits, at 0.6 and 0.7 s.
    game.driver.run(0.2f); // 0.72 s: episodes started, then the remote sequence
    EXPECT_TRUE(m.startUpFinished());
    EXPECT_EQ(game.http.pendingCount(), 0u);
}

TEST(SystemDataManager, ShippedContentLoadsWithoutErrors) {
    data_test::DataTestEnvironment env;
    LogCapture log;
    TestGame game;
    game.driver.run(1.0f);
    // A warning or error fails the test and prints its message, so a packaged file that had to be
    // replaced by built-in defaults can't go unnoticed.
    for (const auto& r : log.records()) EXPECT_EQ(r.level, LogLevel::Information) << r.message;
    const SystemDataManager& m = *game.systemData;
    for (const char* key : {"gridCellSize_android", "initialCoinsAmount", "adCooldown", "freeStyleSwipeLineThreshold",
                            "maxBoosterSlowdownChest", "maxBoosterInvulnerabilityChest", "maxBoosterFreeStyleSwipeChest"})
        EXPECT_TRUE(m.data().hasGlobalValue(key)) << key;
    EXPECT_FLOAT_EQ(m.getGlobalValue("freeStyleSwipeLineThreshold"), 1.0f);
    EXPECT_EQ(m.data().getPlayerLevelsAmount(), 6);
    for (BoosterType type : ALL_BOOSTER_TYPES) {
        // Six levels, numbered 0 to 5, are joined by five upgrades. Level 5 must therefore exist
        // and 6 must give nullptr, and the shop needs upgrade items 1 to 5 for each booster.
        EXPECT_NE(m.getBoosterDataPerLevel(type, 5), nullptr) << boosterTypeName(type);
        EXPECT_EQ(m.getBoosterDataPerLevel(type, 6), nullptr) << boosterTypeName(type);
        EXPECT_TRUE(m.getItemData(std::string(boosterTypeName(type)) + "_pack"));
        // The item ids are put together from the booster's name, so a renamed booster needs its
        // items renamed as well.
        for (int n = 1; n <= 5; ++n) EXPECT_TRUE(m.getItemData(std::string(boosterTypeName(type)) + "_upgrade_" + std::to_string(n)));
    }
    for (int n = 1; n <= 5; ++n) EXPECT_TRUE(m.getItemData("Player_upgrade_" + std::to_string(n)));
    for (const char* id : {"continue", "ad_coins_pack", "chest_coins_pack"}) EXPECT_TRUE(m.getItemData(id)) << id;
    // Higher tiers are harder: the same enemy runs faster.
    const nlohmann::json* regular = m.getEnemyData("SlimeEnemy", TierLevel::Regular);
    const nlohmann::json* tier3 = m.getEnemyData("SlimeEnemy", TierLevel::Tier3);
    ASSERT_TRUE(regular && tier3);
    EXPECT_GT((*tier3)["speed"].get<float>(), (*regular)["speed"].get<float>());
    EXPECT_EQ(LevelLoadingInfoCache::selectedGridCellSize, 10);
}

// Runs a complete small game per row, with the size coming from a scratch globals file, and checks
// both the chosen size and the buffers made from it.
TEST(SystemDataManager, GridCellSizeTakesOnlyAllowedSizes) {
    struct Case {
        const char* globals;
        int expected;
    };
    // A missing key and a size that is not allowed both lead to 10. 30.9 loses its fraction and
    // counts as 30, while 1e300 does not fit into an int and so has to be turned away before any
    // conversion.
    const Case cases[] = {
        {R"({"values": [{"adCooldown": 300}]})", 10},
        {R"({"values": [{"gridCellSize_android": 0}]})", 10},
        {R"({"values": [{"gridCellSize_android": 4}]})", 10},
        {R"({"values": [{"gridCellSize_android": 100}]})", 10},
        {R"({"values": [{"gridCellSize_android": -5}]})", 10},
        {R"({"values": [{"gridCellSize_android": 1e300}]})", 10},
        {R"({"values": [{"gridCellSize_android": 25}]})", 25},
        {R"({"values": [{"gridCellSize_android": 30.9}]})", 30},
    };
    for (const Case& c : cases) {
        data_test::DataTestEnvironment env;
        data_test::ScratchContent content;
        // Written before the game is created, since the globals are read a tenth of a second into
        // its run.
        content.write("Data/globals", c.globals);
        TestGame game;
        // Past the globals step at 0.1 s and short of the next one at 0.2 s.
        game.driver.run(0.15f);
        EXPECT_EQ(LevelLoadingInfoCache::selectedGridCellSize, c.expected) << c.globals;
        const FieldColourBuffers* buffers = game.systemData->colourBuffers();
        ASSERT_NE(buffers, nullptr);
        // A cell is square: size 25 needs 625 colours, size 10 needs 100.
        EXPECT_EQ(buffers->cellAreaTransparent().colours.size(), size_t(c.expected * c.expected)) << c.globals;
        EXPECT_EQ(buffers->cellAreaBlack().colours.size(), size_t(c.expected * c.expected)) << c.globals;
        // The full area does not depend on the cell size. The cast comes before the
        // multiplication, so the product is worked out as size_t.
        EXPECT_EQ(buffers->fullGameAreaTransparent().size(), size_t(GAME_AREA_WIDTH) * GAME_AREA_HEIGHT);
        EXPECT_EQ(buffers->cellAreaBlack().colours.front(), BLACK_COLOUR);
    }
}

// Covers three kinds of damage: JSON of the wrong shape, text that is not JSON, and files that are
// not there. Start-up still has to finish.
TEST(SystemDataManager, MissingOrBrokenPackagedFilesFallBackToBuiltInDefaults) {
    data_test::DataTestEnvironment env;
    data_test::ScratchContent content;
    content.write("Data/globals", R"({"values": "not an array"})");
    content.write("Data/items", "{ broken");
    LogCapture log;
    TestGame game;
    game.driver.run(1.0f);
    const SystemDataManager& m = *game.systemData;
    EXPECT_TRUE(log.contains(LogLevel::Error, "Data/globals: no \"values\" array; using the built-in defaults"));
    EXPECT_TRUE(log.contains(LogLevel::Error, "Data/items: not JSON; using the built-in defaults"));
    EXPECT_TRUE(log.contains(LogLevel::Error, "Resource not found: Data/player_setup"));
    EXPECT_FLOAT_EQ(m.getGlobalValue("initialCoinsAmount"), 100.0f);
    ASSERT_TRUE(m.getItemData("continue"));
    EXPECT_EQ(m.getItemData("continue")->coinsCost, 100);
    ASSERT_NE(m.getPlayerData(3), nullptr);
    // Player levels have built-in defaults that reach at least index 3.
    EXPECT_EQ((*m.getPlayerData(3))["prefabId"], "Hero_0");
    EXPECT_NE(m.getBoosterDataPerLevel(BoosterType::SlowdownEnemies, 0), nullptr);
    EXPECT_NE(m.getGradientData("anything"), nullptr);
    // Enemy records have no built-in defaults, so without their file the lookup gives nullptr.
    EXPECT_EQ(m.getEnemyData("SlimeEnemy", TierLevel::Regular), nullptr);
    EXPECT_TRUE(m.startUpFinished());
}

// Shows how far each download reaches. Globals, enemies and items are replaced entry by entry,
// chest odds value by value, and boosters one booster at a time, but the list of player levels is
// exchanged as a whole.
TEST(SystemDataManager, DownloadsReplaceWhatTheyCarryAndKeepTheRest) {
    data_test::DataTestEnvironment env;
    data_test::ContentServer server;
    // Only "adCooldown": the other globals stay packaged.
    server.serve("globals.json", R"({"values": [{"adCooldown": 45, "newKey": 2}]})");
    // One record for Tier2: the other Tier2 records and the other tiers stay packaged.
    server.serve("enemies_setup_2.json", enemies(R"({"enemyId": "SlimeEnemy", "speed": 999})"));
    server.serve("player_setup.json", R"({"levels": [{"movementSpeed": 20, "prefabId": "HeroRemote"}]})");
    // The lower-case id still finds its booster. The unknown one is skipped with a warning and
    // does not cost the file its valid entry.
    server.serve("boosters_setup.json",
                 R"({"boosters": [{"boosterId": "invulnerability", "levels": [{"duration": 30}]}, {"boosterId": "Nope", "levels": []}]})");
    server.serve("items.json", R"({"items": [{"itemId": "continue", "amount": 2}, {"itemId": "gift"}]})");
    server.serve("chest_setup.json", R"({"chances": [{"coins": 70}]})");
    GameSettings::shared().set("contentServerUrl", server.base(), "test");

    std::vector<nlohmann::json> applied;
    // Collects one event for each downloaded file that was applied; the source filter keeps out
    // events that did not come from a download.
    engine::Trace::setObserver([&](const nlohmann::json& e) {
        if (e["event"] == "config_applied" && e["source"] == "remote") applied.push_back(e);
    });
    LogCapture log;
    TestGame game;
    ASSERT_TRUE(game.driver.runUntil([&] { return game.systemData->startUpFinished(); }));
    // The downloads start 0.1 s apart, so the last of nine starts 0.8 s after the first. Without
    // this run the pending count could be 0 while some had not even started.
    game.driver.run(0.9f);
    ASSERT_TRUE(game.driver.runUntil([&] { return game.http.pendingCount() == 0; }));
    // The observer holds a reference to `applied`, so it is removed as soon as collecting is over.
    engine::Trace::setObserver(nullptr);

    const SystemDataManager& m = *game.systemData;
    EXPECT_FLOAT_EQ(m.getGlobalValue("adCooldown"), 45.0f);
    EXPECT_FLOAT_EQ(m.getGlobalValue("initialCoinsAmount"), 100.0f);
    // What is read below exists, so a missing record fails this test instead of crashing the run.
    for (const nlohmann::json* record : {m.getEnemyData("SlimeEnemy", TierLevel::Tier2), m.getEnemyData("SlimeEnemy", TierLevel::Tier1),
                                         m.getPlayerData(7), m.getBoosterDataPerLevel(BoosterType::Invulnerability, 0)})
        ASSERT_NE(record, nullptr);
    ASSERT_TRUE(m.getGlobalValueAt(m.getGlobalValuesAmount() - 1));
    ASSERT_TRUE(m.getItemData("continue") && m.getItemData("gift") && m.getItemData("Player_upgrade_1"));
    // A key the packaged globals did not have is added at the end.
    EXPECT_EQ(m.getGlobalValueAt(m.getGlobalValuesAmount() - 1)->first, "newKey");
    EXPECT_EQ((*m.getEnemyData("SlimeEnemy", TierLevel::Tier2))["speed"], 999);
    EXPECT_NE(m.getEnemyData("GhostEnemy", TierLevel::Tier2), nullptr);
    EXPECT_NE((*m.getEnemyData("SlimeEnemy", TierLevel::Tier1))["speed"], 999);
    EXPECT_EQ(m.data().getPlayerLevelsAmount(), 1);
    // Only one player level is left, yet index 7 still finds it. Booster levels behave
    // differently: an index past the end gives nullptr, as checked below.
    EXPECT_EQ((*m.getPlayerData(7))["prefabId"], "HeroRemote");
    EXPECT_EQ((*m.getBoosterDataPerLevel(BoosterType::Invulnerability, 0))["duration"], 30);
    EXPECT_EQ(m.getBoosterDataPerLevel(BoosterType::Invulnerability, 1), nullptr);
    EXPECT_NE(m.getBoosterDataPerLevel(BoosterType::FreeStyleSwipe, 5), nullptr);
    EXPECT_TRUE(log.contains(LogLevel::Warning, "Unknown booster \"Nope\" skipped"));
    // A downloaded item is built afresh: its missing cost is 0.
    EXPECT_EQ(*m.getItemData("continue"), (ItemData{"continue", 0, 2}));
    EXPECT_EQ(*m.getItemData("gift"), (ItemData{"gift", 0, 0}));
    EXPECT_EQ(m.getItemData("Player_upgrade_1")->coinsCost, 80);
    EXPECT_FLOAT_EQ(m.getChestSetup().coinsDropChance, 70.0f);
    // The download carried only the coins chance, so the life chance keeps its packaged 15.
    EXPECT_FLOAT_EQ(m.getChestSetup().lifeDropChance, 15.0f);

    EXPECT_TRUE(log.contains(LogLevel::Information, "Loaded json from " + server.base() + "globals.json"));
    // These three were never served; their failure leaves the packaged records, such as those of
    // Tier1 checked above.
    for (const char* missing : {"enemies_setup.json", "enemies_setup_1.json", "enemies_setup_3.json"})
        EXPECT_TRUE(log.contains(LogLevel::Warning, "Failed loading json from " + server.base() + missing)) << missing;
    // Nine files are asked for and three of them fail, which leaves six.
    EXPECT_EQ(applied.size(), 6u);
    // The nine files were asked for (their starts are 0.1 s of game time apart, which this test
    // runs faster than real time, so the server may see them in any order); nothing was stored.
    std::vector<std::string> expected = {"/globals.json", "/enemies_setup.json", "/enemies_setup_1.json",
                                         "/enemies_setup_2.json", "/enemies_setup_3.json", "/player_setup.json",
                                         "/boosters_setup.json", "/items.json", "/chest_setup.json"};
    std::vector<std::string> asked = server.requested();
    // Episode files are requested from the same server and are not part of this list.
    asked.erase(std::remove_if(asked.begin(), asked.end(), [](const std::string& p) { return p.find("episode_") != std::string::npos; }),
                asked.end());
    std::sort(asked.begin(), asked.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(asked, expected);
    // Downloaded values stay in memory and do not reach the preferences.
    EXPECT_FALSE(env.store().hasKey("adCooldown"));
}

// Spoils each of the nine files in its own way and checks that the packaged values survive.
// Several files also hold a valid part, which must not slip through: a download is applied whole
// or not at all.
TEST(SystemDataManager, BrokenDownloadsChangeNothing) {
    data_test::DataTestEnvironment env;
    data_test::ContentServer server;
    // adCooldown is fine by itself, but the text value after it rejects the file, so the cooldown
    // stays 300 and does not become 1.
    server.serve("globals.json", R"({"values": [{"adCooldown": 1, "initialCoinsAmount": "lots"}]})");
    // The second record has no id. The message calls it record 1 because counting starts at 0, and
    // the good record before it is dropped as well.
    server.serve("enemies_setup.json", enemies(R"({"enemyId": "SlimeEnemy", "speed": 1}, {"speed": 2})"));
    server.serve("enemies_setup_1.json", "this is not json");
    // The body parses as JSON, but status 500 already makes the download a failure.
    server.serve("enemies_setup_2.json", Answer{500, "{}", 0, false});
    server.serve("enemies_setup_3.json", Answer{200, enemies(R"({"enemyId": "SlimeEnemy", "speed": 1})"), 0, true});
    server.serve("player_setup.json", R"({"levels": []})");
    // A known booster without levels rejects the whole file, whereas an unknown booster is merely
    // skipped.
    server.serve("boosters_setup.json", R"({"boosters": [{"boosterId": "Invulnerability"}]})");
    // Well-formed JSON, but 3000 characters of padding push it over the limit of 2048 bytes set
    // below.
    server.serve("items.json", std::string(R"({"items": [{"itemId": "continue", "cost": 1, "pad": ")") +
                                   std::string(3000, 'x') + "\"}]}");
    server.serve("chest_setup.json", R"({"chances": []})");
    GameSettings& settings = GameSettings::shared();
    settings.set("contentServerUrl", server.base(), "test");
    // Short enough to keep the wait for the stalled answer brief; like the size limit, it is set
    // before the game starts its downloads.
    settings.set("downloadTimeoutMs", "1500", "test");
    settings.set("maxDownloadBytes", "2048", "test");

    LogCapture log;
    TestGame game;
    ASSERT_TRUE(game.driver.runUntil([&] { return game.systemData->startUpFinished(); }));
    game.driver.run(0.9f);
    ASSERT_TRUE(game.driver.runUntil([&] { return game.http.pendingCount() == 0; }));

    const SystemDataManager& m = *game.systemData;
    const std::string base = server.base();
    EXPECT_TRUE(log.contains(LogLevel::Warning, "Discarded " + base + "globals.json: global \"initialCoinsAmount\" is not a number"));
    EXPECT_FLOAT_EQ(m.getGlobalValue("adCooldown"), 300.0f);
    EXPECT_TRUE(log.contains(LogLevel::Warning, "Discarded " + base + "enemies_setup.json: enemy record 1 without a text \"enemyId\""));
    ASSERT_TRUE(m.getEnemyData("SlimeEnemy", TierLevel::Regular) && m.getEnemyData("SlimeEnemy", TierLevel::Tier3));
    EXPECT_NE((*m.getEnemyData("SlimeEnemy", TierLevel::Regular))["speed"], 1);
    EXPECT_TRUE(log.contains(LogLevel::Warning, "Failed parsing json from " + base + "enemies_setup_1.json - incorrect format"));
    EXPECT_TRUE(log.contains(LogLevel::Warning, "Failed loading json from " + base + "enemies_setup_2.json"));
    EXPECT_TRUE(log.contains(LogLevel::Warning, "Failed loading json from " + base + "enemies_setup_3.json")); // timed out
    EXPECT_NE((*m.getEnemyData("SlimeEnemy", TierLevel::Tier3))["speed"], 1);
    EXPECT_TRUE(log.contains(LogLevel::Warning, "Discarded " + base + "player_setup.json: an empty \"levels\" array"));
    EXPECT_EQ(m.data().getPlayerLevelsAmount(), 6);
    EXPECT_TRUE(log.contains(LogLevel::Warning, "Discarded " + base + "boosters_setup.json: booster 0 without a \"levels\" array"));
    EXPECT_TRUE(log.contains(LogLevel::Warning, "Failed loading json from " + base + "items.json")); // too big
    ASSERT_TRUE(m.getItemData("continue"));
    EXPECT_EQ(m.getItemData("continue")->coinsCost, 100);
    EXPECT_TRUE(log.contains(LogLevel::Warning, "Discarded " + base + "chest_setup.json: no object in a \"chances\" array"));
    EXPECT_FLOAT_EQ(m.getChestSetup().coinsDropChance, 45.0f);
}

// Delays of 1200 ms for the globals, 600 ms for the enemies and none for the chest odds turn the
// order of asking around. The trace must show the order of arrival.
TEST(SystemDataManager, AnswersAppliedInTheOrderTheyArrive) {
    data_test::DataTestEnvironment env;
    data_test::ContentServer server;
    // The globals answer comes last although it was asked for first; the cell size follows it.
    server.serve("globals.json", R"({"values": [{"gridCellSize_android": 25}]})", 1200);
    server.serve("enemies_setup.json", enemies(R"({"enemyId": "SlimeEnemy", "speed": 5})"), 600);
    server.serve("chest_setup.json", R"({"chances": [{"lifeUp": 1}]})");
    GameSettings::shared().set("contentServerUrl", server.base(), "test");
    std::vector<std::string> order;
    engine::Trace::setObserver([&](const nlohmann::json& e) {
        if (e["event"] == "config_applied" && e["source"] == "remote") order.push_back(e["file"]);
    });
    TestGame game;
    // Stops as soon as the third file is applied, before any cell array has been rebuilt; the
    // checks on the sizes depend on that moment.
    ASSERT_TRUE(game.driver.runUntil([&] { return order.size() == 3; }));
    engine::Trace::setObserver(nullptr);
    EXPECT_EQ(order, (std::vector<std::string>{"chest_setup", "enemies_setup", "globals"}));
    // The chosen size changes at once, while the buffers below still have side 10.
    EXPECT_EQ(LevelLoadingInfoCache::selectedGridCellSize, 25);

    // The cell arrays are rebuilt one a tenth of a second after the other.
    const FieldColourBuffers& b = *game.systemData->colourBuffers();
    EXPECT_EQ(b.cellAreaTransparent().side, 10);
    // Passes the first tenth only, so the transparent array already has side 25 and the black one
    // still 10.
    game.driver.run(0.12f);
    EXPECT_EQ(b.cellAreaTransparent().side, 25);
    EXPECT_EQ(b.cellAreaBlack().side, 10);
    game.driver.run(0.1f);
    // 25 times 25 colours.
    EXPECT_EQ(b.cellAreaBlack().colours.size(), 625u);
}

TEST(SystemDataManager, NoContentServerMeansNoDownloads) {
    data_test::DataTestEnvironment env;
    LogCapture log;
    GameSettings::shared().loadForRun({});
    EXPECT_TRUE(log.contains(LogLevel::Information, "No content server configured"));
    TestGame game;
    // Twice the 0.7 s of start-up and more, so the remote sequence has had its turn.
    game.driver.run(1.5f);
    EXPECT_EQ(game.http.pendingCount(), 0u);
    EXPECT_FALSE(log.containsText("Failed loading"));
}

// Switches the booster and the pause on and off separately to show that each affects only its own
// context: the slowdown acts on enemy time, the pause on game time.
TEST(SystemDataManager, DeltaTimePerContext) {
    data_test::DataTestEnvironment env;
    TestGame game;
    SystemDataManager& m = *game.systemData;
    bool boosterActive = false;
    bool paused = false;
    // Answers true for the slowdown booster alone, so asking about a different one would leave
    // enemy time unscaled and fail the test.
    SystemDataManager::hooks.isBoosterActive = [&](BoosterType t) { return boosterActive && t == BoosterType::SlowdownEnemies; };
    SystemDataManager::hooks.isGamePaused = [&] { return paused; };
    game.driver.frame();
    const float dt = game.driver.clock().deltaTime();

    m.setSlowdownFactor(0.4f);
    // The factor by itself changes nothing while the booster is off.
    EXPECT_FLOAT_EQ(m.getDeltaTime(DeltaTimeContext::Enemies), dt);
    boosterActive = true;
    // The factor is the share taken away: 1 - 0.4 leaves 0.6 of the frame time.
    EXPECT_FLOAT_EQ(m.getDeltaTime(DeltaTimeContext::Enemies), 0.6f * dt);
    m.setSlowdownFactor(1.5f);
    // 1 - 1.5 would be -0.5; the result stops at 0, so enemies stand still and do not run
    // backwards.
    EXPECT_FLOAT_EQ(m.getDeltaTime(DeltaTimeContext::Enemies), 0.0f);
    EXPECT_FLOAT_EQ(m.getDeltaTime(DeltaTimeContext::Game), dt);
    paused = true;
    EXPECT_FLOAT_EQ(m.getDeltaTime(DeltaTimeContext::Game), 0.0f);
    EXPECT_FLOAT_EQ(m.getDeltaTime(DeltaTimeContext::Enemies), 0.0f); // pausing does not touch enemy time
    // A factor of 1 would stop the enemies completely, but with the booster off they get the full
    // frame time again.
    m.setSlowdownFactor(1.0f);
    boosterActive = false;
    EXPECT_FLOAT_EQ(m.getDeltaTime(DeltaTimeContext::Enemies), dt);
    EXPECT_FLOAT_EQ(m.getDeltaTime(), dt);
    // With no hooks set, the game counts as not paused. This also drops the lambdas that refer to
    // local variables.
    SystemDataManager::hooks = {};
    EXPECT_FLOAT_EQ(m.getDeltaTime(DeltaTimeContext::Game), dt); // menus: no level controller
}

// Sets the hooks before creating the game, because the volumes, the notification request and the
// back button setting are passed on while it is created.
TEST(SystemDataManager, StartSettingsAndFrameRate) {
    data_test::DataTestEnvironment env;
    env.store().setFloat("musicVolume", 0.2f);
    float music = -1, sfx = -1;
    bool registered = false, battery = true;
    // Being optional, it tells "called with false" from "not called at all".
    std::optional<bool> backLeaves;
    SystemDataManager::hooks.setMusicVolume = [&](float v) { music = v; };
    SystemDataManager::hooks.setSfxVolume = [&](float v) { sfx = v; };
    SystemDataManager::hooks.registerForLocalNotifications = [&] { registered = true; };
    SystemDataManager::hooks.setBackButtonLeavesApplication = [&](bool b) { backLeaves = b; };
    SystemDataManager::hooks.isBatterySaveEnabled = [&] { return battery; };
    {
        // This block ends the game's life while the hooks and the variables they refer to still
        // exist.
        TestGame game;
        EXPECT_FLOAT_EQ(music, 0.2f);
        // No effects volume was stored, so the default of 0.5 is passed on.
        EXPECT_FLOAT_EQ(sfx, 0.5f);
        EXPECT_TRUE(registered);
        EXPECT_EQ(backLeaves, false);
        EXPECT_EQ(engine::FrameClock::current().targetFrameRate(), 30);
        battery = false;
        // The changed battery setting takes effect through this call. The check asks only for a
        // rate other than 30, leaving the normal rate open.
        game.systemData->refreshFrameRate();
        EXPECT_NE(engine::FrameClock::current().targetFrameRate(), 30);
    }
    SystemDataManager::hooks = {};
}

// Adding the managers a second time must hand back the first ones and leave no second set behind.
TEST(SystemDataManager, LaterInstanceDestroysItself) {
    data_test::DataTestEnvironment env;
    TestGame game;
    engine::Node& again = game.scene.root().createChild("Again");
    DataManagers second = addPersistentDataManagers(again);
    EXPECT_EQ(second.systemData, game.systemData);
    EXPECT_EQ(second.episodes, game.episodes);
    // The surplus node is gone after the next frame. From then on the reference `again` must not
    // be used, so the node is looked up by name.
    game.driver.frame();
    EXPECT_EQ(game.scene.root().findChild("Again"), nullptr);
    // Removing the surplus node must not clear or replace the shared pointer.
    EXPECT_EQ(SystemDataManager::instance, game.systemData);
}
