// Reading one episode file: members, defaults, the gradient rules, the drop rule, and what makes a
// file unusable.
#include <gtest/gtest.h>

#include "data/DataTestSupport.h"
#include "data/EpisodesJsonDeserialiser.h"
#include "engine/Log.h"
#include "engine/Math.h"

using namespace plonk;
using nlohmann::json;

namespace {

// Each source of colours has its own red value in the first key: 0 for "meadow", 0.5 for
// "default", and 1 for the inline gradient of the fixture's second level. A level that took its
// colours from the wrong place therefore fails its check.
const json GRADIENTS = json::parse(R"({"meadow": [{"time": 0, "r": 0, "g": 1, "b": 0, "a": 1}],
                                       "default": [{"time": 0, "r": 0.5, "g": 0.5, "b": 0.5, "a": 1}]})");

// Stands in for the game's gradient table and never returns null, so an unknown id such as "g"
// gets the default colours instead of failing the level. The pointers refer to the constant above
// and stay valid during every test.
const json* lookup(const std::string& id) {
    // The check has to come first: operator[] on a const json object must not be given a key that
    // is absent.
    if (GRADIENTS.contains(id)) return &GRADIENTS[id];
    return &GRADIENTS["default"];
}

} // namespace

// Reads one fixture whose three levels take different routes through the reader: a gradient by id,
// an inline gradient, and an unknown gradient id together with an unknown drop condition.
TEST(EpisodesJsonDeserialiser, ReadsLevelsWithTheirDefaults) {
    std::string problem;
    auto episode = EpisodesJsonDeserialiser::LoadEpisodeFromJsonFile(data_test::ScratchContent::fixture("episode_small.json"),
                                                                      &problem, lookup);
    ASSERT_TRUE(episode) << problem;
    EXPECT_EQ(episode->episodeEndBonusScore, 2500);
    // The text overload is given no episode number, so the index stays 0. The overload that takes
    // a number and a tier fills it in, as PackagedFileGetsItsNumber checks.
    EXPECT_EQ(episode->episodeVisualIndex, 0);
    // An ASSERT, because the lines below index levels 0 to 2 and must not run on a shorter list.
    ASSERT_EQ(episode->levelsData.size(), 3u);

    const LevelDataEntry& first = episode->levelsData[0];
    EXPECT_EQ(first.levelId, "small_1");
    EXPECT_EQ(first.goalFillRate, 70);
    // 6 is also the index a level gets when it gives none, and the one that replaces an index
    // outside 0..7.
    EXPECT_EQ(first.playerStartIndex, 6);
    EXPECT_EQ(first.collectibleData.dropCondition, CollectibleDropCondition::None);
    EXPECT_EQ(first.colorGradientData, GRADIENTS["meadow"]);
    EXPECT_EQ(first.gridPatternName, "pattern_dots");
    EXPECT_EQ(first.enemiesData[0]["name"], "SlimeEnemy");

    const LevelDataEntry& second = episode->levelsData[1];
    EXPECT_EQ(second.colorGradientData[0]["r"], 1); // inline wins over the id
    EXPECT_EQ(second.playerStartIndex, 2);
    EXPECT_EQ(second.collectibleData.dropCondition, CollectibleDropCondition::TotalFill);
    EXPECT_EQ(second.collectibleData.conditionParameter, 40);
    EXPECT_FLOAT_EQ(second.collectibleData.chestDropProbability, 35.0f);
    EXPECT_EQ(second.enemiesData[1]["speed"], 250);

    const LevelDataEntry& boss = episode->levelsData[2];
    EXPECT_EQ(boss.colorGradientData, GRADIENTS["default"]); // unknown id
    EXPECT_EQ(boss.collectibleData.dropCondition, CollectibleDropCondition::CaptureMobs); // unknown condition
}

