/*
 * Pins down the rules of the save table: the defaults its readers supply, the text it is written
 * as, and how progress comes back from disk, from the cloud or from separate integer keys in the
 * store. Setters change the static map androidData, saveToDisk writes it to the preferences store
 * as one JSON text, and loadFromDisk merges that text back. Loading must come first, since a table
 * that was not loaded is refused by saveToDisk. The map outlives a test, so those that use it
 * reset it, by hand or through StoreFixture.
 */
#include "progress/UserSaveData.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cctype>
#include <climits>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "data/AchievementGroups.h"
#include "data/PreferenceKeys.h"
#include "engine/Log.h"
#include "progress/ProgressTestSupport.h"

using engine::LogCapture;
using engine::LogLevel;
using plonk::AchievementGroups;
using plonk::BoosterType;
using plonk::SaveDataIDs;
using plonk::TierLevel;
using plonk::UserSaveData;
using progress_test::StoreFixture;

namespace {

// The groups in force once AchievementGroups::forget has run, as the fixture does. Their order
// matters, because the save text lists them in it.
const std::vector<std::string> SHIPPED_GROUPS = {"GAME_COUNT",   "HIGH_SCORE",  "CLEARED_EPISODES", "CAPTURED_MOBS",
                                                 "OPENED_GIFTS", "WATCHED_ADS", "DAILY_CHECKIN"};

// The save text of a fresh game, member by member as the save format lists them.
std::string freshSaveText() {
    // Written out by hand instead of taken from saveDataToString, so that a changed name, default
    // or order in the format makes the comparison fail.
    std::string text = R"({"CoinsAmount":100,"FreeStyleSwipe":3,"Invulnerability":3,"SlowdownEnemies":3)";
    for (const std::string& group : SHIPPED_GROUPS) {
        text += ",\"" + group + "\":0";
        // A group takes six members, its progress and then five claim flags numbered 0 to 4, so
        // the seven groups give 42.
        for (int level = 0; level < 5; ++level) text += ",\"" + group + "_claimed_" + std::to_string(level) + "\":0";
    }
    // The tier is the outer loop: Episode_complete_1 to Episode_complete_6 come first, then
    // Episode_complete_1_1 to Episode_complete_6_1, and so on. Regular has no suffix.
    for (const char* tier : {"", "_1", "_2", "_3"})
        for (int e = 1; e <= 6; ++e) text += ",\"Episode_complete_" + std::to_string(e) + tier + "\":0";
    text += R"(,"FreeStyleSwipe_Level":0,"Invulnerability_Level":0,"SlowdownEnemies_Level":0,"PlayerLevel":0,"seenTutorial":0,)"
            R"("seenTutorialBooster1":0,"seenTutorialBooster2":0,"seenTutorialBooster3":0,"seenTutorialBoss":0,"batterySaveEnabled":0})";
    return text;
}

// Looks at the map itself, because several readers insert the key they are asked for and would
// spoil the answer.
bool hasKey(const std::string& key) { return UserSaveData::androidData.count(key) == 1; }

// prefix + "YYYYMMDD-HHMMSS".
bool isTimeStamped(const std::string& key, const std::string& prefix) {
    // The stamp has 15 characters: eight digits, a dash at offset 8 and six digits. Checking the
    // length first keeps the loop within those 15.
    if (key.rfind(prefix, 0) != 0 || key.size() != prefix.size() + 15) return false;
    for (size_t i = prefix.size(); i < key.size(); ++i) {
        bool dash = i == prefix.size() + 8;
        // A plain char may be negative, and isdigit is undefined for such values, hence the cast.
        if (dash ? key[i] != '-' : !std::isdigit(static_cast<unsigned char>(key[i]))) return false;
    }
    return true;
}

} // namespace

TEST(UserSaveData, FreshStoreStartsWithTheShippedCoinsAndBoostersAndIsSavedAtOnce) {
    StoreFixture fixture;
    LogCapture log;
    UserSaveData::loadFromDisk();
    EXPECT_TRUE(log.contains(LogLevel::Information, "Migrating android data from player prefs to cloud saves"));
    // Read with at(), which throws when the key is missing: the coins must be in the table itself,
    // not merely supplied by a reader.
    EXPECT_EQ(UserSaveData::androidData.at(SaveDataIDs::SOFT_CURRENCY_ID), 100);
    for (BoosterType type : plonk::ALL_BOOSTER_TYPES) EXPECT_EQ(UserSaveData::getAmountForBooster(type), 3) << plonk::boosterTypeName(type);
    // The whole text is compared, so this also fixes the order of the members and the absence of
    // spaces.
    EXPECT_EQ(fixture.storedText(plonk::PreferenceKeys::SAVE_DATA), freshSaveText()) << "the next start must find a save text";
    EXPECT_TRUE(log.contains(LogLevel::Information, "save to disk " + freshSaveText()));
}

