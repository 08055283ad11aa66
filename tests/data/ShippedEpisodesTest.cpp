// The packaged episodes of all four tiers: each reads, has ten levels with goals a player can reach,
// ends with a boss level, names only enemy templates the game ships, and refers to gradients and
// drop conditions that exist (an unknown id or condition would silently fall back to a default).
// Every level places an enemy that counts for the all-caught win (else the first capture wins it),
// and the pink slime meets green slimes somewhere, since catching one is what enrages it. In the
// higher tiers no spark starts where the player does or at a border point beside it: it would
// reach the player in its first seconds, before a line could be drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <numeric>
#include <set>
#include <sstream>
#include <tuple>

#include "engine/BuildPaths.h"
#include "data/EpisodesJsonDeserialiser.h"
#include "geometry/EdgesUtils.h"
#include "geometry/FieldSize.h"

using namespace plonk;
using nlohmann::json;

namespace {

// Reads the packaged JSON from the content directory and holds it against the rules the levels
// must keep. ShippedEpisodes runs once per pair of tier and episode number, with the gradients
// loaded once beforehand and offered to the deserialiser through a lookup function. It looks at
// both the loaded episode and the raw JSON, because some mistakes show only in the raw text.
// ShippedTier covers a rule that spans the episodes of one tier. Boss names are missing from this
// set because they are recognised by their ending.
const std::set<std::string> REGULAR_TEMPLATES = {
    "SlimeEnemy",  "SlimeEnemyGreen", "PinkSlimeEnemy", "SparkEnemy",    "FlyEnemy",      "GhostEnemy",  "SpiderEnemy",
    "EyeballEnemy", "MorpherEnemy",   "BlockObstacle",  "SpikeObstacle", "PooObstacle",   "FireObstacle"};

// Compared with the raw text of a level, since the loaded level carries only an enum value.
const std::set<std::string> DROP_CONDITIONS = {"capture", "totalFill", "singleMoveFill", "levelPlayTime"};

std::string contentDir() {
    const char* env = std::getenv("PLONK_CONTENT_DIR");
    return env ? env : build_paths::sourceContent;
}

// A file that can't be opened gives empty text, not an error; the episode test checks for that
// before parsing.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

/// Whether catching this template counts towards the all-caught win, from its controller's flag.
bool countsForTheAllCaughtWin(const std::string& name) {
    // With exceptions turned off, a missing or broken template yields a discarded value and simply
    // does not count.
    json doc = json::parse(readFile(contentDir() + "/Templates/" + name + ".json"), nullptr, false);
    if (doc.is_discarded() || !doc.contains("components")) return false;
    // The flag is read from the first component, so the controller has to stand first in a
    // template; without the flag the enemy counts.
    return !doc["components"][0].value("ignoreForLevelCompleteCheck", false);
}

// Something must come before the ending: "SlimeBoss" is a boss name, "Boss" alone is not.
bool isBossName(const std::string& name) {
    return name.size() > 4 && name.compare(name.size() - 4, 4, "Boss") == 0;
}

// Relies on the enumerators being numbered 0 to 3, the range both suites run over.
TierLevel tierOf(int number) { return static_cast<TierLevel>(number); }

/// How far along the border a start point lies, going round the field from its top left corner.
float roundTheBorder(int index) {
    const engine::Vec2 p = EdgesUtils::getPositionFromStartEdgeIndex(index);
    const float w = GAME_AREA_WIDTH, h = GAME_AREA_HEIGHT;
    if (p.y == 0) return p.x;
    if (p.x == w) return w + p.y;
    if (p.y == h) return w + h + (w - p.x);
    return 2 * w + h + (h - p.y);
}

/// Whether two of the eight start points are the same or next to each other round the border.
bool besideOnTheBorder(int a, int b) {
    std::vector<int> ring(8);
    std::iota(ring.begin(), ring.end(), 0);
    std::sort(ring.begin(), ring.end(), [](int x, int y) { return roundTheBorder(x) < roundTheBorder(y); });
    const auto at = [&](int point) { return int(std::find(ring.begin(), ring.end(), point) - ring.begin()); };
    const int apart = (at(a) - at(b) + 8) % 8;
    return apart == 0 || apart == 1 || apart == 7;
}

// gradient() is static so that its address can be handed to the deserialiser, which is why the map
// it searches is static too.
class ShippedEpisodes : public ::testing::TestWithParam<std::tuple<int, int>> {
protected:
    static void SetUpTestSuite() {
        json doc = json::parse(readFile(contentDir() + "/Data/gradients.json"));
        for (const json& g : doc["gradients"]) gradients_[g["id"].get<std::string>()] = g["data"];
    }
    // The pointer leads into the map, which is not changed after the suite's set-up; an unknown id
    // gives nullptr.
    static const json* gradient(const std::string& id) {
        auto it = gradients_.find(id);
        return it == gradients_.end() ? nullptr : &it->second;
    }
    static inline std::map<std::string, json> gradients_;
};

TEST_P(ShippedEpisodes, ReadAsATenLevelEpisodeEndingInItsBoss) {
    const auto [tier, number] = GetParam();
    const std::string path = contentDir() + "/" + EpisodesJsonDeserialiser::packagedEpisodePath(number, tierOf(tier)) + ".json";
    const std::string text = readFile(path);
    ASSERT_FALSE(text.empty()) << path;
    std::string problem;
    auto episode = EpisodesJsonDeserialiser::LoadEpisodeFromJsonFile(text, &problem, &ShippedEpisodes::gradient);
    ASSERT_TRUE(episode) << path << ": " << problem;
    EXPECT_GT(episode->episodeEndBonusScore, 0);
    ASSERT_EQ(episode->levelsData.size(), 10u);
    const json raw = json::parse(text);

    std::set<std::string> ids;
    for (size_t i = 0; i < episode->levelsData.size(); ++i) {
        const LevelDataEntry& level = episode->levelsData[i];
        const bool boss = i + 1 == episode->levelsData.size();
        SCOPED_TRACE(path + " level " + level.levelId);
        EXPECT_TRUE(ids.insert(level.levelId).second) << "level ids repeat";
        EXPECT_GE(level.goalFillRate, 60);
        // A fill goal stays one a careful player reaches; a boss's hit points may go higher.
        EXPECT_LE(level.goalFillRate, boss ? 100 : 88);
        EXPECT_GE(level.playerStartIndex, 0);
        EXPECT_LE(level.playerStartIndex, 7);
        EXPECT_TRUE(level.colorGradientData.is_array()) << "unknown gradient " << raw["levels"][i]["gradientId"];

        ASSERT_TRUE(level.enemiesData.is_array());
        ASSERT_FALSE(level.enemiesData.empty()) << "a level without enemies is won by the first capture";
        int bosses = 0;
        bool counted = false;
        for (const json& placement : level.enemiesData) {
            const std::string name = placement.value("name", "");
            counted = counted || countsForTheAllCaughtWin(name);
            if (isBossName(name)) ++bosses;
            else EXPECT_TRUE(REGULAR_TEMPLATES.count(name)) << "unknown template " << name;
            if (placement.contains("startEdgeIndex")) {
                EXPECT_GE(placement["startEdgeIndex"].get<int>(), 0) << name;
                EXPECT_LE(placement["startEdgeIndex"].get<int>(), 7) << name;
                if (tier > 0 && name == "SparkEnemy") {
                    EXPECT_FALSE(besideOnTheBorder(placement["startEdgeIndex"].get<int>(), level.playerStartIndex))
                        << "a spark starts at border point " << placement["startEdgeIndex"] << ", beside the player's "
                        << level.playerStartIndex;
                }
            } else {
                ASSERT_TRUE(placement.contains("startX") && placement.contains("startY")) << name << " has no position";
                EXPECT_GT(placement["startX"].get<float>(), 0.0f);
                EXPECT_LT(placement["startX"].get<float>(), 900.0f);
                EXPECT_GT(placement["startY"].get<float>(), 0.0f);
                EXPECT_LT(placement["startY"].get<float>(), 1350.0f);
            }
        }
        EXPECT_EQ(bosses, boss ? 1 : 0);
        EXPECT_TRUE(counted) << "no enemy counts for the all-caught win: the first capture wins";
        if (boss) {
            EXPECT_TRUE(isBossName(level.enemiesData[0].value("name", ""))) << "the boss is the first placement";
        }

        const json& chest = raw["levels"][i]["collectibles"];
        if (!chest.empty()) {
            EXPECT_TRUE(DROP_CONDITIONS.count(chest[0].value("condition", ""))) << chest[0];
            EXPECT_NE(level.collectibleData.dropCondition, CollectibleDropCondition::None);
        }
    }
}

// Range leaves out its end, so this makes tiers 0 to 3 times episodes 1 to 6, 24 cases.
INSTANTIATE_TEST_SUITE_P(AllTiers, ShippedEpisodes, ::testing::Combine(::testing::Range(0, 4), ::testing::Range(1, 7)));

class ShippedTier : public ::testing::TestWithParam<int> {};

TEST_P(ShippedTier, PinkSlimeMeetsGreenSlimes) {
    int levels = 0;
    for (int number = 1; number <= 6; ++number) {
        json doc = json::parse(readFile(contentDir() + "/" + EpisodesJsonDeserialiser::packagedEpisodePath(number, tierOf(GetParam())) + ".json"));
        for (const json& level : doc["levels"]) {
            // A set, so a level with five green slimes and one pink one still counts once.
            std::set<std::string> kinds;
            for (const json& placement : level["enemies"]) kinds.insert(placement.value("name", ""));
            // The && yields 0 or 1, so a level adds to the count only when both kinds are in it.
            levels += kinds.count("PinkSlimeEnemy") && kinds.count("SlimeEnemyGreen");
        }
    }
    EXPECT_GE(levels, 2);
}

INSTANTIATE_TEST_SUITE_P(AllTiers, ShippedTier, ::testing::Range(0, 4));

} // namespace