// Reads a drop rule on its own, without an episode around it. A condition that is a number or is
// absent still gives a valid rule, with CaptureMobs; None is kept for levels that have no rule at
// all.
TEST(EpisodesJsonDeserialiser, DropConditionNames) {
    // Each text brings its own trailing comma, so the empty one still leaves valid JSON. The fifth
    // case becomes {"condition": 3,"conditionParameter": 5, "chestDropProbability": 10}.
    const std::pair<const char*, CollectibleDropCondition> cases[] = {
        {R"("condition": "capture",)", CollectibleDropCondition::CaptureMobs},
        {R"("condition": "totalFill",)", CollectibleDropCondition::TotalFill},
        {R"("condition": "singleMoveFill",)", CollectibleDropCondition::SingleMoveFill},
        {R"("condition": "levelPlayTime",)", CollectibleDropCondition::LevelPlayTime},
        {R"("condition": 3,)", CollectibleDropCondition::CaptureMobs},
        {"", CollectibleDropCondition::CaptureMobs},
    };
    for (const auto& [member, expected] : cases) {
        json rule = json::parse(std::string("{") + member + R"("conditionParameter": 5, "chestDropProbability": 10})");
        // A new object for each case, so a condition left over from the case before cannot satisfy
        // the check.
        CollectibleData data;
        std::string problem;
        ASSERT_TRUE(data.populateFromJson(rule, problem)) << member;
        EXPECT_EQ(data.dropCondition, expected) << member;
    }
}

// Every text here must give no episode and exactly the expected problem, compared as a whole
// string. The texts also fix the order of the checks: {"levels": [{}]} reports the missing bonus,
// not the empty level, so the bonus is looked at first.
TEST(EpisodesJsonDeserialiser, RefusesFilesThatLackWhatALevelNeeds) {
    // The members of a complete level without the braces, so that a case can append one more
    // member after a comma. The gradient id "g" is unknown to lookup and resolves to the default,
    // so it causes no refusal.
    const std::string level = R"("id": "a", "goalFillRate": 70, "enemies": [], "gradientId": "g", "gridPatternName": "p")";
    auto episodeWith = [](const std::string& levelText) {
        return R"({"episodeEndScoreBonus": 10, "levels": [{)" + levelText + "}]}";
    };
    // A start index of the wrong type refuses the file, whereas a number outside the range is only
    // replaced, as the test of out-of-range numbers shows.
    const std::pair<std::string, const char*> cases[] = {
        {"[1, 2]", "no number \"episodeEndScoreBonus\""},
        {R"({"levels": [{}]})", "no number \"episodeEndScoreBonus\""},
        {R"({"episodeEndScoreBonus": 1, "levels": []})", "no levels in a \"levels\" array"},
        {R"({"episodeEndScoreBonus": 1, "levels": {}})", "no levels in a \"levels\" array"},
        {R"({"episodeEndScoreBonus": 1, "levels": [7]})", "level 0 is not an object"},
        {episodeWith(R"("goalFillRate": 70, "enemies": [], "gradientId": "g", "gridPatternName": "p")"),
         "level 0 without a text \"id\""},
        {episodeWith(R"("id": "a", "goalFillRate": "70", "enemies": [], "gradientId": "g", "gridPatternName": "p")"),
         "level \"a\" without a number \"goalFillRate\""},
        {episodeWith(R"("id": "a", "goalFillRate": 70, "gradientId": "g", "gridPatternName": "p")"),
         "level \"a\" without an \"enemies\" array"},
        {episodeWith(R"("id": "a", "goalFillRate": 70, "enemies": [], "gradientId": "g")"),
         "level \"a\" without a text \"gridPatternName\""},
        {episodeWith(R"("id": "a", "goalFillRate": 70, "enemies": [], "gridPatternName": "p")"),
         "level \"a\" without \"gradient\" or \"gradientId\""},
        {episodeWith(level + R"(, "collectibles": [{"condition": "capture", "chestDropProbability": 5}])"),
         "level \"a\" has a drop rule without a number \"conditionParameter\""},
        {episodeWith(level + R"(, "playerStartIndex": "north")"), "level \"a\": \"playerStartIndex\" is not a number"},
        {"{\"episodeEndScoreBonus\": 1, \"levels\": [", "not JSON"},
    };
    for (const auto& [text, why] : cases) {
        std::string problem;
        EXPECT_FALSE(EpisodesJsonDeserialiser::LoadEpisodeFromJsonFile(text, &problem, lookup)) << text;
        EXPECT_EQ(problem, why) << text;
    }
    // The counterpart to the refusals: the same member list with an empty "collectibles" array
    // loads, which shows that the appended members caused the failures above. An empty array means
    // no drop rule, so the condition is None and not the CaptureMobs of a rule without a
    // condition.
    std::string problem;
    auto empty = EpisodesJsonDeserialiser::LoadEpisodeFromJsonFile(episodeWith(level + R"(, "collectibles": [])"), &problem, lookup);
    ASSERT_TRUE(empty) << problem;
    EXPECT_EQ(empty->levelsData[0].collectibleData.dropCondition, CollectibleDropCondition::None);
}