TEST(UserSaveData, SaveTextHasTheFixedMemberOrderAndNoOtherKeys) {
    StoreFixture fixture;
    // setPref takes any key, but the text is built from a fixed list of members, so a key outside
    // the list stays in memory and is lost at the next start.
    UserSaveData::setPref("notASaveKey", 7);
    EXPECT_EQ(UserSaveData::saveDataToString(), freshSaveText());
    EXPECT_EQ(UserSaveData::saveDataToString().find("notASaveKey"), std::string::npos);

    // Values land in their places; an episode flag of 2 is written as not completed.
    UserSaveData::resetToInitialValues();
    // A negative amount is written as it stands, without being raised to 0.
    UserSaveData::setCoinsAmount(-12);
    UserSaveData::setProgressForAchievement("HIGH_SCORE", 54321);
    UserSaveData::setAchievementClaimed("DAILY_CHECKIN", 4);
    UserSaveData::markEpisodeCompleted(3, TierLevel::Tier2);
    // Only a flag of exactly 1 means completed, and the text is written from that answer, so the 2
    // becomes 0.
    UserSaveData::setPref(UserSaveData::episodeCompletedKey(4, TierLevel::Regular), 2);
    UserSaveData::setPref(SaveDataIDs::PLAYER_ID, 5);
    UserSaveData::setBatterySaveEnabled(true);
    std::string text = UserSaveData::saveDataToString();
    EXPECT_EQ(text.rfind(R"({"CoinsAmount":-12,"FreeStyleSwipe":3,)", 0), 0u) << text;
    // Several pieces span two neighbours, so they check the order as well as the value: the last
    // claim flag must be followed directly by the first episode, and the battery flag by the
    // closing brace.
    for (const char* member : {R"("HIGH_SCORE":54321,"HIGH_SCORE_claimed_0":0)", R"("DAILY_CHECKIN_claimed_4":1,"Episode_complete_1":0)",
                               R"("Episode_complete_3_2":1)", R"("Episode_complete_4":0)", R"("PlayerLevel":5,)", R"("batterySaveEnabled":1})"})
        EXPECT_NE(text.find(member), std::string::npos) << member << " in " << text;
}

TEST(UserSaveData, SaveTextFollowsTheAchievementsTableOrder) {
    StoreFixture fixture;
    // The names are deliberately not in alphabetical order, which shows that the text follows the
    // table and not the sorted map. The fixture's destructor forgets them again.
    AchievementGroups::setNames({"ZED", "ALPHA"});
    std::string text = UserSaveData::saveDataToString();
    EXPECT_EQ(text.rfind(R"({"CoinsAmount":100,"FreeStyleSwipe":3,"Invulnerability":3,"SlowdownEnemies":3,"ZED":0,"ZED_claimed_0":0,)", 0), 0u)
        << text;
    EXPECT_NE(text.find(R"("ZED_claimed_4":0,"ALPHA":0,)"), std::string::npos) << text;
}

// Some reads change the table. Asking for the coins of an empty table returns 100 and also stores
// 100, while getPref and getBoosterLevel return 0 and leave no key behind. Code that checks
// whether a key is present must do so before calling an inserting reader.
TEST(UserSaveData, ReadersSupplyTheirDefaultsAndSomeInsertThem) {
    struct Case {
        const char* reader;
        std::function<int()> read;
        const char* key;
        int value;
        bool inserted;
    };
    const std::vector<Case> cases = {
        {"getPref", [] { return UserSaveData::getPref("anything"); }, "anything", 0, false},
        {"getCointAmount", [] { return UserSaveData::getCointAmount(); }, "CoinsAmount", 100, true},
        {"getAmountForBooster", [] { return UserSaveData::getAmountForBooster(BoosterType::Invulnerability); }, "Invulnerability", 3, true},
        {"getBoosterLevel", [] { return UserSaveData::getBoosterLevel(BoosterType::SlowdownEnemies); }, "SlowdownEnemies_Level", 0, false},
        {"isEpisodeCompleted", [] { return int(UserSaveData::isEpisodeCompleted(2, TierLevel::Tier1)); }, "Episode_complete_2_1", 0, true},
        {"getProgressForAchievement", [] { return UserSaveData::getProgressForAchievement("GAME_COUNT"); }, "GAME_COUNT", 0, true},
        {"getAchievementClaimed", [] { return UserSaveData::getAchievementClaimed("GAME_COUNT", 3); }, "GAME_COUNT_claimed_3", 0, true},
        {"isBatterySaveEnabled", [] { return int(UserSaveData::isBatterySaveEnabled()); }, "batterySaveEnabled", 0, true},
    };
    for (const Case& c : cases) {
        // Emptied before each read, so that neither the value nor the key can come from the reader
        // tried before.
        UserSaveData::resetToInitialValues();
        EXPECT_EQ(c.read(), c.value) << c.reader;
        EXPECT_EQ(hasKey(c.key), c.inserted) << c.reader;
        if (c.inserted) {
            EXPECT_EQ(UserSaveData::androidData.at(c.key), c.value) << c.reader;
        }
    }
    UserSaveData::resetToInitialValues();
}

