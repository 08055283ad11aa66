// Episode loading as the game runs it: packaged files tier by tier 0.09 s apart, then 24 downloads
// 0.1 s apart that replace or fill slots as they arrive; the addresses; current episode and level.
#include <gtest/gtest.h>

#include "engine/BuildPaths.h"
#include "data/EpisodesJsonDeserialiser.h"
#include "data/TestGame.h"
#include "engine/Log.h"
#include "engine/Trace.h"

using namespace plonk;
using data_test::TestGame;
using engine::LogCapture;
using engine::LogLevel;

namespace {

/// Packaged content with the shipped configuration copied in and episodes 1..count of a tier.
void packageEpisodes(data_test::ScratchContent& content, TierLevel tier, int count) {
    // Each number gets a copy of the same ten-level fixture, so the slots differ by path alone. A
    // count of zero writes nothing.
    for (int n = 1; n <= count; ++n)
        content.copyFixture("episode_full.json", EpisodesJsonDeserialiser::packagedEpisodePath(n, tier));
}

// ScratchContent has pointed the content directory at an empty temporary folder, so the shipped
// configuration is copied there under the same resource names, which leaves the tests free to
// choose their own episodes.
void packageConfiguration(data_test::ScratchContent& content) {
    for (const char* file : {"globals", "player_setup", "boosters_setup", "items", "chest_setup", "gradients", "enemies_setup",
                             "enemies_setup_1", "enemies_setup_2", "enemies_setup_3"}) {
        std::filesystem::path source = build_paths::sourceContent;
        source /= "Data";
        source /= file;
        // Unlike /=, += appends without a separator, so "globals" ends as Data/globals.json. The
        // resource name below stays without the extension because write() adds it.
        source += ".json";
        std::ifstream in(source);
        std::string resource = "Data/";
        resource += file;
        content.write(resource, std::string(std::istreambuf_iterator<char>(in), {}));
    }
}

} // namespace

TEST(EpisodesManager, AddressesOfPackagedAndRemoteEpisodes) {
    data_test::DataTestEnvironment env;
    // The address is given without its trailing slash, and the expected addresses show one being
    // put in. ContentServer::base() already ends in a slash, and the log lines expected in the
    // next test show that it is not doubled.
    GameSettings::shared().set("contentServerUrl", "https://content.example/game", "test");
    EXPECT_EQ(EpisodesManager::BASE_EPISODE_URL(), "https://content.example/game/episode_{0}");
    EXPECT_EQ(EpisodesManager::episodeUrl(4, TierLevel::Tier3), "https://content.example/game/episode_4_3.json");
    // Regular is tier 0 and adds no suffix, while Tier3 turns episode_4 into episode_4_3. Packaged
    // paths follow the same rule but carry no extension.
    EXPECT_EQ(EpisodesManager::episodeUrl(4, TierLevel::Regular), "https://content.example/game/episode_4.json");
    EXPECT_EQ(EpisodesJsonDeserialiser::packagedEpisodePath(3, TierLevel::Regular), "Data/Episodes/episode_3");
    EXPECT_EQ(EpisodesJsonDeserialiser::packagedEpisodePath(3, TierLevel::Tier2), "Data/Episodes/episode_3_2");
    EXPECT_EQ(SystemDataManager::enemyDataFileName(TierLevel::Regular), "enemies_setup.json");
    EXPECT_EQ(SystemDataManager::enemyDataFileName(TierLevel::Tier2), "enemies_setup_2.json");
    EXPECT_EQ(SystemDataManager::packagedEnemyDataPath(TierLevel::Tier1), "Data/enemies_setup_1");
}