// Goes through the overload that finds the file itself: number 4 and Tier3 lead to
// Data/Episodes/episode_4_3 in the scratch directory.
TEST(EpisodesJsonDeserialiser, PackagedFileGetsItsNumber) {
    data_test::ScratchContent content;
    content.copyFixture("episode_small.json", "Data/Episodes/episode_4_3");
    auto episode = EpisodesJsonDeserialiser::LoadEpisodeFromJsonFile(4, TierLevel::Tier3, lookup);
    ASSERT_TRUE(episode);
    // The same fixture read as plain text has index 0, so the 4 comes from the argument and not
    // from the file.
    EXPECT_EQ(episode->episodeVisualIndex, 4);
    // Tier2 would need episode_4_2, which was not written; the reader gives no episode and does
    // not fall back to another tier.
    EXPECT_FALSE(EpisodesJsonDeserialiser::LoadEpisodeFromJsonFile(4, TierLevel::Tier2, lookup));
}

// Numbers a broken or hostile file could set are brought inside their range, with one warning
// naming the file and the field, and the level stays playable and winnable.
TEST(EpisodesJsonDeserialiser, OutOfRangeNumbersAreBoundedWithAWarning) {
    // Two levels are needed because the upper limit of the goal differs: 95 for the first level,
    // 1000 for the boss.
    auto twoLevels = [](const std::string& first, const std::string& boss) {
        return R"({"episodeEndScoreBonus": 10, "levels": [{"id": "a", "enemies": [], "gradientId": "g", "gridPatternName": "", )" +
               first + R"(}, {"id": "boss", "enemies": [], "gradientId": "g", "gridPatternName": "", )" + boss + "}]}";
    };
    const std::string goal = R"("goalFillRate": 70)";
    // The warning is a part of the expected message, not all of it. enemyAt is compared only in
    // cases that list an enemy.
    struct Case {
        std::string text;
        const char* warning;
        int goal, bossGoal, start;
        engine::Vec2 enemyAt;
    };
    // Most numbers move to the nearest limit, but a start index does not: 99 becomes the default
    // 6, not 7. 2147483647 is the largest 32-bit int, so adding to it before the range check would
    // overflow. The speed and scale cases prove the new value through the warning text; their
    // positions must come through unchanged.
    const Case cases[] = {
        {twoLevels(R"("goalFillRate": -5)", goal), "level \"a\": \"goalFillRate\" -5 is outside 1..95; using 1", 1, 70, 6, {}},
        {twoLevels(R"("goalFillRate": 0)", goal), "\"goalFillRate\" 0 is outside 1..95; using 1", 1, 70, 6, {}},
        {twoLevels(R"("goalFillRate": 1e9)", goal), "level \"a\": \"goalFillRate\" 1000000000 is outside 1..95; using 95", 95, 70, 6, {}},
        {twoLevels(goal, R"("goalFillRate": 1e9)"), "level \"boss\": \"goalFillRate\" 1000000000 is outside 1..1000", 70, 1000, 6, {}},
        {twoLevels(goal + R"(, "playerStartIndex": 99)", goal), "\"playerStartIndex\" 99 is not a start point (0..7); using 6", 70, 70, 6, {}},
        {twoLevels(goal + R"(, "playerStartIndex": 2147483647)", goal), "\"playerStartIndex\" 2147483647 is not a start point", 70, 70, 6, {}},
        {twoLevels(goal + R"(, "enemies": [{"name": "SlimeEnemy", "startX": 1e12, "startY": 10}])", goal),
         "level \"a\", enemy 0: \"startX\" 1e+12 is outside 0..900; using 900", 70, 70, 6, {900, 10}},
        {twoLevels(goal + R"(, "enemies": [{"name": "SlimeEnemy", "startX": 5, "startY": 5, "speed": 1e30}])", goal),
         "\"speed\" 1e+30 is outside 0..3000; using 3000", 70, 70, 6, {5, 5}},
        {twoLevels(goal + R"(, "enemies": [{"name": "SlimeEnemy", "startX": 5, "startY": 5, "scale": 1e6}])", goal),
         "\"scale\" 1e+06 is outside 0.05..20; using 20", 70, 70, 6, {5, 5}},
    };
    for (const Case& c : cases) {
        // Created inside the loop, so the count of exactly one record below covers this case
        // alone.
        engine::LogCapture log;
        std::string problem;
        // The last argument names the source of the text, and the warning must begin with it.
        auto episode = EpisodesJsonDeserialiser::LoadEpisodeFromJsonFile(c.text, &problem, lookup, "Data/Episodes/episode_9");
        ASSERT_TRUE(episode) << problem;
        ASSERT_EQ(log.records().size(), 1u) << c.warning;
        EXPECT_TRUE(log.contains(engine::LogLevel::Warning, std::string("Data/Episodes/episode_9: "))) << log.records()[0].message;
        EXPECT_TRUE(log.containsText(c.warning)) << log.records()[0].message;
        EXPECT_EQ(episode->levelsData[0].goalFillRate, c.goal);
        EXPECT_EQ(episode->levelsData[1].goalFillRate, c.bossGoal);
        EXPECT_EQ(episode->levelsData[0].playerStartIndex, c.start);
        // The bounded numbers are written back into the enemy JSON, so code that reads it later
        // gets 900 and not 1e12.
        const json& enemies = episode->levelsData[0].enemiesData;
        if (!enemies.empty()) {
            EXPECT_EQ(enemies[0]["startX"].get<float>(), c.enemyAt.x);
            EXPECT_EQ(enemies[0]["startY"].get<float>(), c.enemyAt.y);
        }
    }
}

// An empty inline gradient does not win over the default as a filled one does. The lookup here
// returns null for every id but "default", so the test passes only if the reader asks for that
// very name; the shared lookup would hide a wrong id. Passing null for the problem text is
// allowed.
TEST(EpisodesJsonDeserialiser, AGradientWithoutKeysGivesWayToTheDefault) {
    engine::LogCapture log;
    auto episode = EpisodesJsonDeserialiser::LoadEpisodeFromJsonFile(
        R"({"episodeEndScoreBonus": 1, "levels": [{"id": "a", "goalFillRate": 70, "enemies": [], "gradient": [], "gridPatternName": ""}]})",
        nullptr, [](const std::string& id) -> const json* {
            // Static, because the reader uses the pointer after the lambda has returned.
            static const json fallback = json::parse(R"([{"time": 0, "r": 1, "g": 0, "b": 0, "a": 1}])");
            return id == "default" ? &fallback : nullptr;
        });
    ASSERT_TRUE(episode);
    EXPECT_EQ(episode->levelsData[0].colorGradientData.size(), 1u);
    EXPECT_TRUE(log.containsText("its gradient has no keys"));
}