// A key is the episode number followed by the tier's suffix: 6 in Tier1 gives
// Episode_complete_6_1, and 6 in Regular gives Episode_complete_6. The two flags are separate.
TEST(UserSaveData, EpisodeKeysAndCompletion) {
    StoreFixture fixture;
    UserSaveData::markEpisodeCompleted(6, TierLevel::Tier1);
    EXPECT_EQ(UserSaveData::getPref("Episode_complete_6_1"), 1);
    UserSaveData::markEpisodeCompleted(6, TierLevel::Regular);
    EXPECT_EQ(UserSaveData::getPref("Episode_complete_6"), 1);
    struct Case {
        int stored;
        bool completed;
    };
    // Completion is a test for 1, not for a value other than 0, so both 2 and -1 read as not
    // completed.
    for (Case c : {Case{0, false}, Case{1, true}, Case{2, false}, Case{-1, false}}) {
        UserSaveData::setPref("Episode_complete_3", c.stored);
        EXPECT_EQ(UserSaveData::isEpisodeCompleted(3, TierLevel::Regular), c.completed) << "stored " << c.stored;
    }
}

// Episode 1 and lower numbers are open in every tier. A later episode needs the one just before it
// in the same tier: episode 6 of Tier2 looks at the flag of episode 5 of Tier2, so a completed
// episode 1 does not help.
TEST(UserSaveData, UnlockRules) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, TierLevel>> completed;
        int episode;
        TierLevel tier;
        bool unlocked;
    };
    const std::vector<Case> cases = {
        {"episode 1 of Tier3 on an empty table", {}, 1, TierLevel::Tier3, true},
        {"an index below 1", {}, 0, TierLevel::Regular, true},
        {"episode 2 before episode 1", {}, 2, TierLevel::Regular, false},
        {"episode 2 after episode 1", {{1, TierLevel::Regular}}, 2, TierLevel::Regular, true},
        {"episode 2 of another tier", {{1, TierLevel::Regular}}, 2, TierLevel::Tier1, false},
        {"episode 6 needs 5, not 1", {{1, TierLevel::Tier2}}, 6, TierLevel::Tier2, false},
        {"episode 6 after 5", {{5, TierLevel::Tier2}}, 6, TierLevel::Tier2, true},
    };
    for (const Case& c : cases) {
        UserSaveData::resetToInitialValues();
        for (auto [e, t] : c.completed) UserSaveData::markEpisodeCompleted(e, t);
        EXPECT_EQ(UserSaveData::isEpisodeUnlocked(c.episode, c.tier), c.unlocked) << c.name;
    }
    UserSaveData::resetToInitialValues();
}

// The search climbs from Regular and stops at the first tier whose episode 6 is not completed.
// With Regular and Tier2 done but not Tier1, it passes Regular, stops at Tier1 and never counts
// Tier2. Tier3 is the ceiling, even when its own last episode is done.
TEST(UserSaveData, HighestTierUnlocked) {
    struct Case {
        const char* name;
        std::vector<TierLevel> lastEpisodeDone;
        TierLevel highest;
    };
    const std::vector<Case> cases = {
        {"nothing done", {}, TierLevel::Regular},
        {"Regular done", {TierLevel::Regular}, TierLevel::Tier1},
        {"Regular and Tier1 done", {TierLevel::Regular, TierLevel::Tier1}, TierLevel::Tier2},
        {"three done", {TierLevel::Regular, TierLevel::Tier1, TierLevel::Tier2}, TierLevel::Tier3},
        {"all four done, capped", {TierLevel::Regular, TierLevel::Tier1, TierLevel::Tier2, TierLevel::Tier3}, TierLevel::Tier3},
        {"only Tier1 done", {TierLevel::Tier1}, TierLevel::Regular},
        {"Regular and Tier2, not Tier1", {TierLevel::Regular, TierLevel::Tier2}, TierLevel::Tier1},
    };
    for (const Case& c : cases) {
        UserSaveData::resetToInitialValues();
        for (TierLevel t : c.lastEpisodeDone) UserSaveData::markEpisodeCompleted(6, t);
        EXPECT_EQ(UserSaveData::getHighestTierUnlocked(), c.highest) << c.name;
    }
    UserSaveData::resetToInitialValues();
    // Five of the six Regular episodes are completed, which leaves just the one that counts.
    for (int e = 1; e <= 5; ++e) UserSaveData::markEpisodeCompleted(e, TierLevel::Regular);
    EXPECT_EQ(UserSaveData::getHighestTierUnlocked(), TierLevel::Regular) << "only episode 6 opens the next tier";
    UserSaveData::resetToInitialValues();
}