TEST(EpisodesManager, DownloadsFillTheSlotsPackagingLeftEmpty) {
    data_test::DataTestEnvironment env;
    data_test::ScratchContent content;
    packageConfiguration(content);
    for (TierLevel tier : ALL_TIERS) packageEpisodes(content, tier, tier == TierLevel::Tier2 ? 4 : 6);
    // This has to follow packageEpisodes, since it overwrites the good copy just written for
    // episode 2 of Tier1.
    content.write("Data/Episodes/episode_2_1", R"({"episodeEndScoreBonus": 1, "levels": []})"); // present but malformed

    data_test::ContentServer server;
    const std::string small = data_test::ScratchContent::fixture("episode_small.json");
    // The delay runs in real time while the frames advance game time by a fixed step, so this
    // answer can come in after those to later requests.
    server.serve("episode_5_2.json", small, 300);
    server.serve("episode_6_2.json", small);
    server.serve("episode_1.json", small);
    // Two ways to be refused: this body is JSON whose level lacks a required member, the next is
    // not JSON at all. Both target slots that packaging has filled.
    server.serve("episode_2.json", R"({"episodeEndScoreBonus": 1, "levels": [{"id": "x"}]})");
    server.serve("episode_3.json", "<html>");
    GameSettings::shared().set("contentServerUrl", server.base(), "test");

    std::vector<nlohmann::json> loaded;
    // Installed before the game exists so that no load event is missed. It writes to a local
    // vector, so it has to be removed before the test ends.
    engine::Trace::setObserver([&](const nlohmann::json& e) {
        if (e["event"] == "episode_loaded") loaded.push_back(e);
    });
    LogCapture log;
    TestGame game;
    EpisodesManager& m = *game.episodes;
    ASSERT_TRUE(game.driver.runUntil([&] { return m.packagedLoadingFinished(); }));
    EXPECT_TRUE(log.contains(LogLevel::Error, "Data/Episodes/episode_2_1: no levels in a \"levels\" array; episode not loaded"));
    EXPECT_EQ(m.getEpisode(2, TierLevel::Tier1), nullptr);
    EXPECT_NE(m.getEpisode(3, TierLevel::Tier1), nullptr); // a malformed file does not end its tier
    EXPECT_NE(m.getEpisode(4, TierLevel::Tier2), nullptr);
    EXPECT_EQ(m.getEpisode(5, TierLevel::Tier2), nullptr);
    EXPECT_EQ(m.getEpisode(6, TierLevel::Tier2), nullptr);
    ASSERT_NE(m.getEpisode(1, TierLevel::Regular), nullptr);
    EXPECT_EQ(m.getEpisode(1, TierLevel::Regular)->episodeVisualIndex, 1);
    EXPECT_EQ(m.getEpisode(1, TierLevel::Regular)->levelsData.size(), 10u);

    // A level keeps the episode it took when a download replaces the slot.
    m.setCurrentEpisode(1, TierLevel::Regular);
    // Holds the packaged episode itself, not its slot, so it can be compared after the download
    // has replaced slot 1.
    EpisodesManager::Episode playing = m.getCurrentEpisode();
    const size_t packagedTotal = loaded.size();
    // Six Regular, five Tier1 because the malformed file reports no load, four Tier2 and six
    // Tier3: 21 events.
    EXPECT_EQ(packagedTotal, 6u + 5u + 4u + 6u);

    // Requests go out 0.1 s apart, so nothing may be pending between two of them. The count of 33,
    // 24 episodes and nine other files, shows that the sending has got to its end.
    ASSERT_TRUE(game.driver.runUntil([&] { return m.getEpisode(5, TierLevel::Tier2) != nullptr && game.http.pendingCount() == 0 && server.requested().size() >= 33; }));
    // Leaves time for a surplus request to show up, which would break the count of 24 below.
    game.driver.run(0.2f);
    ASSERT_TRUE(game.driver.runUntil([&] { return game.http.pendingCount() == 0; }));
    engine::Trace::setObserver(nullptr);

    for (auto [index, tier] : {std::pair{5, TierLevel::Tier2}, {6, TierLevel::Tier2}, {1, TierLevel::Regular}, {2, TierLevel::Regular}})
        ASSERT_NE(m.getEpisode(index, tier), nullptr) << index;
    ASSERT_NE(playing, nullptr);
    ASSERT_NE(m.getLevelFromCurrentEpisode(9), nullptr);
    EXPECT_EQ(m.getEpisode(5, TierLevel::Tier2)->episodeVisualIndex, 5);
    // The level count tells the sources apart: three levels come from the small download, ten from
    // the packaged fixture.
    EXPECT_EQ(m.getEpisode(6, TierLevel::Tier2)->levelsData.size(), 3u);
    EXPECT_EQ(m.getEpisode(1, TierLevel::Regular)->levelsData.size(), 3u);
    EXPECT_EQ(playing->levelsData.size(), 10u);
    // Index 9 does not exist in the three-level download, so finding full_10 proves that the
    // manager's current episode is still the packaged one.
    EXPECT_EQ(m.getLevelFromCurrentEpisode(9)->levelId, "full_10");
    EXPECT_EQ(m.getEpisode(2, TierLevel::Regular)->levelsData.size(), 10u); // lacking members: discarded
    EXPECT_TRUE(log.contains(LogLevel::Warning, "Discarded " + server.base() + "episode_2.json: level \"x\" without a number \"goalFillRate\""));
    EXPECT_TRUE(log.contains(LogLevel::Warning, "Discarded " + server.base() + "episode_3.json: not JSON"));
    EXPECT_TRUE(log.contains(LogLevel::Information, "Downloaded online JSON Tier:2, Epi:5"));
    EXPECT_TRUE(log.contains(LogLevel::Information, "Downloaded online JSON Tier:0, Epi:1"));
    EXPECT_TRUE(log.contains(LogLevel::Warning, "Failed loading episode json from " + server.base() + "episode_4_3.json"));
    // The three are episode 5 and 6 of Tier2 and episode 1 of Regular. Discarded bodies and 404
    // answers report no load.
    ASSERT_EQ(loaded.size(), packagedTotal + 3);
    EXPECT_EQ(loaded.back()["source"], "remote");

    // 24 episode downloads, Regular first, in episode order.
    std::vector<std::string> episodes;
    // The server notes a path before it applies any delay, so the slow answer for episode_5_2 does
    // not disturb the order.
    for (const std::string& p : server.requested())
        if (p.find("episode_") != std::string::npos) episodes.push_back(p);
    ASSERT_EQ(episodes.size(), 24u);
    EXPECT_EQ(episodes.front(), "/episode_1.json");
    // Six Regular episodes fill indices 0 to 5, so index 6 is the first of Tier1.
    EXPECT_EQ(episodes[6], "/episode_1_1.json");
    EXPECT_EQ(episodes.back(), "/episode_6_3.json");
}