TEST(UserSaveData, SavedAndLoadedFreshTableLeavesOnlyFirstEpisodesOpen) {
    StoreFixture fixture;
    UserSaveData::loadFromDisk();
    // Saving writes every episode flag as an explicit 0, so after the restart the keys exist. The
    // loop below makes sure that a stored 0 is not taken for a completed episode.
    ASSERT_TRUE(UserSaveData::saveToDisk());
    fixture.restart();
    UserSaveData::loadFromDisk();
    for (plonk::TierLevel tier : plonk::ALL_TIERS)
        for (int e = 1; e <= 6; ++e) EXPECT_EQ(UserSaveData::isEpisodeUnlocked(e, tier), e == 1) << "episode " << e << " tier " << int(tier);
}

TEST(UserSaveData, ProgressSurvivesARestart) {
    StoreFixture fixture;
    UserSaveData::loadFromDisk();
    UserSaveData::setPref(SaveDataIDs::SEEN_TUTORIAL, 1);
    UserSaveData::setCoinsAmount(37);
    UserSaveData::markEpisodeCompleted(2, TierLevel::Tier3);
    ASSERT_TRUE(UserSaveData::saveToDisk());
    // Empties the table and reopens the file, so the values checked below can only have come from
    // disk.
    fixture.restart();
    LogCapture log;
    UserSaveData::loadFromDisk();
    // This message marks the path that reads a save text; the migration path logs a different one.
    EXPECT_TRUE(log.contains(LogLevel::Information, "Loading android save data from disk"));
    EXPECT_EQ(UserSaveData::getPref(SaveDataIDs::SEEN_TUTORIAL), 1);
    EXPECT_EQ(UserSaveData::getCointAmount(), 37);
    EXPECT_TRUE(UserSaveData::isEpisodeCompleted(2, TierLevel::Tier3));
}

// Members in the text replace those in the table and the others stay. A member that is not a whole
// number within 32 bits is skipped, but reading goes on: in "too large" the coins keep their 7
// while PlayerLevel becomes 4. A number with nothing after it is not applied, since 10 could be
// the start of 1000; in "cut short inside a number" x is taken because a comma ends it.
TEST(UserSaveData, PopulateFromStringMergesTheTextOverTheTable) {
    struct Case {
        const char* name;
        const char* text;
        // The complete table afterwards, so a key added by mistake fails the case too.
        std::map<std::string, int> after;
        // False as soon as something was skipped or broken, even if other members were applied;
        // the result does not say that the table is unchanged.
        bool clean;
    };
    // The table before each case: PlayerLevel 2, CoinsAmount 7.
    const std::vector<Case> cases = {
        {"coins only", R"({"CoinsAmount":50})", {{"CoinsAmount", 50}, {"PlayerLevel", 2}}, true},
        {"empty object", "{}", {{"CoinsAmount", 7}, {"PlayerLevel", 2}}, true},
        {"with spaces", " { \"CoinsAmount\" : 8 , \"x\":-3 } ", {{"CoinsAmount", 8}, {"PlayerLevel", 2}, {"x", -3}}, true},
        {"32-bit ends", R"({"a":2147483647,"b":-2147483648})", {{"CoinsAmount", 7}, {"PlayerLevel", 2}, {"a", 2147483647}, {"b", INT_MIN}}, true},
        {"too large", R"({"CoinsAmount":2147483648,"PlayerLevel":4})", {{"CoinsAmount", 7}, {"PlayerLevel", 4}}, false},
        {"a fraction", R"({"CoinsAmount":5.5,"x":1})", {{"CoinsAmount", 7}, {"PlayerLevel", 2}, {"x", 1}}, false},
        {"a text", R"({"CoinsAmount":"900"})", {{"CoinsAmount", 7}, {"PlayerLevel", 2}}, false},
        {"nested", R"({"CoinsAmount":{"a":1},"x":[1]})", {{"CoinsAmount", 7}, {"PlayerLevel", 2}}, false},
        {"not an object", "[1,2,3]", {{"CoinsAmount", 7}, {"PlayerLevel", 2}}, false},
        {"not JSON", "garbage", {{"CoinsAmount", 7}, {"PlayerLevel", 2}}, false},
        {"empty", "", {{"CoinsAmount", 7}, {"PlayerLevel", 2}}, false},
        {"cut short after a member", R"({"CoinsAmount":60,"Player)", {{"CoinsAmount", 60}, {"PlayerLevel", 2}}, false},
        {"cut short inside a number", R"({"x":3,"CoinsAmount":10)", {{"CoinsAmount", 7}, {"PlayerLevel", 2}, {"x", 3}}, false},
        {"garbage further on", R"({"CoinsAmount":61,"PlayerLevel":3,"y":@})", {{"CoinsAmount", 61}, {"PlayerLevel", 3}}, false},
    };
    for (const Case& c : cases) {
        UserSaveData::resetToInitialValues();
        // Assigned directly, so the starting table holds exactly these two keys and none that a
        // setter or reader might add.
        UserSaveData::androidData = {{"CoinsAmount", 7}, {"PlayerLevel", 2}};
        EXPECT_EQ(UserSaveData::populateFromString(c.text), c.clean) << c.name;
        EXPECT_EQ(UserSaveData::androidData, c.after) << c.name;
    }
    // A JSON text never holds a NUL byte: the object before it is read member by member.
    UserSaveData::androidData = {};
    // The length is given because a constructor taking just the literal would stop at the NUL. The
    // object has 18 characters, and the NUL and the x make 20.
    std::string withNul("{\"CoinsAmount\":62}\0x", 20);
    // Not clean because of what follows the object, yet its 62 coins are applied.
    EXPECT_FALSE(UserSaveData::populateFromString(withNul));
    EXPECT_EQ(UserSaveData::androidData, (std::map<std::string, int>{{"CoinsAmount", 62}}));
    UserSaveData::resetToInitialValues();
}

// A damaged text costs only the members that cannot be read. The original is stored under a key of
// its own before a later save can overwrite it, so nothing in it is lost.
TEST(UserSaveData, CorruptStoredTextIsKeptAsideAndItsValidMembersApplied) {
    StoreFixture fixture;
    // Two things are wrong with it: PlayerLevel holds a text, and the end comes right after the
    // final 1, with no comma or brace to show that the number is complete.
    const std::string bad = R"({"CoinsAmount":250,"seenTutorial":1,"PlayerLevel":"two","Episode_complete_1":1)";
    fixture.store().setString(plonk::PreferenceKeys::SAVE_DATA, bad);
    ASSERT_TRUE(fixture.store().flush());
    fixture.restart();

    LogCapture log;
    UserSaveData::loadFromDisk();
    EXPECT_EQ(UserSaveData::getCointAmount(), 250);
    EXPECT_EQ(UserSaveData::getPref(SaveDataIDs::SEEN_TUTORIAL), 1);
    EXPECT_FALSE(UserSaveData::isEpisodeCompleted(1, TierLevel::Regular)) << "the member after the bad one is not read";
    EXPECT_EQ(UserSaveData::getPref(SaveDataIDs::PLAYER_ID), 0);
    // Read through the second connection, so the copy has already been written to the file by the
    // time loading returns.
    auto kept = fixture.storedWithPrefix(plonk::PreferenceKeys::SAVE_DATA_KEPT_ASIDE_PREFIX);
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_TRUE(isTimeStamped(kept[0].first, "SAVE_DATA.corrupt-")) << kept[0].first;
    EXPECT_EQ(kept[0].second, bad);
    EXPECT_TRUE(log.contains(LogLevel::Error, "kept as " + kept[0].first)) << "the log names the key";
    // Migration would start from the defaults and separate keys, so it must run only when there is
    // no save text.
    EXPECT_FALSE(log.contains(LogLevel::Information, "Migrating")) << "a bad text is not a missing one";

    // The next save replaces the bad text; the kept copy stays.
    ASSERT_TRUE(UserSaveData::saveToDisk());
    std::string saved = fixture.storedText(plonk::PreferenceKeys::SAVE_DATA).value_or("");
    EXPECT_EQ(saved.rfind(R"({"CoinsAmount":250,)", 0), 0u) << saved;
    EXPECT_EQ(fixture.storedWithPrefix(plonk::PreferenceKeys::SAVE_DATA_KEPT_ASIDE_PREFIX).size(), 1u);

    // Found bad again within the same second, it is kept under a second key.
    fixture.store().setString(plonk::PreferenceKeys::SAVE_DATA, "nonsense");
    UserSaveData::loadFromDisk();
    auto twice = fixture.storedWithPrefix(plonk::PreferenceKeys::SAVE_DATA_KEPT_ASIDE_PREFIX);
    // Holds whether or not the clock has moved on to the next second: the second copy must get a
    // new key rather than replace the first.
    EXPECT_GE(twice.size(), 2u);
}