TEST(EpisodesManager, PackagedEpisodesArriveNineHundredthsApart) {
    data_test::DataTestEnvironment env;
    data_test::ScratchContent content;
    packageConfiguration(content);
    packageEpisodes(content, TierLevel::Regular, 2);
    packageEpisodes(content, TierLevel::Tier1, 1);
    TestGame game;
    EpisodesManager& m = *game.episodes;
    std::vector<double> times;
    std::vector<bool> regularStored;
    engine::Trace::setObserver([&](const nlohmann::json& e) {
        if (e["event"] != "episode_loaded") return;
        // Game time, not real time, so the measured gaps do not depend on the speed of the
        // machine.
        times.push_back(game.driver.clock().time());
        regularStored.push_back(m.getEpisode(1, TierLevel::Regular) != nullptr);
    });
    ASSERT_TRUE(game.driver.runUntil([&] { return m.packagedLoadingFinished(); }));
    engine::Trace::setObserver(nullptr);
    ASSERT_EQ(times.size(), 3u);
    // Seven configuration steps come first; each file is followed by its wait.
    EXPECT_NEAR(times[0], 0.6, 0.05);
    // A wait can end only on a frame: with FrameDriver's default of 0.02 s, 0.09 s becomes about
    // 0.10 s. The tolerance is just over one such frame.
    EXPECT_NEAR(times[1] - times[0], 0.09, 0.021);
    EXPECT_NEAR(times[2] - times[1], 0.09, 0.021);
    // A tier's slots are published once the whole tier is read.
    EXPECT_EQ(regularStored, (std::vector<bool>{false, false, true}));
    EXPECT_NE(m.getEpisode(1, TierLevel::Tier1), nullptr);
    // Episode numbers run from 1 to 6, and a number outside them gives null. The amount below
    // counts the slots, not the three files packaged here.
    EXPECT_EQ(m.getEpisode(0, TierLevel::Regular), nullptr);
    EXPECT_EQ(m.getEpisode(7, TierLevel::Regular), nullptr);
    EXPECT_EQ(m.getEpisodesAmount(), 6);

    // Being last depends on the number alone: slot 6 is empty here, so the episode and its levels
    // come back null.
    m.setCurrentEpisode(6, TierLevel::Regular);
    EXPECT_TRUE(m.isOnLastEpisode());
    EXPECT_EQ(m.getCurrentEpisode(), nullptr);
    EXPECT_EQ(m.getLevelFromCurrentEpisode(0), nullptr);
    m.setCurrentEpisode(2, TierLevel::Regular);
    EXPECT_FALSE(m.isOnLastEpisode());
    // Levels count from 0, so 10 is one past the end of a ten-level episode and gives null, while
    // index 0 is full_1.
    EXPECT_EQ(m.getLevelFromCurrentEpisode(10), nullptr);
    ASSERT_NE(m.getLevelFromCurrentEpisode(0), nullptr);
    EXPECT_EQ(m.getLevelFromCurrentEpisode(0)->levelId, "full_1");
}