TEST(UserSaveData, CloudBytesAreMergedAndABadCopyIsKeptAside) {
    StoreFixture fixture;
    UserSaveData::loadFromDisk();
    UserSaveData::setPref(SaveDataIDs::PLAYER_ID, 2);
    // Empty bytes are treated as no cloud copy at all, so they neither change the table nor count
    // as damaged.
    UserSaveData::loadData({});
    EXPECT_EQ(UserSaveData::getCointAmount(), 100) << "empty bytes are ignored";

    UserSaveData::loadData(UserSaveData::ToBytes(R"({"CoinsAmount":75,"seenTutorialBoss":1})"));
    EXPECT_EQ(UserSaveData::getCointAmount(), 75);
    EXPECT_EQ(UserSaveData::getPref(SaveDataIDs::SEEN_TUTORIAL_BOSS), 1);
    // The cloud text has no PlayerLevel, so the local 2 stays: a merge, not a replacement.
    EXPECT_EQ(UserSaveData::getPref(SaveDataIDs::PLAYER_ID), 2);
    EXPECT_TRUE(fixture.storedWithPrefix(plonk::PreferenceKeys::CLOUD_SAVE_DATA_KEPT_ASIDE_PREFIX).empty());

    LogCapture log;
    // An array is not a whole number, so the member is skipped and the coins are left alone. The
    // text is then kept under the cloud's own prefix, apart from copies of the local save.
    UserSaveData::loadData(UserSaveData::ToBytes(R"({"CoinsAmount":[75]})"));
    EXPECT_EQ(UserSaveData::getCointAmount(), 75);
    auto kept = fixture.storedWithPrefix(plonk::PreferenceKeys::CLOUD_SAVE_DATA_KEPT_ASIDE_PREFIX);
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].second, R"({"CoinsAmount":[75]})");
    EXPECT_TRUE(log.contains(LogLevel::Error, "from the cloud"));
}

TEST(UserSaveData, BytesAreTheUtf8OfTheText) {
    // Two names outside ASCII: the first has a letter of two bytes, the second a character of
    // three.
    const std::string text = "{\"caf\xc3\xa9\":1,\"\xe6\x97\xa5\":2}";
    std::vector<uint8_t> bytes = UserSaveData::ToBytes(text);
    // One element for each byte of the text, with no terminating zero added.
    EXPECT_EQ(bytes.size(), text.size());
    // Offsets 0 to 4 hold the brace, the quote and "caf", so 5 is the first byte of the accented
    // letter.
    EXPECT_EQ(bytes[5], 0xc3);
    EXPECT_EQ(UserSaveData::FromBytes(bytes), text);
    EXPECT_TRUE(UserSaveData::ToBytes("").empty());
}

// Without a save text, loading gathers progress from separate integer keys. A key the store lacks
// is not copied as 0, because a 0 would hide the default: a missing shield count must still read
// as 3, not as no shields.
TEST(UserSaveData, MigrationCopiesOnlyTheKeysTheStoreHas) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, int>> legacy;
        std::map<std::string, int> expected; // read back through the typed readers or getPref
        // Level and tutorial keys are listed here because the save after the migration writes them
        // as 0 in the text without putting them in the table.
        std::vector<std::string> absent;     // neither copied nor inserted by the save that follows
    };
    const std::vector<Case> cases = {
        {"first installation", {}, {{"CoinsAmount", 100}, {"FreeStyleSwipe", 3}, {"Invulnerability", 3}}, {"PlayerLevel", "seenTutorial"}},
        {"free-style held, shield not",
         {{"FreeStyleSwipe", 1}},
         {{"FreeStyleSwipe", 1}, {"Invulnerability", 3}, {"CoinsAmount", 100}},
         {}},
        {"coins, levels, tutorials",
         {{"CoinsAmount", 420}, {"PlayerLevel", 3}, {"SlowdownEnemies_Level", 2}, {"seenTutorial", 1}, {"seenTutorialBooster2", 1}},
         {{"CoinsAmount", 420}, {"PlayerLevel", 3}, {"SlowdownEnemies_Level", 2}, {"seenTutorial", 1}, {"seenTutorialBooster2", 1}},
         {"seenTutorialBooster1", "FreeStyleSwipe_Level"}},
        {"achievements and regular episodes only",
         {{"GAME_COUNT", 12}, {"GAME_COUNT_claimed_0", 1}, {"Episode_complete_1", 1}, {"Episode_complete_1_1", 1}, {"batterySaveEnabled", 1}},
         {{"GAME_COUNT", 12}, {"GAME_COUNT_claimed_0", 1}, {"GAME_COUNT_claimed_1", 0}, {"HIGH_SCORE", 0}, {"Episode_complete_1", 1},
          {"Episode_complete_1_1", 0}, {"batterySaveEnabled", 1}},
         {"PlayerLevel"}},
    };
    // A fresh store for each case, since the migration leaves a save text behind and a second load
    // would read that instead.
    for (const Case& c : cases) {
        StoreFixture fixture;
        for (auto& [key, value] : c.legacy) fixture.store().setInt(key, value);
        ASSERT_TRUE(fixture.store().flush());
        // The keys were set on an open store; reopening it makes the load see them as the next
        // start would. Of the episode flags only the Regular ones are taken over, so
        // Episode_complete_1_1 reads 0 although the store had 1.
        fixture.restart();
        UserSaveData::loadFromDisk();
        // Comes before the reads below, as some of those insert keys themselves.
        for (const std::string& key : c.absent) EXPECT_FALSE(hasKey(key)) << c.name << ": " << key;
        for (auto& [key, value] : c.expected) {
            // These three have defaults other than 0, which only their own readers supply; getPref
            // would give 0 for a missing key. For the remaining keys an expected 0 fits both a
            // missing key and a stored 0.
            int read = key == "CoinsAmount"       ? UserSaveData::getCointAmount()
                       : key == "FreeStyleSwipe"  ? UserSaveData::getAmountForBooster(BoosterType::FreeStyleSwipe)
                       : key == "Invulnerability" ? UserSaveData::getAmountForBooster(BoosterType::Invulnerability)
                                                  : UserSaveData::getPref(key);
            EXPECT_EQ(read, value) << c.name << ": " << key;
        }
        // The migration ends by writing a save text, so the next start finds it and does not
        // migrate again.
        EXPECT_TRUE(fixture.storedText(plonk::PreferenceKeys::SAVE_DATA).has_value()) << c.name;
    }
}

// A table that was never loaded holds nothing but defaults. Writing it would replace the stored
// 999 coins with 100, which is why the save is refused instead of merely warned about.
TEST(UserSaveData, SavingBeforeLoadingIsRefusedAndLeavesTheStoreAlone) {
    StoreFixture fixture;
    fixture.store().setString(plonk::PreferenceKeys::SAVE_DATA, R"({"CoinsAmount":999})");
    ASSERT_TRUE(fixture.store().flush());
    LogCapture log;
    EXPECT_FALSE(UserSaveData::saveToDisk());
    EXPECT_TRUE(log.contains(LogLevel::Warning, "not been loaded"));
    EXPECT_EQ(fixture.storedText(plonk::PreferenceKeys::SAVE_DATA), R"({"CoinsAmount":999})");
}

TEST(UserSaveData, FailedFlushIsLoggedKeptAndRetriedByTheNextSave) {
    StoreFixture fixture;
    UserSaveData::loadFromDisk();
    UserSaveData::setCoinsAmount(11);
    // Puts a known 11 in the file, so that it can be told later whether a failed save changed
    // anything.
    ASSERT_TRUE(UserSaveData::saveToDisk());

    // Another program holds the file: nothing can be written.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(fixture.path().c_str(), &other), SQLITE_OK);
    // An exclusive transaction on a second connection locks the file, so the store's own write
    // fails until the rollback.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    // Starts after the successful save, whose "save to disk" message would otherwise upset the
    // check below.
    LogCapture log;
    UserSaveData::setCoinsAmount(12);
    EXPECT_FALSE(UserSaveData::saveToDisk());
    UserSaveData::setCoinsAmount(13);
    EXPECT_FALSE(UserSaveData::saveToDisk());
    EXPECT_FALSE(log.contains(LogLevel::Information, "save to disk")) << "no success is reported";
    int warnings = 0;
    for (const auto& r : log.records())
        if (r.level == LogLevel::Warning && r.message.find("Progress could not be written") != std::string::npos) ++warnings;
    // Two saves failed but one warning is logged, which keeps a lasting fault from filling the
    // log. A success ends this state and is announced once more.
    EXPECT_EQ(warnings, 1) << "once until a save gets through";
    EXPECT_EQ(UserSaveData::getCointAmount(), 13) << "the table is kept";
    // The lock has to go before the file is read, because it would keep out the reading connection
    // as well.
    ASSERT_EQ(sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    // Still 11: neither the 12 nor the 13 reached the file.
    EXPECT_EQ(fixture.storedText(plonk::PreferenceKeys::SAVE_DATA).value_or("").rfind(R"({"CoinsAmount":11,)", 0), 0u);

    // No setter runs before this save. It writes the whole current table, so the latest 13 is
    // stored and the 12 is simply passed over.
    EXPECT_TRUE(UserSaveData::saveToDisk());
    EXPECT_TRUE(log.contains(LogLevel::Information, "Progress is saved again"));
    EXPECT_EQ(fixture.storedText(plonk::PreferenceKeys::SAVE_DATA).value_or("").rfind(R"({"CoinsAmount":13,)", 0), 0u);
}

TEST(UserSaveData, StoreWithoutAFileReportsNoSave) {
    testing_support::TempDir dir;
    // A directory where the file should be: the store works in memory.
    std::filesystem::create_directory(dir.file("prefs"));
    engine::Preferences memoryOnly(dir.file("prefs"));
    ASSERT_FALSE(memoryOnly.persistent());
    plonk::LevelLoadingInfoCache::setPreferences(&memoryOnly);
    UserSaveData::resetToInitialValues();
    LogCapture log;
    // A load works without a file and gives a fresh game, so the player can go on; only saving
    // reports failure.
    UserSaveData::loadFromDisk();
    EXPECT_EQ(UserSaveData::getCointAmount(), 100);
    // The store may hold the text in memory, but true is reserved for a save that reached a file.
    EXPECT_FALSE(UserSaveData::saveToDisk());
    EXPECT_TRUE(log.contains(LogLevel::Warning, "Progress could not be written"));
    // The store is a local object, so the shared pointer to it is cleared before it is destroyed.
    plonk::LevelLoadingInfoCache::setPreferences(nullptr);
    UserSaveData::resetToInitialValues();
}

TEST(UserSaveData, DeleteLocalDataEmptiesStoreAndTable) {
    StoreFixture fixture;
    UserSaveData::loadFromDisk();
    // This key is not part of the save table; it shows that the whole store is emptied, not just
    // the save text.
    fixture.store().setInt(plonk::PreferenceKeys::LEVEL_INDEX, 4);
    UserSaveData::setCoinsAmount(3);
    UserSaveData::deleteLocalData();
    // Checked before the coins are read, since that read puts CoinsAmount back into the table.
    EXPECT_TRUE(UserSaveData::androidData.empty());
    EXPECT_FALSE(fixture.storedText(plonk::PreferenceKeys::SAVE_DATA).has_value());
    EXPECT_FALSE(fixture.storedText(plonk::PreferenceKeys::LEVEL_INDEX).has_value());
    EXPECT_EQ(UserSaveData::getCointAmount(), 100) << "a fresh game again";
}

// These two choices bypass the save table and go straight to the store, so they never enter the
// save text or the cloud copy made from it. The first read of a missing choice also writes its
// default, 0 for the dialog and 1 for notifications.
TEST(UserSaveData, DeviceOnlyChoicesLiveInThePreferencesStore) {
    StoreFixture fixture;
    EXPECT_FALSE(UserSaveData::hasSeenAskReviewDialog());
    EXPECT_EQ(fixture.storedText("hasSeenAskReviewDialog"), "0") << "absent: 0 is written";
    UserSaveData::markSeenAskReviewDialog();
    EXPECT_TRUE(UserSaveData::hasSeenAskReviewDialog());
    UserSaveData::resetSeenAskReviewDialog();
    EXPECT_FALSE(UserSaveData::hasSeenAskReviewDialog());

    EXPECT_TRUE(UserSaveData::isPushNotificationEnabled());
    EXPECT_EQ(fixture.storedText("pushNotificationEnabled"), "1") << "absent: 1 is written";
    UserSaveData::setPushNotificationEnabled(false);
    EXPECT_FALSE(UserSaveData::isPushNotificationEnabled());
    // Found by the second connection without a flush in the test, so the setter itself writes
    // through to the file.
    EXPECT_EQ(fixture.storedText("pushNotificationEnabled"), "0");
    EXPECT_TRUE(UserSaveData::androidData.empty()) << "none of them is save data";
    EXPECT_EQ(UserSaveData::saveDataToString().find("pushNotification"), std::string::npos);
}

// Listeners may save on a change, so a setter that repeats the present value has to stay quiet.
TEST(UserSaveData, SettersRaiseTheChangeEventOnlyForAChange) {
    UserSaveData::resetToInitialValues();
    std::vector<std::string> changed;
    engine::EventHandle h = UserSaveData::onValueChanged.add([&](const std::string& key) { changed.push_back(key); });
    UserSaveData::setPref(SaveDataIDs::SEEN_TUTORIAL, 1);
    UserSaveData::setPref(SaveDataIDs::SEEN_TUTORIAL, 1);
    // The key is missing at first, so even storing false counts as a change; the second call finds
    // 0 already there and raises nothing.
    UserSaveData::setBatterySaveEnabled(false);
    UserSaveData::setBatterySaveEnabled(false);
    // Merging a text raises no event, although it changes the table: a listener that saves on this
    // key would otherwise save in the middle of a load.
    UserSaveData::populateFromString(R"({"seenTutorialBoss":1})");
    // The listener refers to the local list, so it is removed before the list goes out of scope.
    UserSaveData::onValueChanged.remove(h);
    EXPECT_EQ(changed, (std::vector<std::string>{"seenTutorial", "batterySaveEnabled"}));
    UserSaveData::resetToInitialValues();
}
